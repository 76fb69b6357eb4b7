/*
 * Sends a batch of faxes to the server, one after another. Run claims each fax on the UI thread,
 * checks its pages, any doubtful earlier send and its annotations, then passes it to Send. Send
 * marks the fax in the pending folder before the request and clears the mark on failures that show
 * the server holds nothing. FileAndRefresh then files the fax as sent and asks for queue news; its
 * failures are reported, not raised, because the fax has already gone. Questions on the way are
 * tied to the session of the fax's account.
 */
#include "FXSendThread.h"

#include "FXComposerTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXChangeHints.h"
#include "model/FXPreferences.h"
#include "model/FXProgressMonitor.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/CancelToken.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXCommand.h"
#include "rpc/FXProgressDisplay.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "rpc/FXSessionServices.h"
#include "ui/base/FXWindow.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <chrono>

namespace {
// The one HTTP error that Run answers with a question; the others end the batch.
constexpr int kRefusedAsTooLarge = 413;
// The server files a new fax in its queue shortly after the last upload.
constexpr std::chrono::milliseconds kQueuePause{1000};

QString Text(const char* key, const QStringList& arguments = {}) {
    return AppServices::LocalizedString(QLatin1String(key), arguments);
}

// Never raises, as it runs however the fax's turn ends. The windows hear of it on the UI thread:
// a note that the fax is being sent goes.
void Free(const std::shared_ptr<FXOutgoingFax>& fax) {
    // The claim falls at once, on the calling thread, while the notice comes later; the lambda's
    // shared pointer keeps the fax alive until it has run.
    fax->SetClaimed(false);
    platform::UiThread::Post(QCoreApplication::instance(), [fax] {
        FXWindow::Guard([&] { fax->Changed(nullptr, FXChangeHints::Claimed); });
    });
}

// Waits with the run lock handed over, so that the program goes on meanwhile; a cancel ends it.
void Pause(std::chrono::milliseconds duration) {
    const platform::CancelToken token = platform::CancelToken::Current();
    platform::RunLockReleaser released;
    // A cancel leaves as an exception, which skips the queue refresh after the pause and ends the
    // batch.
    if (token.Sleep(duration))
        token.ThrowIfCancelled();
}

} // namespace

FXSendThread::FXSendThread(QList<std::shared_ptr<FXOutgoingFax>> faxes, FXProgressMonitor* monitor,
                           const FXSessionContext& session)
    : mOutgoingFaxes(std::move(faxes)), mProgressMonitor(monitor), mSession(session) {
    // The snapshot is taken here and not in Run, so that a fax deleted between the two is noticed.
    // Raw pointers are enough as identities, since mOutgoingFaxes keeps the faxes alive.
    if (const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder())
        for (const std::shared_ptr<FXOutgoingFax>& fax : std::as_const(mOutgoingFaxes))
            if (fax && pending->IndexOf(fax.get()) >= 0)
                mPendingAtStart.insert(fax.get());
}

FXSendThread::FXSendThread(std::shared_ptr<FXOutgoingFax> fax, FXProgressMonitor* monitor,
                           const FXSessionContext& session)
    : FXSendThread(QList<std::shared_ptr<FXOutgoingFax>>{std::move(fax)}, monitor, session) {}

// A cancel goes on up.
void FXSendThread::ShowFailureAfterSend(const char* step) const {
    try {
        // Rethrows the exception being handled in order to sort it by type, so this method may
        // only be called from a catch block; with no exception in flight the program would
        // terminate.
        throw;
    } catch (const CancelledException&) {
        throw;
    } catch (...) {
        AppServices::Log(
            QStringLiteral("FXSendThread.Send: the fax was sent, but its %1 failed").arg(QLatin1String(step)),
            ExceptionExtensions::ForLog(std::current_exception()));
        // The failure goes to the session's services instead of up the stack, so Run still counts
        // the fax as sent.
        mSession.Services().ReportFailure(std::current_exception());
    }
}

// Most obstacles skip one fax and set failed, while a failed merge, a too-large question not
// answered with OK or an exception ends the batch. Of three faxes whose second is open in another
// composer, the first and third still go, yet mSuccessful ends up false.
void FXSendThread::Run() {
    // The faxes went to the server once; a second Run would send them twice.
    if (mRan) {
        AppServices::Log(QStringLiteral("FXSendThread.Run: the batch ran before, nothing is sent again"));
        return;
    }
    // Set before any work, so a run that ended in an exception is not repeated either.
    mRan = true;
    FXProgressDisplay progress(mProgressMonitor);
    try {
        mBusy = true;
        progress.SetAnimated(true);
        bool failed = false;
        for (const std::shared_ptr<FXOutgoingFax>& fax : std::as_const(mOutgoingFaxes)) {
            if (!fax)
                throw NilObjectException(QStringLiteral("No fax to send"));
            // Filled by reference in a single call on the UI thread, so that checking and claiming
            // are one step there.
            bool elsewhere = false;
            bool claimed = false;
            bool left = false;
            bool deleting = false;
            // Where a delete takes its faxes: a fax is either deleted or sent.
            platform::UiThread::Call([&] {
                elsewhere = OpenElsewhere(fax);
                claimed = fax->Claimed();
                left = LeftPendingFaxes(*fax);
                deleting = fax->Deleting();
                // All four must be false for the claim; a fax that is skipped below was therefore
                // not claimed by this batch.
                if (!elsewhere && !claimed && !left && !deleting)
                    fax->SetClaimed(true);
            });
            if (left || deleting) {
                AppServices::Log(
                    QStringLiteral("FXSendThread.Run: \"%1\" %2 and is not sent")
                        .arg(fax->Subject(), left ? QStringLiteral("has left the pending faxes "
                                                                   "(deleted, or sent by another batch)")
                                                  : QStringLiteral("is being deleted")));
                // The user pressed Send in the composer: the composer says why nothing went.
                if (dynamic_cast<FXComposerTarget*>(mProgressMonitor))
                    Tell("SendFaxTakenByDelete", *fax);
                failed = true;
                continue;
            }
            // Left before the release guard exists: the claim seen here belongs to another sender,
            // and freeing it would open the fax to yet another send.
            if (elsewhere || claimed) {
                AppServices::Log(QStringLiteral("FXSendThread.Run: \"%1\" is %2 and is not sent now")
                                     .arg(fax->Subject(), elsewhere ? QStringLiteral("open in a composer")
                                                                    : QStringLiteral("being sent")));
                failed = true;
                continue;
            }
            // Freed however this fax's turn ends.
            const auto release = qScopeGuard([&fax] { Free(fax); });
            // Sent without its pages, it would reach the server short; it stays pending.
            if (fax->AttachmentWithoutPages()) {
                AppServices::Log(QStringLiteral("FXSendThread.Run: \"%1\" lacks the pages of an attachment "
                                                "and is not sent")
                                     .arg(fax->Subject()));
                failed = true;
                continue;
            }
            if (!SendAgainAllowed(fax)) {
                failed = true;
                continue;
            }
            // Unlike the checks above, a failed merge stops the whole batch, and the faxes after
            // this one are not tried.
            if (!MergeAnnotations(*fax)) {
                failed = true;
                break;
            }
            try {
                Send(fax);
            } catch (const FXHTTPException& error) {
                if (error.ErrorNumber() != kRefusedAsTooLarge)
                    throw;
                failed = true;
                FXQuestion question;
                question.message = Text("SendAttachmentTooLarge");
                question.explanation = Text("SendAttachmentTooLargeMessage", {fax->Subject()});
                question.actionButton = Text("OKButton");
                // Cancel is offered only in a batch of several faxes, where it means stopping
                // before the next one.
                if (mOutgoingFaxes.size() > 1)
                    question.cancelButton = Text("CancelButton");
                // An answer that is not OK, such as a question ended with its session, stops the
                // batch as well.
                if (Ask(question, *fax) != FXQuestion::Answer::Action)
                    break;
            }
            platform::Yield();
        }
        // Also reached after a break, with failed set. An empty batch counts as successful.
        mSuccessful = !failed;
        progress.Reset();
        mBusy = false;
        // The composer hears of the end even when faxes were skipped, but not when an exception
        // ended the run.
        if (auto* composer = dynamic_cast<FXComposerTarget*>(mProgressMonitor))
            platform::UiThread::Call([composer] { composer->SendFaxComplete(); });
    } catch (...) {
        progress.Reset();
        mBusy = false;
        ExceptionExtensions::Cascade();
    }
}

// Merges the annotations of the attachments in order and stops at the first failure. False means
// that the user has already been told; other trouble comes as an exception.
bool FXSendThread::MergeAnnotations(const FXOutgoingFax& fax) {
    try {
        for (int index = 0; index < fax.AttachmentCount(); ++index) {
            const std::shared_ptr<FXAttachment> attachment = fax.Attachment(index);
            if (attachment && attachment->HasAnnotations()) {
                FXProgressDisplay(mProgressMonitor).SetMessage(Text("SendMergingAnnotations"));
                if (!MergeAnnotations(*attachment)) {
                    // Nothing was sent: the user must learn why the send stopped.
                    FXQuestion question;
                    question.icon = FXQuestion::Icon::Caution;
                    question.message = Text("SendMergingAnnotationsFailed");
                    question.explanation =
                        Text("SendMergingAnnotationsFailedMessage", {attachment->Name(), fax.Subject()});
                    question.actionButton = Text("OKButton");
                    // The answer is not looked at, since OK is the only button and the send stops
                    // either way.
                    Ask(question, fax);
                    return false;
                }
            }
            platform::Yield();
        }
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXSendThread::SendAgainAllowed(const std::shared_ptr<FXOutgoingFax>& fax) const {
    const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
    // A mark still present means that an earlier send began and its outcome stayed open. After a
    // missing reply, for instance, the mark remains and the next batch asks here; after a fault
    // answer it was cleared and the fax goes without a question. With no pending folder there are
    // no marks to consult.
    if (!pending || !pending->BeingSent(fax))
        return true;
    FXQuestion question;
    question.icon = FXQuestion::Icon::Caution;
    question.message = Text("SendFaxMayHaveReachedServer", {fax->Subject(), fax->RecipientNames()});
    question.explanation = Text("SendFaxMayHaveReachedServerMessage");
    question.actionButton = Text("SendFaxSendAgain");
    question.cancelButton = Text("SendFaxDontSendAgain");
    // Only an explicit choice to send again lets the fax go; a question that ends without an
    // answer leaves it unsent.
    if (Ask(question, *fax) == FXQuestion::Answer::Action)
        return true;
    AppServices::Log(QStringLiteral("FXSendThread.Run: \"%1\" may have reached the server and stays pending")
                         .arg(fax->Subject()));
    return false;
}

void FXSendThread::Send(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        const std::shared_ptr<FXAccount> account = AccountOf(*fax);
        // Checked before the mark is set, so a fax without an account is not later taken for one
        // that may have reached the server.
        if (!account)
            throw NilObjectException(
                QStringLiteral("The fax \"%1\" names no account of this program").arg(fax->Subject()));
        FXProgressDisplay(mProgressMonitor).SetMessage(Text("SendSendingFax"));
        const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
        // On disk before the first request: after a crash the next batch knows the server may
        // hold the fax.
        if (pending)
            pending->MarkBeingSent(fax);
        // Each handler decides whether the mark stays, and all of them pass the failure on. It is
        // cleared where nothing was sent or the server answered with a refusal. It stays after a
        // failed upload, an unreachable server, an unreadable reply or an exception not listed
        // here, such as a cancel. The general command failure comes last, because the first
        // matching handler wins.
        try {
            FXAccountRequests(account, mSession).SendFax(fax);
        } catch (const FXUnsentFailure&) {
            // No byte of the send left the machine: the server holds nothing of it.
            if (pending)
                pending->ClearBeingSent(fax);
            throw;
        } catch (const FXHTTPException&) {
            // An upload failed: the server took the fax.
            throw;
        } catch (const FXCommandFaultException&) {
            // The server's fault answer refused the fax, whatever the fault's number.
            if (pending)
                pending->ClearBeingSent(fax);
            throw;
        } catch (const FXCommandException& error) {
            // A refusal the server answered leaves nothing there; no reply, or one that could
            // not be read, may have come after the server took the fax.
            if (pending && error.ErrorNumber() != FXCommand::kServerUnreachable &&
                error.ErrorNumber() != FXCommand::kBadResponse)
                pending->ClearBeingSent(fax);
            throw;
        }
        // Outside the inner try, so that trouble after a completed send is not mistaken for a
        // refusal and does not touch the mark there.
        FileAndRefresh(fax, account);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Filing and queue refresh are tried independently: a failed filing is reported and the refresh
// still follows. Only a cancel leaves this method as an exception.
void FXSendThread::FileAndRefresh(const std::shared_ptr<FXOutgoingFax>& fax,
                                  const std::shared_ptr<FXAccount>& account) {
    try {
        const FXUserFolderRegistry& folders = mSession.UserFolders();
        const std::shared_ptr<FXPendingFaxesFolder> pending = folders.PendingFaxesFolder();
        const std::shared_ptr<FXSentFaxesFolder> sent = folders.SentFaxesFolder();
        // Raised into the handler below, so missing folders are reported like any other filing
        // failure.
        if (!pending || !sent)
            throw NilObjectException(QStringLiteral("No pending and sent faxes folders to file the fax in"));
        const FXPreferences* preferences = AppServices::Preferences();
        // Without preferences the last argument is true, the same as with the setting switched on.
        pending->FileAsSent(
            fax, *sent,
            !preferences || preferences->BooleanSetting(QStringLiteral("ComposerSaveCopyOfOutgoingFaxes")));
        // Set only after the filing went through; if that raises, the flag is left as it was.
        fax->SetSent(true);
    } catch (...) {
        ShowFailureAfterSend("filing");
    }
    Pause(kQueuePause);
    try {
        FXAccountRequests(account, mSession).GetQueueUpdates();
    } catch (...) {
        ShowFailureAfterSend("queue refresh");
    }
}

bool FXSendThread::LeftPendingFaxes(const FXOutgoingFax& fax) const {
    const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
    // Only a fax that was pending at construction can have left. One that was not in the folder
    // then gives false, however often it is looked up. If the folder itself is gone, every fax of
    // the snapshot counts as left.
    return mPendingAtStart.contains(&fax) && (!pending || pending->IndexOf(&fax) < 0);
}

bool FXSendThread::OpenElsewhere(const std::shared_ptr<FXOutgoingFax>& fax) const {
    for (FXWindow* window : FXWindow::Windows()) {
        auto* composer = dynamic_cast<FXComposerTarget*>(window);
        // The composer that serves as this batch's progress display is passed over, as it holds
        // the fax because it is sending it. The cast brings both pointers to the same base type
        // for the comparison.
        if (!composer || static_cast<FXProgressMonitor*>(window) == mProgressMonitor)
            continue;
        // A closed composer whose send still runs holds the fax as much as an open one.
        if (composer->OutgoingFax() == fax && (!window->Closed() || composer->Sending()))
            return true;
    }
    return false;
}

void FXSendThread::Tell(const char* key, const FXOutgoingFax& fax) const {
    FXQuestion note;
    note.icon = FXQuestion::Icon::Caution;
    note.message = Text(key, {fax.Subject()});
    // The explanation's key is the message's key with "Message" added: "SendFaxTakenByDelete" is
    // explained by "SendFaxTakenByDeleteMessage".
    note.explanation = AppServices::LocalizedString(QLatin1String(key) + QStringLiteral("Message"));
    note.actionButton = Text("OKButton");
    Ask(note, fax);
}

// Takes the question by value, so that the session is set on this copy and callers need not fill
// it in.
FXQuestion::Answer FXSendThread::Ask(FXQuestion question, const FXOutgoingFax& fax) const {
    // Unanswered once the fax's session ends: the batch then stops.
    question.session = AccountOf(fax);
    return FXSessionPrompts::Ask(question, mProgressMonitor);
}

std::shared_ptr<FXAccount> FXSendThread::AccountOf(const FXOutgoingFax& fax) const {
    // Looked up anew among the session's accounts at each call; null when none of them is the
    // fax's, which Send turns into an exception.
    return fax.Account(mSession.Accounts().Accounts());
}
