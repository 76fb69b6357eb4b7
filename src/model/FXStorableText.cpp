#include "FXStorableText.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

namespace {

bool Storable(char32_t code) {
    if (code < 0x20)
        return code == 0x09 || code == 0x0A || code == 0x0D;
    return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

} // namespace

QString FXStorableText::Clean(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A pair is one character beyond the first plane, which XML holds.
            clean += unit;
            clean += text[++i];
        } else if (Storable(unit.unicode())) {
            clean += unit;
        }
    }
    return clean;
}

void FXStorableText::CleanTree(QDomNode node) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isCharacterData()) {
            QDomCharacterData data = child.toCharacterData();
            data.setData(Clean(data.data()));
        } else if (child.isElement()) {
            const QDomNamedNodeMap attributes = child.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                QDomAttr attribute = attributes.item(i).toAttr();
                attribute.setValue(Clean(attribute.value()));
            }
            CleanTree(child);
        }
    }
}

void FXStorableText::WriteCharacters(QXmlStreamWriter& writer, const QString& text) {
    const QStringList pieces = Clean(text).split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(pieces[i]);
    }
}

QString FXStorableText::Bounded(const QString& text, qsizetype utf8Bytes) {
    // No UTF-16 unit takes more than three bytes.
    if (text.size() * 3 <= utf8Bytes)
        return text;
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar unit = text[end];
        const bool pair = unit.isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const qsizetype size = pair ? 4 : unit.unicode() < 0x80 ? 1 : unit.unicode() < 0x800 ? 2 : 3;
        if (bytes + size > utf8Bytes)
            break;
        bytes += size;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}
