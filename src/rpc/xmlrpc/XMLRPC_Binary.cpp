#include "XMLRPC_Binary.h"

#include "XMLRPC_Writer.h"

namespace {
constexpr qsizetype kLineLength = 76;
}

void XMLRPC_Binary::WriteXML(XMLRPC_Writer& writer) const {
    writer.Base64Element("base64", mValue);
}
