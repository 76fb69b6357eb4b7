#include "XMLRPC_Double.h"

#include "XMLRPC_Writer.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kMaxFractionDigits = 20;
// Room for the longest fixed form: DBL_MAX has 309 digits.
constexpr size_t kTextSize = 400;

// The text of Format at text; answers its length.
qsizetype Formatted(char (&text)[kTextSize], double value) {
    // std::to_chars ignores the C and Qt locales, so a decimal comma never reaches the wire.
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
    if (end - text == 2 && text[0] == '-' && text[1] == '0') {
        text[0] = '0';
        return 1;
    }
    return end - text;
}

} // namespace

QString XMLRPC_Double::Format(double value) {
    char text[kTextSize];
    return QString::fromLatin1(text, Formatted(text, value));
}

void XMLRPC_Double::WriteXML(XMLRPC_Writer& writer) const {
    char text[kTextSize];
    writer.AsciiElement(kElement, text, Formatted(text, mValue));
}
