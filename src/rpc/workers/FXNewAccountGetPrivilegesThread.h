#pragma once

#include <memory>

class FXAccount;

// When a user name is chosen in the new-account window: fetches that user's privileges, so that
// the window offers automatic login only when the server allows it.
class FXNewAccountGetPrivilegesThread {
public:
    explicit FXNewAccountGetPrivilegesThread(std::shared_ptr<FXAccount> account);
    virtual ~FXNewAccountGetPrivilegesThread() = default;

    // Whether the server lets the user log in automatically. A refused request is not raised but
    // logged and answers false: the account can still be made, without automatic login.
    virtual bool Run();

private:
    std::shared_ptr<FXAccount> mAccount;
};
