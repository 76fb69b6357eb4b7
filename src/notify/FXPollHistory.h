#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

class FXAccount;
class FXFax;

// When each account was last polled with success, and which faxes this run has announced. A
// cycle's changes are staged and take effect only when the cycle commits them, so a cycle that
// announces nothing leaves its activity to the next.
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

    // A successful poll of the account that began at start.
    void StagePoll(const FXAccount& account, const QDateTime& start);
    // True the first time this run that the fax (by account, queue, ID and kind) is offered.
    bool StageAnnouncement(const FXAccount& account, const FXFax& fax, int kind);
    void Commit();
    void Discard();

private:
    static QString AnnouncementKey(const FXAccount& account, const FXFax& fax, int kind);

    QDateTime mLaunchTime;
    QDateTime mDueSince;
    QHash<QString, QDateTime> mLastPolls;
    QSet<QString> mAnnounced;
    QHash<QString, QDateTime> mStagedPolls;
    QSet<QString> mStagedAnnounced;
};
