#pragma once

#include "XMLRPC_Value.h"

class XMLRPC_Double : public XMLRPC_Value {
public:
    XMLRPC_Double() = default;
    explicit XMLRPC_Double(double value) : mValue(value) {}

    double Value() const { return mValue; }
    void SetValue(double value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QStringLiteral("double"); }

    // Plain decimal notation with a point whatever the locale: no exponent, no grouping, at
    // most 20 digits after the point, no trailing zeros.
    static QString Format(double value);

private:
    double mValue = 0.0;
};
