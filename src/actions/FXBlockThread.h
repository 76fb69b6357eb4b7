#pragma once

#include <QList>

#include <memory>

class FXAccount;
class FXIncomingFax;
class FXProgressMonitor;

// The block action's work, on a worker: each fax's sender number added to the account's block
// list on the server, with progress in the window.
class FXBlockThread {
public:
    FXBlockThread(std::shared_ptr<FXAccount> account, QList<std::shared_ptr<FXIncomingFax>> faxes,
                  FXProgressMonitor* monitor);

    void Run();

private:
    void StopProgress();

    std::shared_ptr<FXAccount> mAccount;
    QList<std::shared_ptr<FXIncomingFax>> mFaxes;
    FXProgressMonitor* mMonitor;
};
