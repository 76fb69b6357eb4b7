/*
 * Formats amounts by the default locale or by formats the caller gives. Each locale text is read
 * on first use and kept in its field, and the two masks for the locale's own formats are compiled
 * once from these fields. A text or mask already kept therefore does not follow a later change of
 * the default locale; CurrencyCode, which keeps nothing, does.
 */
#include "CurrencyFormatter.h"

#include <QLocale>

#include <cmath>

template <class Read> QString CurrencyFormatter::Fetched(QString& field, Read read) {
    // Nothing supplied stays empty, and the next call asks again.
    if (field.isEmpty())
        field = read();
    return field;
}

// Formats a sample amount and replaces its digits by a pattern: a positive sample shown as
// "$1,234,567.50" gives "$#,##0.00".
QString CurrencyFormatter::DerivedFormat(bool negative) {
    const QLocale locale;
    const double sample = 1234567.5;
    const QString shown = locale.toCurrencyString(negative ? -sample : sample);
    // The longest plain rendering of the sample inside it gives the digits and decimals.
    for (int decimals = 4; decimals >= 0; --decimals) {
        const QString digits = locale.toString(sample, 'f', decimals);
        const qsizetype at = shown.indexOf(digits);
        if (at < 0)
            continue;
        const auto literal = [&](QString text) {
            // Replacing an empty text would insert "$" around every character.
            if (!locale.currencySymbol().isEmpty())
                text.replace(locale.currencySymbol(), QStringLiteral("$"));
            // Compile turns "$" and "-" back into the symbol and sign of the locale.
            return text.replace(locale.negativeSign(), QStringLiteral("-"));
        };
        QString number = QStringLiteral("#,##0");
        if (decimals > 0)
            number += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        return literal(shown.left(at)) + number + literal(shown.mid(at + digits.size()));
    }
    return {};
}

QString CurrencyFormatter::PositiveCurrencyFormat() {
    return Fetched(mPositiveFormat, [] { return DerivedFormat(false); });
}

QString CurrencyFormatter::NegativeCurrencyFormat() {
    return Fetched(mNegativeFormat, [] { return DerivedFormat(true); });
}

QString CurrencyFormatter::CurrencyCode() const {
    return QLocale().currencySymbol(QLocale::CurrencyIsoCode);
}

QString CurrencyFormatter::CurrencySymbol() {
    return Fetched(mCurrencySymbol, [] { return QLocale().currencySymbol(); });
}

// Tells whether the symbol stands before the number: in "$#,##0" it is at 1 and the "0" at 5, so
// it leads; in "#,##0 $" it is at 7 and does not.
bool CurrencyFormatter::SymbolLeads(const QString& format) {
    // As 1-based positions, 0 when absent: no "$" leads any "0", and nothing leads a missing "0".
    const qsizetype symbol = format.indexOf(QLatin1Char('$')) + 1;
    const qsizetype zero = format.indexOf(QLatin1Char('0')) + 1;
    return symbol < zero;
}

bool CurrencyFormatter::PositiveCurrencySymbolLeads() {
    return SymbolLeads(PositiveCurrencyFormat());
}

bool CurrencyFormatter::NegativeCurrencySymbolLeads() {
    return SymbolLeads(NegativeCurrencyFormat());
}

QString CurrencyFormatter::NegativeSign() {
    return Fetched(mNegativeSign, [] { return QLocale().negativeSign(); });
}

QString CurrencyFormatter::PositiveSign() {
    return Fetched(mPositiveSign, [] { return QLocale().positiveSign(); });
}

QString CurrencyFormatter::DecimalPoint() {
    return Fetched(mDecimalPoint, [] { return QLocale().decimalPoint(); });
}

QString CurrencyFormatter::ThousandsSeparator() {
    return Fetched(mThousandsSeparator, [] { return QLocale().groupSeparator(); });
}

QString CurrencyFormatter::Apply(const CompiledCurrencyMask& mask, double amount) {
    return mask.Format(amount, DecimalPoint(), ThousandsSeparator());
}

QString CurrencyFormatter::Format(double value) {
    // NaN compares false with everything, so it is sent here by name; the mask then gives an empty
    // string for it.
    if (value >= 0 || std::isnan(value)) {
        if (!mPositiveMask)
            mPositiveMask =
                CompiledCurrencyMask::Compile(PositiveCurrencyFormat(), CurrencySymbol(), NegativeSign());
        return Apply(*mPositiveMask, value);
    }
    if (!mNegativeMask)
        mNegativeMask =
            CompiledCurrencyMask::Compile(NegativeCurrencyFormat(), CurrencySymbol(), NegativeSign());
    // The mask takes no amount below 0; the minus sign, or whatever marks a negative amount, comes
    // from the format's literals.
    return Apply(*mNegativeMask, -value);
}

QString CurrencyFormatter::Format(double value, const QString& positiveFormat,
                                  const QString& negativeFormat) {
    const bool negative = value < 0;
    // Compiled anew for each call, since the formats may differ every time; the kept masks stay as
    // they are.
    const CompiledCurrencyMask mask = CompiledCurrencyMask::Compile(
        negative ? negativeFormat : positiveFormat, CurrencySymbol(), NegativeSign());
    return Apply(mask, negative ? -value : value);
}
