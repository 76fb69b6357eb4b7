#pragma once

#include <QList>

#include <memory>

class FXAccount;
class FXNotification;
class FXPollHistory;

// One complete server session of one account: session, login, the activity since its last
// poll, logout. Its server work runs on a worker.
class FXAccountPoll {
public:
    FXAccountPoll(std::shared_ptr<FXAccount> account, FXPollHistory& history);

    // Asks for the activity since the account's last poll, into emptied queues (a failed logout
    // left the last poll's faxes there). Stages the poll at the moment the query began, so that
    // what happens while it runs is asked for next time. A reply that leaves a queue's list
    // out fails the poll (FXCommandException), which then covers no period.
    void GetQueueActivity();
    // The whole session, and a notification for each fax of the activity that this run has not
    // announced, incoming first. The failure of the session, login or query is raised after the
    // account was logged out (but for a cancel, which leaves that to the program's close); the
    // logout's own failure is only logged.
    QList<std::shared_ptr<FXNotification>> Run();

private:
    void LogoutQuietly();

    std::shared_ptr<FXAccount> mAccount;
    FXPollHistory& mHistory;
};
