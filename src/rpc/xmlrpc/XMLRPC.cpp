#include "XMLRPC.h"

#include <QXmlStreamWriter>

namespace XMLRPC {

QString ZeroPad(int value, int width) {
    const QString digits = QString::number(value);
    return digits.length() >= width ? digits : QString(width - digits.length(), QLatin1Char('0')) + digits;
}

void WriteTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) {
        writer.writeTextElement(name, text);
        return;
    }
    writer.writeStartElement(name);
    const QStringList parts = text.split(QLatin1Char('\r'));
    writer.writeCharacters(parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(parts[i]);
    }
    writer.writeEndElement();
}

} // namespace XMLRPC
