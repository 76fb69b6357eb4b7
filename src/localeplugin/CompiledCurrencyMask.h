#pragma once

#include <QString>

// A currency format compiled for formatting: "#" and "0" stand for digits, "," for a group
// separator, "." for the decimal point, "$" for the currency symbol and "-" for the negative
// sign; every other character stands for itself. The first of "#0,." divides the prefix from
// the suffix, and every literal after it joins the suffix.
class CompiledCurrencyMask {
public:
    static CompiledCurrencyMask Compile(const QString& format, const QString& currencySymbol,
                                        const QString& negativeSign);

    // The amount, 0 or more, as the format shows it. The whole part is kept in 64 bits: an
    // amount from 2^63 on, or one that is not finite, gives no string.
    QString Format(double amount, const QString& decimalPoint, const QString& thousandsSeparator) const;

private:
    QString Group(const QString& digits, const QString& thousandsSeparator) const;

    QString mPrefix;
    QString mSuffix;
    // -1 without a decimal point: the fraction is dropped, not rounded.
    int mDecimals = -1;
    // Digit characters before the first ",", between the first and second, and after the second.
    int mRuns[3] = {};
    int mCommas = 0;
};
