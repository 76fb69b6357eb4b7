#include "MacRoman.h"

#include "platform/PlatformExceptions.h"

#include <array>
#include <iconv.h>

namespace {

// glibc's "MACINTOSH" table predates Apple's current mapping at two bytes: it reads 0xC6 as
// U+0394 where Apple has U+2206 INCREMENT, and puts a private character of its own at 0xF0,
// where Apple has its logo, U+F8FF.
constexpr char kIncrementByte = char(0xC6);
constexpr char kAppleLogoByte = char(0xF0);
constexpr char16_t kIncrement = 0x2206;
constexpr char16_t kAppleLogo = 0xF8FF;

// The byte of a character that glibc maps otherwise than Apple, or 0 to leave it to iconv.
char AppleOnlyByte(uint codePoint) {
    switch (codePoint) {
    case kIncrement:
        return kIncrementByte;
    case kAppleLogo:
        return kAppleLogoByte;
    case 0x0394:
        // GREEK CAPITAL LETTER DELTA has no form in Apple's table.
        return '?';
    default:
        return 0;
    }
}

iconv_t Open(const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw UnsupportedFormatException(QStringLiteral("The system cannot convert Mac OS Roman"));
    return converter;
}

// The characters of the bytes 0x80 to 0xFF; the lower half is ASCII.
std::array<char16_t, 128> MakeHighHalf() {
    std::array<char16_t, 128> characters{};
    iconv_t converter = Open("UTF-16LE", "MACINTOSH");
    for (int i = 0; i < 128; ++i) {
        char input = char(0x80 + i);
        char output[4];
        char* in = &input;
        char* out = output;
        size_t inLeft = 1;
        size_t outLeft = sizeof(output);
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || out - output != 2) {
            characters[i] = QChar::ReplacementCharacter;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else {
            characters[i] = char16_t(uint8_t(output[0]) | uint8_t(output[1]) << 8);
        }
    }
    iconv_close(converter);
    characters[uint8_t(kIncrementByte) - 0x80] = kIncrement;
    characters[uint8_t(kAppleLogoByte) - 0x80] = kAppleLogo;
    return characters;
}

} // namespace

QByteArray MacRoman::Encode(const QString& text) {
    iconv_t converter = Open("MACINTOSH", "UTF-32LE");
    const QList<uint> codePoints = text.toUcs4();
    QByteArray result;
    for (const uint codePoint : codePoints) {
        if (const char byte = AppleOnlyByte(codePoint)) {
            result.append(byte);
            continue;
        }
        char input[4] = {char(codePoint & 0xff), char((codePoint >> 8) & 0xff),
                         char((codePoint >> 16) & 0xff), char((codePoint >> 24) & 0xff)};
        char output[8];
        char* in = input;
        char* out = output;
        size_t inLeft = sizeof(input);
        size_t outLeft = sizeof(output);
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            result.append('?');
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else {
            result.append(output, static_cast<qsizetype>(out - output));
        }
    }
    iconv_close(converter);
    return result;
}

QString MacRoman::Decode(const QByteArray& bytes) {
    // Made once, on first use, from any thread.
    static const std::array<char16_t, 128> highHalf = MakeHighHalf();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = uint8_t(byte);
        *out++ = code < 0x80 ? QChar(code) : QChar(highHalf[code - 0x80]);
    }
    return text;
}
