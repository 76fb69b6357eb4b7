/*
 * Splits a currency format once into literal texts, digit runs and a count of decimals, from which
 * Format builds each amount. Compile puts the currency symbol and negative sign into the literals,
 * so a mask keeps those it was compiled with, while the decimal point and separator come with each
 * Format call.
 */
#include "CompiledCurrencyMask.h"

#include <cmath>

CompiledCurrencyMask CompiledCurrencyMask::Compile(const QString& format, const QString& currencySymbol,
                                                   const QString& negativeSign) {
    CompiledCurrencyMask mask;
    QString literal;
    bool numberSeen = false;
    for (const QChar c : format) {
        const bool number =
            c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
        if (number) {
            if (!numberSeen) {
                numberSeen = true;
                mask.mPrefix = literal;
                literal.clear();
            }
            // "#,##0.00" ends with one comma, runs of 1 and 3, and two decimals.
            if (c == QLatin1Char('.'))
                mask.mDecimals = 0;
            else if (c == QLatin1Char(','))
                mask.mCommas = qMin(mask.mCommas + 1, 2);
            // A "#" after the point lengthens the current digit group, as one before it does.
            else if (c == QLatin1Char('#') || mask.mDecimals < 0)
                ++mask.mRuns[mask.mCommas];
            else
                ++mask.mDecimals;
        } else if (c == QLatin1Char('$')) {
            literal += currencySymbol;
        } else if (c == QLatin1Char('-')) {
            literal += negativeSign;
        } else {
            literal += c;
        }
    }
    // A format without any number character is all suffix: "kr" shows 5 as "5kr".
    mask.mSuffix = literal;
    return mask;
}

QString CompiledCurrencyMask::Format(double amount, const QString& decimalPoint,
                                     const QString& thousandsSeparator) const {
    // 2^63: the first magnitude whose whole part no longer fits.
    const double limit = 9223372036854775808.0;
    if (!std::isfinite(amount) || amount < 0 || amount >= limit)
        return {};
    qint64 whole = static_cast<qint64>(amount);
    QString fraction;
    if (mDecimals >= 0) {
        const QString rounded = QString::number(amount - static_cast<double>(whole), 'f', mDecimals);
        // Rounding may carry the fraction to a whole unit: its kept digits are then zeros.
        if (rounded.startsWith(QLatin1Char('1')))
            ++whole;
        fraction = decimalPoint + (mDecimals > 0 ? rounded.right(mDecimals) : QString());
    }
    return mPrefix + Group(QString::number(whole), thousandsSeparator) + fraction + mSuffix;
}

// Works from the right: with two commas the last run is used once, then the middle run repeats.
// "#,##,##0" shows 1234567 as "12,34,567"; with one comma its run repeats from the start.
QString CompiledCurrencyMask::Group(const QString& digits, const QString& thousandsSeparator) const {
    int state = mCommas;
    if (state == 0)
        return digits;
    QString result;
    int count = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        result.prepend(digits.at(i));
        ++count;
        bool completed = false;
        if (state == 2 && count == mRuns[2]) {
            completed = true;
            state = 1;
        } else if (state == 1 && count == mRuns[1]) {
            completed = true;
        }
        // A run of 0 never completes a group.
        if (completed) {
            count = 0;
            // No separator goes before the first digit: 123456 in threes is "123,456".
            if (i > 0)
                result.prepend(thousandsSeparator);
        }
    }
    return result;
}
