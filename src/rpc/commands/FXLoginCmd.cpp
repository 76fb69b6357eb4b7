/*
 * Sends the user name and the password's hash, and sets the account online once the request has
 * gone through. The hash is made in steps: the password is encoded to bytes, a 16-bit CRC is taken
 * over them, its bits are spread over three character codes, and these are written as one
 * hexadecimal number.
 */
#include "FXLoginCmd.h"

#include "base/ExceptionExtensions.h"
#include "base/MacRoman.h"
#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"

namespace {
constexpr uint16_t kKermitNibbleFactor = 0x1081;

uint16_t CrcKermit(const QByteArray& bytes) {
    uint16_t crc = 0;
    // Each byte goes in as two nibbles, the low one first. For the single byte 0x41 the low nibble
    // 1 gives 0x1081, and the high nibble 4 then gives 0x0108 ^ (5 * 0x1081) = 0x538d.
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        crc = static_cast<uint16_t>((crc >> 4) ^ (((crc ^ b) & 15) * kKermitNibbleFactor));
        crc = static_cast<uint16_t>((crc >> 4) ^ (((crc ^ (b >> 4)) & 15) * kKermitNibbleFactor));
    }
    return crc;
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
        // A failure throws past the next line, so the account is not marked online.
        SendRequest(message, QStringLiteral("CmdLoginFailedMessage"));
        Account().SetOnline(true);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXLoginCmd::HashPassword(const QString& password) {
    const QByteArray bytes = MacRoman::Encode(password);
    // Without this case an empty password would have a CRC of 0 and come out as 202020.
    if (bytes.isEmpty())
        return ToHexString(0);
    const uint16_t crc = CrcKermit(bytes);
    // The 16 bits are split into 4, 6 and 6, and 32 is added to each part. 0x538d splits into 5,
    // 14 and 13, which become 0x25, 0x2e and 0x2d and yield 252e2d. The first part is at least 32,
    // so there are always six digits.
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
    // Unsigned, so that the shift brings in zeros and the loop ends for negative values as well:
    // -1 gives ffffffff with 4 bits a digit. bitsPerDigit must lie within 1 to 5, as the digit
    // table holds 36 characters.
    auto rest = static_cast<uint32_t>(value);
    const uint32_t mask = (1u << bitsPerDigit) - 1;
    QString digits;
    // The test comes last so that 0 still yields one digit.
    do {
        digits.prepend(QLatin1Char(kDigits[rest & mask]));
        rest >>= bitsPerDigit;
    } while (rest != 0);
    return digits;
}
