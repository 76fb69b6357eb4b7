/*
 * Serves one request to show a fax, given by account name, queue name and fax ID: the account is
 * found and brought online, the fax looked up, and a viewer opened on it. Run returns false when
 * the account is missing or does not come online, and true once it is online, even if the queue
 * name is unknown or the fax is not found. FXViewFaxQueue relies on that difference to decide
 * whether other requests for the account are still worth serving.
 */
#include "FXViewFaxThread.h"

#include "FXDocumentOpener.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/HttpTransfer.h"
#include "platform/RunLock.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXQuestion.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/FXSessionServices.h"
#include "rpc/workers/FXLoginThread.h"

#include <QDir>
#include <QFile>

#include <chrono>

namespace {
// Milliseconds between two looks at a login that is under way elsewhere.
constexpr int kConnectingPollMs = 20;
} // namespace

FXViewFaxThread::FXViewFaxThread(QString accountName, QString queue, FXFaxID faxID, QString userDataFolder,
                                 FXProgressMonitor* loginMonitor, const FXSessionContext& session)
    : mAccountName(std::move(accountName)), mQueue(std::move(queue)), mFaxID(faxID),
      mUserDataFolder(std::move(userDataFolder)), mLoginMonitor(loginMonitor), mSession(session) {}

bool FXViewFaxThread::Run() {
    try {
        // FXViewFaxQueue::Add removes the same file earlier; removing one that is already gone
        // merely returns false, which is ignored here.
        QFile::remove(QDir(mUserDataFolder).filePath(QStringLiteral("~ViewFax")));
        const std::shared_ptr<FXAccount> account = FindAccount();
        if (!account) {
            Tell(QStringLiteral("ViewFaxFaxNotFound"), QStringLiteral("ViewFaxAccountDoesntExistMessage"),
                 mAccountName);
            return false;
        }
        // The login comes before the queue name is checked, so a request with an unknown name goes
        // through it too.
        const Login login = BringOnline(account);
        // A cancelled password dialog is the user's own answer: nothing more to say.
        if (login == Login::Cancelled) {
            AppServices::Log(
                QStringLiteral("ViewFax dropped: the login of %1 was cancelled").arg(account->Name()));
            return false;
        }
        if (login == Login::Offline) {
            Tell(QStringLiteral("ViewFaxAccountNotOnline"), QStringLiteral("ViewFaxAccountNotOnlineMessage"),
                 account->Name());
            return false;
        }
        bool incoming = true;
        if (mQueue.compare(QLatin1String("Outgoing"), Qt::CaseInsensitive) == 0) {
            incoming = false;
        } else if (mQueue.compare(QLatin1String("Incoming"), Qt::CaseInsensitive) != 0) {
            FXQuestion question;
            question.message = QStringLiteral("Unrecognized queue name: \"%1\".").arg(mQueue);
            question.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
            FXSessionPrompts::Ask(question, nullptr);
            // True although nothing was opened: the account was reached, so its other requests
            // stay in line.
            return true;
        }
        std::shared_ptr<FXFax> fax = FindFax(*account, incoming);
        if (!fax) {
            // Updates are fetched only after a miss, and the lookup is repeated once. An outgoing
            // fax that is present but not viewable counts as a miss too, and may have become
            // viewable after the update.
            FXAccountRequests(account, mSession).GetQueueUpdates();
            fax = FindFax(*account, incoming);
        }
        if (!fax) {
            Tell(QStringLiteral("ViewFaxFaxNotFound"), QStringLiteral("ViewFaxFaxDoesntExistMessage"),
                 mFaxID.Text());
            return true;
        }
        // The viewer is opened on the UI thread. The lambda refers to locals of this method, so
        // the call has to finish before Run returns.
        platform::UiThread::Call([&] { FXDocumentOpener::OpenViewer(account, fax); });
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXAccount> FXViewFaxThread::FindAccount() const {
    const FXAccountRegistry& registry = mSession.Accounts();
    // The size and the entry are read anew at each step because the yield below lets others change
    // the registry; an empty entry is skipped.
    for (int index = 0; index < registry.Accounts().size(); ++index) {
        const std::shared_ptr<FXAccount> account = registry.Accounts().value(index);
        if (account && account->Name().compare(mAccountName, Qt::CaseInsensitive) == 0)
            return account;
        platform::Yield();
    }
    return nullptr;
}

// Cancelled comes from the password dialog alone. Every other path ends by asking the account
// itself whether it is online, whoever logged it in.
FXViewFaxThread::Login FXViewFaxThread::BringOnline(const std::shared_ptr<FXAccount>& account) const {
    if (account->Online())
        return Login::Online;
    // Without a remembered password the user types it, as for every other login: the server
    // would count one sent empty as a failed login.
    if (!account->Connecting() && !account->RememberPassword() &&
        !FXSessionPrompts::AskForPassword(account, mLoginMonitor))
        return Login::Cancelled;
    // The dialog gave other events their turn: one of them may have logged the account in.
    if (account->Online())
        return Login::Online;
    // Checked again after the dialog: a login that began meanwhile is waited for below instead of
    // being started a second time.
    if (!account->Connecting()) {
        try {
            // Only a command failure is turned into an offline result. Any other exception leaves
            // through Run, and the queue then does not mark the account as unreached.
            FXLoginThread(account, mLoginMonitor, false, mSession).Run();
        } catch (const FXCommandException&) {
            // A refused or unanswered login is shown, and the request ends as not online.
            mSession.Services().ReportFailure(std::current_exception());
        }
    }
    // A login under way elsewhere gets as long as one request may take.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(mSession.Timing().windowMs);
    // Each pause hands the run lock over, so the login goes on meanwhile.
    while (account->Connecting() && std::chrono::steady_clock::now() < deadline)
        platform::HttpTransfer::Pause(kConnectingPollMs);
    // The account decides, not the way the loop ended: a login that completes just as the time
    // runs out still counts.
    return account->Online() ? Login::Online : Login::Offline;
}

// An incoming fax is returned as found, an outgoing one only when viewable. The caller cannot tell
// a missing fax from one not viewable, so the user reads the same message for both.
std::shared_ptr<FXFax> FXViewFaxThread::FindFax(const FXAccount& account, bool incoming) const {
    if (incoming)
        return account.IncomingQueue()->FaxWithID(mFaxID);
    const std::shared_ptr<FXOutgoingFax> fax = account.OutgoingQueue()->FaxWithID(mFaxID);
    return fax && fax->Viewable() ? fax : nullptr;
}

// The argument, an account name or a fax ID, is filled into the explanation only; the text of the
// message key gets none.
void FXViewFaxThread::Tell(const QString& messageKey, const QString& explanationKey,
                           const QString& argument) {
    FXQuestion question;
    question.icon = FXQuestion::Icon::Caution;
    question.message = AppServices::LocalizedString(messageKey);
    question.explanation = AppServices::LocalizedString(explanationKey, {argument});
    question.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    FXSessionPrompts::Ask(question, nullptr);
}
