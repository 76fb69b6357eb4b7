#pragma once

#include <QString>

class QXmlStreamWriter;

namespace XMLRPC {

// The decimal text of value with "0"s in front up to width characters; longer texts stay whole.
QString ZeroPad(int value, int width);

// An element holding the text, each CR written as "&#13;": a raw CR reaches the peer as LF.
void WriteTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text);

} // namespace XMLRPC
