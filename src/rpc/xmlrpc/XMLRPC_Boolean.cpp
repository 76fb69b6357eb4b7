#include "XMLRPC_Boolean.h"

#include <QXmlStreamWriter>

void XMLRPC_Boolean::WriteXML(QXmlStreamWriter& writer) const {
    writer.writeTextElement(DataType(), mValue ? QStringLiteral("1") : QStringLiteral("0"));
}
