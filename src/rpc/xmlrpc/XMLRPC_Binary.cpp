/*
 * Passes the raw bytes to the writer's base64 call under the type's name.
 */
#include "XMLRPC_Binary.h"

#include "XMLRPC_Writer.h"

void XMLRPC_Binary::WriteXML(XMLRPC_Writer& writer) const {
    writer.Base64Element(kElement, mValue);
}
