#pragma once

#include <QString>

#include <memory>

class XMLRPC_Writer;

// One XML-RPC value. Values are shared: a struct, an array or a message holds references, and
// the same value may stand in several of them.
class XMLRPC_Value {
public:
    virtual ~XMLRPC_Value() = default;

    // Writes the type element ("int", "struct", ...) with its content; the caller wraps it in a
    // "value" element. A container with an empty entry raises NilObjectException.
    virtual void WriteXML(XMLRPC_Writer& writer) const = 0;
    // The name of the type element.
    virtual QString DataType() const = 0;
};

using XMLRPC_ValuePtr = std::shared_ptr<XMLRPC_Value>;
