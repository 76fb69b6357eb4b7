/*
 * Turns integers into zero-padded decimal text: 7 at width 3 gives 007, and 1234 stays whole.
 */
#include "XMLRPC.h"

#include <charconv>
#include <cstring>

namespace XMLRPC {

char* ZeroPad(char* out, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = int(end - digits);
    for (int i = length; i < width; ++i)
        *out++ = '0';
    std::memcpy(out, digits, length);
    return out + length;
}

QString ZeroPad(int value, int width) {
    // Limits the width this form can take to 24.
    char text[24];
    return QString::fromLatin1(text, ZeroPad(text, value, width) - text);
}

} // namespace XMLRPC
