#pragma once

#include "FXServerAddressBookEntryCmd.h"

// "cmdModifyAddressBookEntry": the entry as it was read ("OldFields") and with the user's
// changes ("NewFields"), under the changed contact's "ID". Both contacts stay as they are.
class FXModifyServerAddressBookEntryCmd : public FXServerAddressBookEntryCmd {
public:
    FXModifyServerAddressBookEntryCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXContact> original,
                                      std::shared_ptr<FXContact> modified);

protected:
    QString MethodName() const override { return QStringLiteral("cmdModifyAddressBookEntry"); }
    QString FailureKey() const override {
        return QStringLiteral("CmdModifyServerAddressBookEntryFailedMessage");
    }
    QString ClassName() const override { return QStringLiteral("FXModifyServerAddressBookEntryCmd"); }
    std::vector<XMLRPC_Dictionary::Member> MoreMembers() const override;

private:
    std::shared_ptr<FXContact> mOriginalFXContact;
};
