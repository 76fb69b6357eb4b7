#pragma once

#include "rpc/FXCommand.h"

#include <QByteArray>

// "cmdLogin": logs the account's user into its session with the user name and the password's
// hash, and marks the account online. The hash is the server's protocol; it is never logged.
class FXLoginCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

    // Six lowercase hex digits from the CRC-16/KERMIT of the password's Mac OS Roman bytes,
    // packed as the Kermit three-character block check; "0" for an empty password.
    static QString HashPassword(const QString& password);
    static QString ToHexString(int32_t value);
    // value in base 2^bitsPerDigit, most significant digit first, without leading zeros.
    static QString ToUnsignedString(int32_t value, int bitsPerDigit);

protected:
    void Execute() override;
};
