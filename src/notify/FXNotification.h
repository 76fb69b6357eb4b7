#pragma once

#include <memory>

class FXAccount;
class FXFax;

// One announcement: a fax of an account and what its activity stands for. It keeps the fax
// alive after the account's queues have been emptied.
class FXNotification {
public:
    enum Kind { None = 0, Received = 1, Sent = 2, Rejected = 3, Failed = 4 };

    FXNotification(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax);

    std::shared_ptr<FXAccount> Account() const { return mAccount; }
    std::shared_ptr<FXFax> Fax() const { return mFax; }
    int Kind() const { return mKind; }
    // Lets go of the account and the fax (the window does when it hides); the kind stays.
    void Clear();

    static int KindOf(const FXFax& fax);

private:
    std::shared_ptr<FXAccount> mAccount;
    std::shared_ptr<FXFax> mFax;
    int mKind;
};
