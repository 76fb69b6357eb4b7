#include "XMLRPC_Binary.h"

#include <QXmlStreamWriter>

namespace {
constexpr qsizetype kLineLength = 76;
}

void XMLRPC_Binary::WriteXML(QXmlStreamWriter& writer) const {
    const QByteArray encoded = mValue.toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / kLineLength);
    for (qsizetype at = 0; at < encoded.size(); at += kLineLength) {
        if (at > 0)
            lines.append('\n');
        lines.append(encoded.mid(at, kLineLength));
    }
    writer.writeTextElement(DataType(), QString::fromLatin1(lines));
}
