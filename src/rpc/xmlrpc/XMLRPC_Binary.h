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
    QString DataType() const override { return QStringLiteral("base64"); }

private:
    QByteArray mValue;
};
