#include "XMLRPC_Writer.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr qsizetype kBase64LineLength = 76;
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside XML 1.0's Char production (surrogates are judged in pairs by the caller).
bool OutsideXml(char16_t c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

XMLRPC_Writer::XMLRPC_Writer(const QByteArray& prefix) {
    Put(prefix.constData(), prefix.size());
}

void XMLRPC_Writer::Grow(qsizetype count) {
    // Doubling keeps the copies of a large request few; one write larger than all before it
    // (an attachment) gets room for itself and the tags that close it, and no copy after.
    // The bytes past mSize are scratch.
    constexpr qsizetype kHeadroom = 4096;
    const qsizetype size = count > mBytes.size()
                               ? mSize + count + kHeadroom
                               : std::max<qsizetype>({mSize + count, 2 * mBytes.size(), kHeadroom});
    mBytes.resize(size);
    mData = mBytes.data();
}

QByteArray XMLRPC_Writer::Take() {
    mBytes.truncate(mSize);
    mData = nullptr;
    mSize = 0;
    return std::move(mBytes);
}

qsizetype XMLRPC_Writer::Digits(char* out, int64_t value) {
    return std::to_chars(out, out + 24, value).ptr - out;
}

void XMLRPC_Writer::Base64(const QByteArray& bytes) {
    // Attachments are megabytes: two digits per table look-up, a line of 57 bytes at a time.
    static const auto kPairs = [] {
        std::array<std::array<char, 2>, 4096> pairs{};
        for (int bits = 0; bits < 4096; ++bits)
            pairs[bits] = {kBase64Digits[bits >> 6], kBase64Digits[bits & 63]};
        return pairs;
    }();
    constexpr qsizetype kLineBytes = kBase64LineLength / 4 * 3;
    const qsizetype digits = (bytes.size() + 2) / 3 * 4;
    const qsizetype breaks = digits > 0 ? (digits - 1) / kBase64LineLength : 0;
    char* out = Room(digits + breaks);
    mSize += digits + breaks;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype whole = bytes.size() / 3 * 3;
    auto group = [&out](uint32_t bits) {
        std::memcpy(out, kPairs[bits >> 12].data(), 2);
        std::memcpy(out + 2, kPairs[bits & 4095].data(), 2);
        out += 4;
    };
    qsizetype at = 0;
    while (at < whole) {
        if (at > 0)
            *out++ = '\n';
        const qsizetype lineEnd = std::min(at + kLineBytes, whole);
        for (; at < lineEnd; at += 3)
            group(uint32_t(in[at]) << 16 | uint32_t(in[at + 1]) << 8 | in[at + 2]);
    }
    const qsizetype rest = bytes.size() - whole;
    if (rest == 0)
        return;
    if (whole > 0 && whole % kLineBytes == 0)
        *out++ = '\n';
    const uint32_t bits = uint32_t(in[whole]) << 16 | (rest == 2 ? uint32_t(in[whole + 1]) << 8 : 0);
    group(bits);
    out[-1] = '=';
    if (rest == 1)
        out[-2] = '=';
}

void XMLRPC_Writer::Characters(QStringView text) {
    // Room for the worst case up front ("&quot;" for one unit), so that the loop writes into
    // the buffer without growing it.
    char* const start = Room(text.size() * 6);
    char* out = start;
    const char16_t* at = text.utf16();
    const char16_t* end = at + text.size();
    auto put = [&out](const char* literal, size_t length) {
        std::memcpy(out, literal, length);
        out += length;
    };
    while (at < end) {
        const char16_t c = *at++;
        if (c < 0x80) {
            switch (c) {
            case '&':
                put("&amp;", 5);
                continue;
            case '<':
                put("&lt;", 4);
                continue;
            case '>':
                put("&gt;", 4);
                continue;
            case '"':
                put("&quot;", 6);
                continue;
            case '\r':
                put("&#13;", 5);
                continue;
            default:
                if (OutsideXml(c)) {
                    mError = true;
                    continue;
                }
                *out++ = char(c);
                continue;
            }
        }
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00 && at < end && *at >= 0xDC00 && *at < 0xE000) {
            const char32_t code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (*at++ - 0xDC00);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else if ((c >= 0xD800 && c < 0xE000) || OutsideXml(c)) {
            // A lone surrogate has no UTF-8 form.
            mError = true;
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    mSize += out - start;
}
