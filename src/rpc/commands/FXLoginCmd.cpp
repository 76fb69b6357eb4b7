#include "FXLoginCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "platform/PlatformExceptions.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

#include <cerrno>
#include <iconv.h>

namespace {
constexpr uint16_t kKermitNibbleFactor = 0x1081;

uint16_t CrcKermit(const QByteArray& bytes) {
    uint16_t crc = 0;
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        crc = static_cast<uint16_t>((crc >> 4) ^ (((crc ^ b) & 15) * kKermitNibbleFactor));
        crc = static_cast<uint16_t>((crc >> 4) ^ (((crc ^ (b >> 4)) & 15) * kKermitNibbleFactor));
    }
    return crc;
}

// glibc's "MACINTOSH" table predates Apple's current mapping, which the server hashes with, at
// two bytes: it reads 0xC6 as U+0394 where Apple has U+2206 INCREMENT, and has no form for
// U+F8FF, Apple's logo, at 0xF0. The byte of such a character, or 0 to leave it to iconv.
char AppleOnlyByte(uint codePoint) {
    switch (codePoint) {
    case 0x2206:
        return char(0xC6);
    case 0xF8FF:
        return char(0xF0);
    case 0x0394:
        // GREEK CAPITAL LETTER DELTA has no form in Apple's table.
        return '?';
    default:
        return 0;
    }
}
} // namespace

void FXLoginCmd::Execute() {
    try {
        const FXUser* user = &UserRecord();
        const auto message = SessionMessage(
            QStringLiteral("cmdLogin"),
            {{QStringLiteral("Username"), std::make_shared<XMLRPC_Binary>(user->Name().toUtf8())},
             {QStringLiteral("Password"),
              std::make_shared<XMLRPC_Binary>(HashPassword(user->Password()).toLatin1())}});
        SendRequest(message, QStringLiteral("CmdLoginFailedMessage"));
        Account().SetOnline(true);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXLoginCmd::HashPassword(const QString& password) {
    const QByteArray bytes = MacRoman(password);
    if (bytes.isEmpty())
        return ToHexString(0);
    const uint16_t crc = CrcKermit(bytes);
    const int32_t c1 = ((crc >> 12) & 15) + 32;
    const int32_t c2 = ((crc >> 6) & 63) + 32;
    const int32_t c3 = (crc & 63) + 32;
    return ToHexString(c1 * 65536 + c2 * 256 + c3);
}

QString FXLoginCmd::ToHexString(int32_t value) {
    return ToUnsignedString(value, 4);
}

QString FXLoginCmd::ToUnsignedString(int32_t value, int bitsPerDigit) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    auto rest = static_cast<uint32_t>(value);
    const uint32_t mask = (1u << bitsPerDigit) - 1;
    QString digits;
    do {
        digits.prepend(QLatin1Char(kDigits[rest & mask]));
        rest >>= bitsPerDigit;
    } while (rest != 0);
    return digits;
}

QByteArray FXLoginCmd::MacRoman(const QString& text) {
    iconv_t converter = iconv_open("MACINTOSH", "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw UnsupportedFormatException(QStringLiteral("The system cannot convert to Mac OS Roman"));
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
