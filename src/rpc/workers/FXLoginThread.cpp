/*
 * Brings an account online in one fixed sequence. Run arms the guards that reset the progress
 * display and the connecting flag, and RunSteps does the work under them: a session, the version
 * check, then credentials, login and the data requests. Those requests share one
 * FXAccountRequests, while the address book, the sound, the queues and the faxes go through the
 * session's services. Nothing is retried or undone step by step, so an exception that leaves one
 * step skips all that follow.
 */
#include "FXLoginThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXVersion.h"
#include "model/FXAccount.h"
#include "model/FXAccountCredentials.h"
#include "model/FXAccountRegistry.h"
#include "model/FXProtocolSettings.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/FXSessionServices.h"

#include <QScopeGuard>

FXLoginThread::FXLoginThread(std::shared_ptr<FXAccount> account, FXProgressMonitor* progressMonitor,
                             bool performPendingFaxCheck, const FXSessionContext& session)
    : mAccount(std::move(account)), mProgress(progressMonitor),
      mPerformPendingFaxCheck(performPendingFaxCheck), mSession(session) {}

void FXLoginThread::Run() {
    // The guards live inside this block, so both have run by the time the handler passes the
    // failure on. The early return in RunSteps goes through them too.
    try {
        // Left in reverse order: the account's flag first, whatever the display does.
        const auto resetProgress = qScopeGuard([this] { mProgress.Reset(); });
        // Tests the account because RunSteps raises for a missing one only after this guard is
        // armed.
        const auto endConnecting = qScopeGuard([this] {
            if (mAccount)
                mAccount->SetConnecting(false);
        });
        RunSteps();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXLoginThread::RunSteps() {
    if (!mAccount)
        throw NilObjectException(QStringLiteral("No account to log in"));
    const std::shared_ptr<FXServer> server = mAccount->Server();
    // ValidateSession and the progress messages use the server without a further test, so a
    // missing one is stopped here, before the account is marked as connecting.
    if (!server)
        throw NilObjectException(QStringLiteral("The account has no server"));
    mAccount->SetConnecting(true);
    mProgress.SetMessage(
        AppServices::LocalizedString(QStringLiteral("LoginLoggingIntoServer"), {server->Name()}));
    mProgress.SetAnimated(true);
    FXAccountRequests requests(mAccount, mSession);
    requests.RequestSession();
    // A refused server ends the login without an exception: ValidateSession has already told the
    // user, and the credentials are not even recalled.
    if (!ValidateSession())
        return;
    // Not read with the accounts file: the keyring may keep the UI thread waiting.
    FXAccountCredentials::Recall(*mAccount);
    requests.Login();
    requests.GetSettings();
    requests.GetPrivileges();
    requests.GetMembership();
    requests.GetUsers();
    requests.GetAllGroups();
    FXSessionServices& services = mSession.Services();
    if (FXProtocolSettings::Enabled(QStringLiteral("LoadServerAddressBook")))
        services.GetAddressBook(mAccount);
    requests.GetCoverPages();
    requests.GetBillingFields();
    requests.GetDialingInfo();
    requests.GetFaxLines();
    // An account without a user skips the upload rather than failing the login, and a client
    // address book that already exists is not sent again.
    if (const std::shared_ptr<FXUser> user = mAccount->User();
        user && user->WebClientEnabled() && !user->ClientABExists())
        services.PutClientAddressBook(mAccount);
    if (FXProtocolSettings::Enabled(QStringLiteral("PlaySounds"))) {
        // A sound that cannot play must not turn a good login into a failure.
        try {
            services.PlaySuccessSound();
        } catch (const RuntimeException& error) {
            AppServices::Log(QStringLiteral("Cannot play the success sound: ") + error.Message());
        }
    }
    mProgress.SetMessage(
        AppServices::LocalizedString(QStringLiteral("LoginRetrievingQueues"), {server->Name()}));
    services.GetQueueItems(mAccount);
    // Comes after all the loading, so a user who takes time over the question holds up no other
    // step.
    if (mPerformPendingFaxCheck)
        CheckForPendingFaxes();
}

bool FXLoginThread::ValidateSession() {
    try {
        const FXVersion& client = *AppServices::ProgramVersion();
        const FXVersion server = mAccount->Server()->Version();
        // Only a final release insists on a server at least as new as itself, by major and minor.
        const bool older =
            server.MajorNumber < client.MajorNumber ||
            (server.MajorNumber == client.MajorNumber && server.MinorNumber < client.MinorNumber);
        // With a final client 8.2, the servers 8.1 and 7.9 are refused, while 8.2 and 9.0 pass: a
        // greater major number wins whatever the minor one. A prerelease client goes on with any
        // server.
        if (client.PrereleaseType != FXVersion::Release || !older)
            return true;
        // The session is of no use; it is closed rather than left to expire on the server.
        CloseSession();
        FXQuestion question;
        question.icon = FXQuestion::Icon::Caution;
        question.message = AppServices::LocalizedString(QStringLiteral("LoginObsoleteServerVersion"));
        question.explanation = AppServices::LocalizedString(
            QStringLiteral("LoginObsoleteServerVersionMessage"), {server.Str(), client.Str()});
        question.actionButton = AppServices::LocalizedString(QStringLiteral("LoginVisitWebSite"));
        question.cancelButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        // The answer decides only whether the web site opens. The login is over either way, as the
        // session was given up before the question.
        if (FXSessionPrompts::Ask(question, mProgress.Monitor()) == FXQuestion::Answer::Action)
            FXSessionPrompts::OpenURL(FXProtocolSettings::WebSiteURL());
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Logs a RuntimeException from the logout and lets it go no further, so that ValidateSession still
// gets to explain the refusal to the user.
void FXLoginThread::CloseSession() {
    try {
        FXAccountRequests(mAccount, mSession).Logout();
    } catch (const RuntimeException& error) {
        AppServices::Log(QStringLiteral("Could not close the refused session: ") + error.Message());
    }
}

// Reloads the stored pending faxes, keeps those of this account that can go out now, and asks one
// question for the whole lot. Returns quietly when none qualifies.
void FXLoginThread::CheckForPendingFaxes() {
    try {
        FXSessionServices& services = mSession.Services();
        const QList<std::shared_ptr<FXOutgoingFax>> pending = services.ReloadPendingFaxes();
        const QList<std::shared_ptr<FXAccount>> accounts = mSession.Accounts().Accounts();
        const FXUser* user = mAccount->User().get();
        // Faxes of an account without a user are still checked, against an empty address.
        const QString userEmail = user ? user->EmailAddress() : QString();
        QList<std::shared_ptr<FXOutgoingFax>> sendable;
        // The others stay pending: those the user has yet to complete, and those whose stored
        // pages are gone.
        for (const std::shared_ptr<FXOutgoingFax>& fax : pending) {
            // The order matters: a null entry drops out before anything is called on it, and the
            // further checks run only for this account's faxes. The account is compared as a
            // pointer, so it must be the same object as mAccount, not one with equal contents.
            if (fax && fax->Account(accounts) == mAccount &&
                fax->CheckSendable(userEmail) == FXOutgoingFax::SendCheck::Sendable &&
                !fax->AttachmentWithoutPages())
                sendable << fax;
        }
        if (sendable.isEmpty())
            return;
        // Stands before the question, so that the user is not offered a sending this program
        // cannot do. The count in the log covers the sendable faxes only.
        if (!services.SendsFaxes()) {
            AppServices::Log(
                QStringLiteral("%1 pending fax(es) of %2 stay pending: this program sends no faxes")
                    .arg(sendable.size())
                    .arg(mAccount->Name()));
            return;
        }
        FXQuestion question;
        question.message = AppServices::LocalizedString(
            sendable.size() == 1 ? QStringLiteral("LoginPendingFaxDoYouWantToSendIt")
                                 : QStringLiteral("LoginPendingFaxDoYouWantToSendThem"));
        question.actionButton = AppServices::LocalizedString(QStringLiteral("LoginPendingFaxSend"));
        question.cancelButton = AppServices::LocalizedString(QStringLiteral("LoginPendingFaxDontSend"));
        // Nothing is sent for a session that ends while the user looks at the offer.
        question.session = mAccount;
        // Any other answer sends nothing and leaves the faxes as they are.
        if (FXSessionPrompts::Ask(question, mProgress.Monitor()) == FXQuestion::Answer::Action)
            services.SendFaxes(sendable, mProgress.Monitor());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
