#include "XMLRPC_Integer.h"

#include <QXmlStreamWriter>

void XMLRPC_Integer::WriteXML(QXmlStreamWriter& writer) const {
    writer.writeTextElement(DataType(), QString::number(mValue));
}
