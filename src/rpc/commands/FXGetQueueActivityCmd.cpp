/*
 * Turns the since time into a period counted back from the current clock and asks for it along
 * with the account's two wishes about all users' activity. The rows of the reply then come in one
 * by one and are appended to the account's incoming or outgoing queue through the writer.
 */
#include "FXGetQueueActivityCmd.h"

#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

#include <algorithm>
#include <limits>

FXGetQueueActivityCmd::FXGetQueueActivityCmd(std::shared_ptr<FXAccount> account, QDateTime sinceDateTime)
    : FXQueueCommand(std::move(account)), mSinceDateTime(std::move(sinceDateTime)) {}

std::vector<XMLRPC_Dictionary::Member> FXGetQueueActivityCmd::RequestMembers() const {
    // Rounded up to whole seconds, so that no fraction shortens the period. A since time ahead
    // of the clock asks for a negative period.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() - mSinceDateTime.toMSecsSinceEpoch();
    // 1500 ms gives (1500 + 999) / 1000 = 2, and 4 with the margin. Division truncates toward
    // zero, which already rounds a negative value up: -1500 ms gives -1, and 1 with the margin.
    const qint64 seconds = (ms > 0 ? (ms + 999) / 1000 : ms / 1000) + kMarginSeconds;
    // Clamped while still 64 bits wide: a period beyond about 68 years would not survive the cast
    // to int32_t.
    const auto within = int32_t(std::clamp<qint64>(seconds, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
    return {{QStringLiteral("WithinSeconds"), std::make_shared<XMLRPC_Integer>(within)},
            {QStringLiteral("AllIncoming"),
             std::make_shared<XMLRPC_Boolean>(Account().NotifyOfAllIncomingActivity())},
            {QStringLiteral("AllOutgoing"),
             std::make_shared<XMLRPC_Boolean>(Account().NotifyOfAllOutgoingActivity())}};
}

void FXGetQueueActivityCmd::IncomingFax(FXIncomingRow row) {
    Writer().AppendIncoming(*Account().IncomingQueue(), std::move(row));
}

void FXGetQueueActivityCmd::OutgoingFax(FXOutgoingRow row) {
    Writer().AppendOutgoing(*Account().OutgoingQueue(), std::move(row));
}
