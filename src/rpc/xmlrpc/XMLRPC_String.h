#pragma once

#include "XMLRPC_Value.h"

class XMLRPC_String : public XMLRPC_Value {
public:
    XMLRPC_String() = default;
    explicit XMLRPC_String(QString value) : mValue(std::move(value)) {}

    QString Value() const { return mValue; }
    void SetValue(const QString& value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "string";
    QString mValue;
};
