#pragma once

#include "CompiledCurrencyMask.h"

#include <QString>

#include <optional>

// Formats amounts with the user's currency conventions. Each convention is read from the
// default QLocale on first use and kept; so is each compiled format. Later changes of the
// user's settings reach a new formatter, never an existing one.
class CurrencyFormatter {
public:
    // Where QLocale::toCurrencyString puts symbol, sign and digits, as a format ("$#,##0.00").
    QString PositiveCurrencyFormat();
    QString NegativeCurrencyFormat();
    // The ISO code, read afresh on every call.
    QString CurrencyCode() const;
    QString CurrencySymbol();
    // Whether the format's first "$" comes before its first "0".
    bool PositiveCurrencySymbolLeads();
    bool NegativeCurrencySymbolLeads();
    QString NegativeSign();
    QString PositiveSign();
    QString DecimalPoint();
    QString ThousandsSeparator();
    // The amount with this formatter's formats; -0.0 and values that are not a number take
    // the positive one.
    QString Format(double value);
    QString Format(double value, const QString& positiveFormat, const QString& negativeFormat);

private:
    static QString DerivedFormat(bool negative);
    static bool SymbolLeads(const QString& format);
    template <class Read> static QString Fetched(QString& field, Read read);
    QString Apply(const CompiledCurrencyMask& mask, double amount);

    QString mPositiveFormat;
    QString mNegativeFormat;
    QString mPositiveSign;
    QString mNegativeSign;
    QString mDecimalPoint;
    QString mCurrencySymbol;
    QString mThousandsSeparator;
    std::optional<CompiledCurrencyMask> mPositiveMask;
    std::optional<CompiledCurrencyMask> mNegativeMask;
};
