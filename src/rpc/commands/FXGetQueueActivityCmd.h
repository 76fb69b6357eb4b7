#pragma once

#include "rpc/FXQueueCommand.h"

#include <QDateTime>

// "cmdGetQueueActivity": the faxes that arrived in the account's incoming queue, and those of
// its outgoing queue that were sent, rejected or failed, since a moment. Every listed fax is
// appended to its queue as a new item, whatever the queue held; the caller empties the queues.
class FXGetQueueActivityCmd : public FXQueueCommand {
public:
    // Asked for beyond the since time: the request takes its time to reach the server, and a
    // fax that the server stamped a little before its clock read the period would be lost.
    static constexpr qint64 kMarginSeconds = 2;
    // The most that the period asked for begins before the since time: the margin and the
    // rounding up to whole seconds.
    static constexpr qint64 kReachBackSeconds = kMarginSeconds + 1;

    // Each attempt of the request asks for the period from the since time to the moment it
    // is posted.
    FXGetQueueActivityCmd(std::shared_ptr<FXAccount> account, QDateTime sinceDateTime);

    // After the run: whether the reply named both lists. A list left out says nothing of its
    // queue's activity.
    bool ListedBoth() const { return IncomingListed() && OutgoingListed(); }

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
