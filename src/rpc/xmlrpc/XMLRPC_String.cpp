#include "XMLRPC_String.h"

#include "XMLRPC.h"

#include <QXmlStreamWriter>

void XMLRPC_String::WriteXML(QXmlStreamWriter& writer) const {
    XMLRPC::WriteTextElement(writer, DataType(), mValue);
}
