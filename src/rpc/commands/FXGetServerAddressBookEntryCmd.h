#pragma once

#include "FXServerAddressBookEntryCmd.h"

// "cmdGetAddressBookEntry": the entry's fields replaced by the server's (none when the reply
// carries none).
class FXGetServerAddressBookEntryCmd : public FXServerAddressBookEntryCmd {
public:
    using FXServerAddressBookEntryCmd::FXServerAddressBookEntryCmd;

protected:
    QString MethodName() const override { return QStringLiteral("cmdGetAddressBookEntry"); }
    QString FailureKey() const override {
        return QStringLiteral("CmdGetServerAddressBookEntryFailedMessage");
    }
    QString ClassName() const override { return QStringLiteral("FXGetServerAddressBookEntryCmd"); }
    void UseReply(const XMLRPC_Dictionary& reply) override;
};
