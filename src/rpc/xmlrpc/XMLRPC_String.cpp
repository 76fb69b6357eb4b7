#include "XMLRPC_String.h"

#include <QXmlStreamWriter>

void XMLRPC_String::WriteXML(QXmlStreamWriter& writer) const {
    writer.writeTextElement(DataType(), mValue);
}
