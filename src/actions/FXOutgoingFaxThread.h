#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class FXAccount;
class FXAccountRequests;
class FXOutgoingFax;
class FXProgressMonitor;

// The work of hold, release and resend, on a worker: one request per fax in order, then one
// queue update. The first failure ends the walk, with no update, the progress cleared.
class FXOutgoingFaxThread {
public:
    using Request = std::function<void(FXAccountRequests&, const std::shared_ptr<FXOutgoingFax>&)>;

    // where names the worker in the error's record ("FXHoldThread.Run" and the like).
    FXOutgoingFaxThread(std::shared_ptr<FXAccount> account, QList<std::shared_ptr<FXOutgoingFax>> faxes,
                        FXProgressMonitor* monitor, Request request, QString progressKey, QString where);

    void Run();

private:
    void StopProgress();

    std::shared_ptr<FXAccount> mAccount;
    QList<std::shared_ptr<FXOutgoingFax>> mFaxes;
    FXProgressMonitor* mMonitor;
    Request mRequest;
    QString mProgressKey;
    QString mWhere;
};
