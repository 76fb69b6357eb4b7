#pragma once

#include "rpc/FXQueueCommand.h"

#include <QDateTime>

// "cmdGetQueueActivity": the faxes that arrived in the account's incoming queue, and those of
// its outgoing queue that were sent, rejected or failed, since a moment. Every listed fax is
// appended to its queue as a new item, whatever the queue held; the caller empties the queues.
class FXGetQueueActivityCmd : public FXQueueCommand {
public:
    FXGetQueueActivityCmd(std::shared_ptr<FXAccount> account, QDateTime sinceDateTime);

protected:
    // The account's wish for every user's activity travels in the request, not in the name.
    QString MethodName(bool) const override { return QStringLiteral("cmdGetQueueActivity"); }
    std::vector<XMLRPC_Dictionary::Member> RequestMembers() const override;
    QString FailureKey() const override { return QStringLiteral("CmdGetQueueActivityFailedMessage"); }
    QString ClassName() const override { return QStringLiteral("FXGetQueueActivityCmd"); }
    void IncomingFax(FXIncomingRow row) override;
    void OutgoingFax(FXOutgoingRow row) override;

private:
    const QDateTime mSinceDateTime;
};
