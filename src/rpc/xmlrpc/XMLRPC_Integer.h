#pragma once

#include "XMLRPC_Value.h"

#include <cstdint>

class XMLRPC_Integer : public XMLRPC_Value {
public:
    XMLRPC_Integer() = default;
    explicit XMLRPC_Integer(int32_t value) : mValue(value) {}

    int32_t Value() const { return mValue; }
    void SetValue(int32_t value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "int";
    int32_t mValue = 0;
};
