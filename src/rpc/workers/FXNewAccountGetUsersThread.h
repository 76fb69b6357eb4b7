#pragma once

#include <QStringList>

#include <memory>

class FXAccount;

// When the new-account window opens: takes a session on the chosen server without logging in,
// fetches its registered users and groups, and answers the users' names for the window's list.
class FXNewAccountGetUsersThread {
public:
    // account may be none (the server could not be reached).
    explicit FXNewAccountGetUsersThread(std::shared_ptr<FXAccount> account);
    virtual ~FXNewAccountGetUsersThread() = default;

    // The names in the server's order; none without an account.
    virtual QStringList Run();

private:
    QStringList FetchUserNames();

    std::shared_ptr<FXAccount> mAccount;
};
