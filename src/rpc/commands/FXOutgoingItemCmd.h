#pragma once

#include "rpc/FXCommand.h"

class FXOutgoingFax;

// The base of the commands that act on one outgoing queue item named by "QID" alone (hold,
// release, resend, reject): the request, then the subclass's write-back once the server has
// accepted it.
class FXOutgoingItemCmd : public FXCommand {
public:
    FXOutgoingItemCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXOutgoingFax> fax);

protected:
    void Execute() override;

    virtual QString MethodName() const = 0;
    virtual QString FailureKey() const = 0;
    virtual QString ClassName() const = 0;
    // Members after "SessionID" and "QID".
    virtual std::vector<XMLRPC_Dictionary::Member> MoreMembers() const { return {}; }
    virtual void WriteBack(FXOutgoingFax& /*fax*/) {}

private:
    std::shared_ptr<FXOutgoingFax> mFax;
};
