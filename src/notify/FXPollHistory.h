#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

class FXAccount;
class FXFax;

// When each account was last polled with success, and which faxes its recent queries listed.
// A cycle's changes are staged and take effect only when the cycle commits them, so a cycle
// that announces nothing leaves its activity to the next. A listed fax is kept only while a
// later query may list it again, so the history stays as small as the queries' periods.
class FXPollHistory {
public:
    // dueSince: when an account not polled yet counts as polled for the due test; the launch
    // time unless the cycles run faster than once a minute (tests), which would otherwise
    // find no account due for the first minute.
    explicit FXPollHistory(QDateTime launchTime, QDateTime dueSince = {})
        : mLaunchTime(launchTime), mDueSince(dueSince.isValid() ? dueSince : launchTime) {}

    // Server address, port and user name: stable across reloads of the accounts file and
    // whatever name the server reports.
    static QString PollKey(const FXAccount& account);

    QDateTime LaunchTime() const { return mLaunchTime; }
    // The start of the last committed successful poll under the account's key; the launch
    // time before the first, so that a new run never repeats an earlier run's notices.
    QDateTime LastPoll(const FXAccount& account) const;
    // Due when more than the polling interval, less ten seconds, has passed since LastPoll.
    bool ShouldPoll(const FXAccount& account, const QDateTime& now) const;

    // A successful poll of the account that began at start. Every fax its query listed is
    // staged with StageAnnouncement.
    void StagePoll(const FXAccount& account, const QDateTime& start);
    // True the first time that the fax (by account, queue, ID and kind) is offered while the
    // queries of the account's key keep listing it.
    bool StageAnnouncement(const FXAccount& account, const FXFax& fax, int kind);
    // now: a moment after every staged query ended. Forgets the faxes that no query from the
    // new last polls on can list again.
    void Commit(const QDateTime& now);
    void Discard();

private:
    static QString AnnouncementKey(const FXFax& fax, int kind);

    QDateTime mLaunchTime;
    QDateTime mDueSince;
    QHash<QString, QDateTime> mLastPolls;
    // By poll key: each fax listed, with the commit that last saw it listed.
    QHash<QString, QHash<QString, QDateTime>> mListed;
    QHash<QString, QDateTime> mStagedPolls;
    QHash<QString, QSet<QString>> mStagedListed;
};
