#include "FXPollHistory.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/commands/FXGetQueueActivityCmd.h"

namespace {
// No address, port or user name holds a line feed.
const QChar kSeparator = QLatin1Char('\n');
} // namespace

QString FXPollHistory::PollKey(const FXAccount& account) {
    return account.Server()->Address() + kSeparator + QString::number(account.Server()->Port()) + kSeparator +
           account.User()->Name();
}

QDateTime FXPollHistory::LastPoll(const FXAccount& account) const {
    return mLastPolls.value(PollKey(account), mLaunchTime);
}

bool FXPollHistory::ShouldPoll(const FXAccount& account, const QDateTime& now) const {
    const qint64 threshold = qint64(account.PollingInterval()) * 60 - 10;
    const QDateTime last = mLastPolls.value(PollKey(account), mDueSince);
    return double(last.msecsTo(now)) / 1000.0 > double(threshold);
}

void FXPollHistory::StagePoll(const FXAccount& account, const QDateTime& start) {
    mStagedPolls.insert(PollKey(account), start);
}

bool FXPollHistory::StageAnnouncement(const FXAccount& account, const FXFax& fax, int kind) {
    const QString pollKey = PollKey(account);
    const QString key = AnnouncementKey(fax, kind);
    QSet<QString>& staged = mStagedListed[pollKey];
    const auto listed = mListed.constFind(pollKey);
    const bool fresh = !staged.contains(key) && (listed == mListed.constEnd() || !listed->contains(key));
    staged.insert(key);
    return fresh;
}

void FXPollHistory::Commit(const QDateTime& now) {
    for (auto it = mStagedListed.cbegin(); it != mStagedListed.cend(); ++it) {
        QHash<QString, QDateTime>& listed = mListed[it.key()];
        for (const QString& key : it.value())
            listed.insert(key, now);
    }
    for (auto it = mStagedPolls.cbegin(); it != mStagedPolls.cend(); ++it) {
        mLastPolls.insert(it.key(), it.value());
        // The next query's period begins after this; a fax listed before it was stamped
        // earlier and cannot be listed again.
        const QDateTime periodStart = it.value().addSecs(-FXGetQueueActivityCmd::kReachBackSeconds);
        const auto listed = mListed.find(it.key());
        if (listed == mListed.end())
            continue;
        listed->removeIf(
            [&](const QHash<QString, QDateTime>::iterator& entry) { return entry.value() < periodStart; });
        if (listed->isEmpty())
            mListed.erase(listed);
    }
    Discard();
}

void FXPollHistory::Discard() {
    mStagedPolls.clear();
    mStagedListed.clear();
}

QString FXPollHistory::AnnouncementKey(const FXFax& fax, int kind) {
    const QString queue =
        dynamic_cast<const FXIncomingFax*>(&fax) ? QStringLiteral("Incoming") : QStringLiteral("Outgoing");
    return queue + kSeparator + fax.ID().Text() + kSeparator + QString::number(kind);
}
