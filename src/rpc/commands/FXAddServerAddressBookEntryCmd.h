#pragma once

#include "FXServerAddressBookEntryCmd.h"

// "cmdAddAddressBookEntry": a new entry; the contact takes the server's "ID" as its
// "UniqueServerID".
class FXAddServerAddressBookEntryCmd : public FXServerAddressBookEntryCmd {
public:
    using FXServerAddressBookEntryCmd::FXServerAddressBookEntryCmd;

protected:
    QString MethodName() const override { return QStringLiteral("cmdAddAddressBookEntry"); }
    QString FailureKey() const override {
        return QStringLiteral("CmdAddServerAddressBookEntryFailedMessage");
    }
    QString ClassName() const override { return QStringLiteral("FXAddServerAddressBookEntryCmd"); }
    std::vector<XMLRPC_Dictionary::Member> MoreMembers() const override;
    void UseReply(const XMLRPC_Dictionary& reply) override;
};
