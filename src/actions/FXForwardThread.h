#pragma once

#include <QList>

#include <memory>

class FXAccount;
class FXFax;
class FXProgressMonitor;
class FXSessionContext;

// The work of forwarding, on a worker: each fax in order is downloaded when its files are not
// here yet, then becomes a new outgoing fax without recipients in a composer of its own, opened
// on the UI thread. The first failure ends the walk with the progress cleared; the composers
// opened before it stay.
class FXForwardThread {
public:
    // localAccount goes to the forwards of faxes that no server queue holds; none leaves them
    // without an account. The forwards are kept in the session's pending faxes folder.
    FXForwardThread(QList<std::shared_ptr<FXFax>> faxes, FXProgressMonitor* monitor,
                    std::shared_ptr<FXAccount> localAccount, const FXSessionContext& session);

    void Run();

private:
    // A queue's fax goes out through the queue's account.
    std::shared_ptr<FXAccount> AccountOf(const FXFax& fax) const;
    // On the UI thread.
    void OpenForward(const FXFax& fax, const std::shared_ptr<FXAccount>& account) const;
    void StopProgress();

    QList<std::shared_ptr<FXFax>> mFaxes;
    FXProgressMonitor* mMonitor;
    std::shared_ptr<FXAccount> mLocalAccount;
    const FXSessionContext& mSession;
};
