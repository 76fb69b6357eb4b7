/*
 * Writes true as 1 and false as 0, not as words.
 */
#include "XMLRPC_Boolean.h"

#include "XMLRPC_Writer.h"

void XMLRPC_Boolean::WriteXML(XMLRPC_Writer& writer) const {
    writer.AsciiElement(kElement, mValue ? "1" : "0", 1);
}
