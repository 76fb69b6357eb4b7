#pragma once

#include "XMLRPC_Value.h"

class XMLRPC_Boolean : public XMLRPC_Value {
public:
    XMLRPC_Boolean() = default;
    explicit XMLRPC_Boolean(bool value) : mValue(value) {}

    bool Value() const { return mValue; }
    void SetValue(bool value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "boolean";
    bool mValue = false;
};
