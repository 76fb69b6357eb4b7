#pragma once

#include "XMLRPC_Value.h"

class XMLRPC_Double : public XMLRPC_Value {
public:
    XMLRPC_Double() = default;
    explicit XMLRPC_Double(double value) : mValue(value) {}

    double Value() const { return mValue; }
    void SetValue(double value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

    // Plain decimal notation with a point whatever the locale: no exponent, no grouping, at
    // most 20 digits after the point, no trailing zeros.
    static QString Format(double value);

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "double";
    double mValue = 0.0;
};
