/*
 * Writes a 32-bit number as an "int" element.
 */
#include "XMLRPC_Integer.h"

#include "XMLRPC_Writer.h"

void XMLRPC_Integer::WriteXML(XMLRPC_Writer& writer) const {
    writer.IntegerElement(kElement, mValue);
}
