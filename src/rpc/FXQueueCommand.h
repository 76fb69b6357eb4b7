#pragma once

#include "FXCommand.h"
#include "FXQueueRowWriter.h"
#include "FXQueueRows.h"

#include <QList>

#include <functional>
#include <memory>

class FXFax;

// The base of the two queue-list commands: one request whose reply names the incoming and the
// outgoing list by URI ("InQueueURI", "OutQueueURI", each optional), both lists fetched over
// the file channel and checked before the first row reaches the model, then one call per row.
class FXQueueCommand : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;

    // The method name for the account's choice of all users' faxes or its own.
    virtual QString MethodName(bool allUsers) const = 0;
    // The request's members besides "SessionID", asked again for each attempt of the request.
    virtual std::vector<XMLRPC_Dictionary::Member> RequestMembers() const { return {}; }
    virtual QString FailureKey() const = 0;
    virtual QString ClassName() const = 0;
    virtual void IncomingFax(FXIncomingRow row) = 0;
    // Whether the incoming list's rows are best made into new items while the list is read,
    // as for a queue that lists nothing yet; IncomingFaxes then receives them all at once, in
    // place of a call of IncomingFax per row.
    virtual bool MakesIncomingItems() { return false; }
    virtual void IncomingFaxes(QList<std::shared_ptr<FXFax>> /*made*/) {}
    virtual void OutgoingFax(FXOutgoingRow row) = 0;
    // For the short lists of an update: tells from a row's cells, before they are decoded,
    // that the row would change nothing, so that it never reaches IncomingFax. None (the
    // default) hands on every row and reads a long list ahead on other threads.
    virtual std::function<bool(const FXIncomingCells&)> IncomingUnchanged() { return {}; }
    virtual std::function<bool(const FXOutgoingCells&)> OutgoingUnchanged() { return {}; }
    // After every row of both lists.
    virtual void RowsDone() {}

    void HandleResponse(const XMLRPC_Dictionary& reply);
    // Whether the reply named that list: a queue whose list the server left out stays as it was.
    bool IncomingListed() const { return mIncomingListed; }
    bool OutgoingListed() const { return mOutgoingListed; }
    // Brings the queues in line with the rows of this run.
    FXQueueRowWriter& Writer() { return mWriter; }

private:
    FXQueueRowWriter mWriter;
    bool mIncomingListed = false;
    bool mOutgoingListed = false;
};
