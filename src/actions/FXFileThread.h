#pragma once

#include <QList>

#include <memory>

class FXAccount;
class FXIncomingFax;
class FXLocalIncomingFolder;
class FXProgressMonitor;
class FXSessionContext;

// Files incoming queue faxes into a user folder: each one's pages downloaded where they are not
// cached yet, then a copy put into the folder. The server's item stays as it is.
class FXFileThread {
public:
    // The pages are fetched in the session.
    FXFileThread(std::shared_ptr<FXAccount> account, QList<std::shared_ptr<FXIncomingFax>> faxes,
                 std::shared_ptr<FXLocalIncomingFolder> userFolder, FXProgressMonitor* progressMonitor,
                 const FXSessionContext& session);

    // On a worker. The first failure ends the filing; the folder's index is saved however the
    // run ends, so the faxes filed before a failure stay listed.
    void Run();

private:
    void FileFaxes();
    // After a failure, which stays the one raised: a failed save is only logged.
    void SaveAfterFailure();
    void StopProgress();

    std::shared_ptr<FXAccount> mAccount;
    QList<std::shared_ptr<FXIncomingFax>> mFaxes;
    std::shared_ptr<FXLocalIncomingFolder> mUserFolder;
    FXProgressMonitor* mMonitor;
    const FXSessionContext& mSession;
};
