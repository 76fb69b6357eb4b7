/*
 * Writes a text value as one escaped element; characters XML forbids raise nothing, only setting
 * the writer's error flag.
 */
#include "XMLRPC_String.h"

#include "XMLRPC_Writer.h"

void XMLRPC_String::WriteXML(XMLRPC_Writer& writer) const {
    writer.TextElement(kElement, mValue);
}
