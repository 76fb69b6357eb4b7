#pragma once

#include <memory>

class FXAccount;
class FXNewAccountControls;

// When the new-account window opens: takes a session on the chosen server without logging in,
// fetches its registered users and groups, and fills the window's user list.
class FXNewAccountGetUsersThread {
public:
    // account may be none (the server could not be reached).
    FXNewAccountGetUsersThread(std::shared_ptr<FXAccount> account, FXNewAccountControls* newAccountWindow);
    virtual ~FXNewAccountGetUsersThread() = default;

    virtual void Run();

    FXNewAccountControls* NewAccountWindow() const { return mWindow; }

private:
    void FillUserList();

    std::shared_ptr<FXAccount> mAccount;
    FXNewAccountControls* mWindow;
};
