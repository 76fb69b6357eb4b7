#pragma once

#include "XMLRPC_Dictionary.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringConverter>

#include <optional>

class XMLRPC_Array;

// One XML-RPC call: the method name and its parameters in the order added.
class XMLRPC_Message {
public:
    explicit XMLRPC_Message(QString methodName = {}) : mMethodName(std::move(methodName)) {}

    QString MethodName() const { return mMethodName; }
    void SetMethodName(const QString& name) { mMethodName = name; }

    void AddParam(XMLRPC_ValuePtr value);
    void AddParam_Array(std::shared_ptr<XMLRPC_Array> array);
    void AddParam_Binary(const QByteArray& bytes);
    void AddParam_Boolean(bool value);
    void AddParam_Date(const QDateTime& value);
    // One "struct" of the members that hold a value.
    void AddParam_Dictionary(const std::vector<XMLRPC_Dictionary::Member>& members);
    void AddParam_Double(double value);
    void AddParam_Integer(int32_t value);
    void AddParam_String(const QString& value);

    // The "methodCall" document in the encoding (UTF-8 when none), declared in its XML
    // declaration. Empty when the text cannot be stored in that encoding. A parameter that
    // holds an empty entry raises NilObjectException.
    QByteArray Serialize(std::optional<QStringConverter::Encoding> encoding = std::nullopt) const;

private:
    QString mMethodName;
    std::vector<XMLRPC_ValuePtr> mParams;
};
