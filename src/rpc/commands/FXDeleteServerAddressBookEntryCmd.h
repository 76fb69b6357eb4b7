#pragma once

#include "FXServerAddressBookEntryCmd.h"

// "cmdDeleteAddressBookEntry": removes the entry from the server's address book.
class FXDeleteServerAddressBookEntryCmd : public FXServerAddressBookEntryCmd {
public:
    using FXServerAddressBookEntryCmd::FXServerAddressBookEntryCmd;

protected:
    QString MethodName() const override { return QStringLiteral("cmdDeleteAddressBookEntry"); }
    QString FailureKey() const override {
        return QStringLiteral("CmdDeleteServerAddressBookEntryFailedMessage");
    }
    QString ClassName() const override { return QStringLiteral("FXDeleteServerAddressBookEntryCmd"); }
};
