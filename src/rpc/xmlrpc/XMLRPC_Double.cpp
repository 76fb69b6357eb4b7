#include "XMLRPC_Double.h"

#include "XMLRPC_Writer.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr int kMaxFractionDigits = 20;
}

QString XMLRPC_Double::Format(double value) {
    // std::to_chars ignores the C and Qt locales, so a decimal comma never reaches the wire.
    char text[400];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    const char* point = std::find(text, end, '.');
    if (point != end && end - point - 1 > kMaxFractionDigits) {
        end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kMaxFractionDigits).ptr;
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    QString result = QString::fromLatin1(text, end - text);
    return result == QLatin1String("-0") ? QStringLiteral("0") : result;
}

void XMLRPC_Double::WriteXML(XMLRPC_Writer& writer) const {
    const QByteArray text = Format(mValue).toLatin1();
    writer.AsciiElement("double", text.constData(), text.size());
}
