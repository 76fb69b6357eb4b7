#pragma once

#include <QString>

#include <memory>

class FXAccount;
class FXIncomingFax;
class FXProgressMonitor;

// One assignment, on a worker: the fax handed to a user of its server with the sender, number
// and subject to record, then the queues updated, with progress in the window.
class FXAssignThread {
public:
    FXAssignThread(std::shared_ptr<FXAccount> account, std::shared_ptr<FXIncomingFax> fax, QString sender,
                   QString senderNumber, QString recipient, QString subject, FXProgressMonitor* monitor);

    void Run();

private:
    void StopProgress();

    std::shared_ptr<FXAccount> mAccount;
    std::shared_ptr<FXIncomingFax> mFax;
    QString mSender;
    QString mSenderNumber;
    QString mRecipient;
    QString mSubject;
    FXProgressMonitor* mMonitor;
};
