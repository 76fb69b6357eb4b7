#include "FXPollHistory.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"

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
    const QString key = AnnouncementKey(account, fax, kind);
    if (mAnnounced.contains(key) || mStagedAnnounced.contains(key))
        return false;
    mStagedAnnounced.insert(key);
    return true;
}

void FXPollHistory::Commit() {
    for (auto it = mStagedPolls.cbegin(); it != mStagedPolls.cend(); ++it)
        mLastPolls.insert(it.key(), it.value());
    mAnnounced.unite(mStagedAnnounced);
    Discard();
}

void FXPollHistory::Discard() {
    mStagedPolls.clear();
    mStagedAnnounced.clear();
}

QString FXPollHistory::AnnouncementKey(const FXAccount& account, const FXFax& fax, int kind) {
    const QString queue =
        dynamic_cast<const FXIncomingFax*>(&fax) ? QStringLiteral("Incoming") : QStringLiteral("Outgoing");
    return PollKey(account) + kSeparator + queue + kSeparator + fax.ID().Text() + kSeparator +
           QString::number(kind);
}
