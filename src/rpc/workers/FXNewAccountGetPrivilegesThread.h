#pragma once

#include <memory>

class FXAccount;
class FXNewAccountControls;

// When a user name is chosen in the new-account window: fetches that user's privileges, offers
// automatic login only when the server allows it, and lets the user create the account.
class FXNewAccountGetPrivilegesThread {
public:
    FXNewAccountGetPrivilegesThread(std::shared_ptr<FXAccount> account, FXNewAccountControls* window);
    virtual ~FXNewAccountGetPrivilegesThread() = default;

    // A refused request is not shown: the account can still be made, without automatic login.
    virtual void Run();

private:
    std::shared_ptr<FXAccount> mAccount;
    FXNewAccountControls* mWindow;
};
