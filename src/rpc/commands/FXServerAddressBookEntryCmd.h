#pragma once

#include "rpc/FXCommand.h"

class FXContact;

// The base of the commands on one server address book entry: the request {"ID", more members,
// "SessionID"}, sent once the session's field-name map is known, then the subclass's use of
// the reply.
class FXServerAddressBookEntryCmd : public FXCommand {
public:
    FXServerAddressBookEntryCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXContact> contact);

protected:
    void Execute() override;

    virtual QString MethodName() const = 0;
    virtual QString FailureKey() const = 0;
    virtual QString ClassName() const = 0;
    // Members between "ID" and "SessionID".
    virtual std::vector<XMLRPC_Dictionary::Member> MoreMembers() const { return {}; }
    virtual void UseReply(const XMLRPC_Dictionary& /*reply*/) {}

    FXContact& Contact() const { return *mContact; }

private:
    std::shared_ptr<FXContact> mContact;
};
