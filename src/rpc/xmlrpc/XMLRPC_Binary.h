#pragma once

#include "XMLRPC_Value.h"

#include <QByteArray>

// A "base64" value: raw bytes without a text encoding; a reader that expects text names the
// encoding of the bytes itself.
class XMLRPC_Binary : public XMLRPC_Value {
public:
    XMLRPC_Binary() = default;
    explicit XMLRPC_Binary(QByteArray value) : mValue(std::move(value)) {}

    QByteArray Value() const { return mValue; }
    void SetValue(const QByteArray& value) { mValue = value; }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "base64";
    QByteArray mValue;
};
