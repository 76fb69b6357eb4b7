/*
 * Holds requests to view a fax in a list and runs an FXViewFaxThread for one of them at a time on
 * a worker. Add turns away duplicates and requests for accounts noted as unreached, and ServeNext
 * moves the first waiting request into mServing and starts it. Served frees that slot when the
 * work ends and calls ServeNext again, which carries the list to its end.
 */
#include "FXViewFaxQueue.h"

#include "FXViewFaxThread.h"
#include "base/AppServices.h"
#include "base/FXWorker.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// The type of a stored exception shows only when it is thrown again, so it is raised and caught on
// the spot. Other failures are swallowed here because Served raises the same one at its end.
bool IsCancellation(const std::exception_ptr& failure) {
    try {
        FXWorker::Raise(failure);
    } catch (const CancelledException&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

bool FXViewFaxQueue::Request::operator==(const Request& other) const {
    return faxID == other.faxID && accountName.compare(other.accountName, Qt::CaseInsensitive) == 0 &&
           queue.compare(other.queue, Qt::CaseInsensitive) == 0;
}

FXViewFaxQueue::FXViewFaxQueue(QString userDataFolder, std::function<FXProgressMonitor*()> loginMonitor,
                               const FXSessionContext& session, QObject* parent)
    : QObject(parent), mUserDataFolder(std::move(userDataFolder)), mLoginMonitor(std::move(loginMonitor)),
      mSession(session) {}

FXViewFaxQueue::~FXViewFaxQueue() {
    // Emptied before the work is ended: should Served still run during that wait, its ServeNext
    // finds nothing to start.
    mWaiting.clear();
    FXWorker::EndWork(this);
}

void FXViewFaxQueue::Add(const QString& accountName, const QString& queue, FXFaxID faxID) {
    // A request that waits here is no longer on its way: the windows need not wait for it.
    QFile::remove(QDir(mUserDataFolder).filePath(QStringLiteral("~ViewFax")));
    const Request request{accountName, queue, faxID};
    if (mServing == request || mWaiting.contains(request)) {
        AppServices::Log(QStringLiteral("ViewFax of fax %1 is already under way").arg(faxID.Text()));
        return;
    }
    // Matters while another account is being served: if A was not reached and B is under way, a
    // new request for A is dropped until the list has run empty.
    if (mUnreachedAccounts.contains(accountName.toLower())) {
        AppServices::Log(QStringLiteral("ViewFax dropped: the account %1 was not reached").arg(accountName));
        return;
    }
    mWaiting << request;
    ServeNext();
}

void FXViewFaxQueue::ServeNext() {
    if (mServing)
        return;
    if (mWaiting.isEmpty()) {
        // A later burst gets its own login.
        mUnreachedAccounts.clear();
        return;
    }
    const Request request = mWaiting.takeFirst();
    // The request goes from the list into the slot before its work starts, since Busy and the
    // duplicate check look in these two places.
    mServing = request;
    auto thread =
        std::make_shared<FXViewFaxThread>(request.accountName, request.queue, request.faxID, mUserDataFolder,
                                          mLoginMonitor ? mLoginMonitor() : nullptr, mSession);
    // Starts as true because a Run that throws never assigns it: such a failure must not count as
    // an account that was not reached. It is shared since both lambdas outlive this call.
    auto reachedAccount = std::make_shared<bool>(true);
    FXWorker::Start(
        this, [thread, reachedAccount] { *reachedAccount = thread->Run(); },
        [this, request, reachedAccount](const std::exception_ptr& failure) {
            Served(request, *reachedAccount, failure);
        });
}

void FXViewFaxQueue::Served(const Request& request, bool reachedAccount, const std::exception_ptr& failure) {
    // Must come before ServeNext, which returns at once while the slot is filled.
    mServing.reset();
    // Work cancelled at quit leaves the rest unserved: nobody would see them.
    if (IsCancellation(failure))
        mWaiting.clear();
    if (!reachedAccount) {
        mUnreachedAccounts.insert(request.accountName.toLower());
        const qsizetype before = mWaiting.size();
        // With requests for Home, Office and home waiting and Home not reached, two are removed
        // and logged, and Office stays.
        mWaiting.removeIf([&](const Request& waiting) {
            return waiting.accountName.compare(request.accountName, Qt::CaseInsensitive) == 0;
        });
        if (mWaiting.size() < before)
            AppServices::Log(QStringLiteral("ViewFax dropped %1 request(s): the account %2 was not reached")
                                 .arg(before - mWaiting.size())
                                 .arg(request.accountName));
    }
    // The next request starts before the failure is raised, as raising leaves this method and
    // would strand the waiting ones.
    ServeNext();
    FXWorker::Raise(failure);
}
