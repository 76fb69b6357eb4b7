/*
 * Turns decimal text into an ID for both Parse overloads through one template, which reads each
 * character as a 16-bit unit and gives none for empty text or a non-digit.
 */
#include "FXFaxID.h"

namespace {

char16_t Unit(char c) {
    return char16_t(uchar(c));
}

char16_t Unit(QChar c) {
    return c.unicode();
}

template <class Text> std::optional<FXFaxID> IDOf(Text text) {
    if (text.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (const auto c : text) {
        const char16_t unit = Unit(c);
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        // Checked at every digit, so that no count of digits overflows the sum.
        value = value * 10 + (unit - u'0');
        // 2147483647 passes, while 2147483648 is refused at its tenth digit.
        if (value > FXFaxID::kLargest)
            return std::nullopt;
    }
    return FXFaxID(value);
}

} // namespace

std::optional<FXFaxID> FXFaxID::Parse(QByteArrayView text) {
    return IDOf(text);
}

std::optional<FXFaxID> FXFaxID::Parse(QStringView text) {
    return IDOf(text);
}
