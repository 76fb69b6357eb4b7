/*
 * Deletes a list of objects of mixed kinds one after another, for a worker. Run asks first, then
 * takes the outgoing faxes from their senders, then hands each item to Delete, which picks the way
 * by the item's dynamic type. The account and folder lists and the faxes' deletion marks are
 * changed through UiThread::Call. An item that returns false is remembered and the next one
 * follows, while an exception ends the run; both ways the progress is cleared and the taken faxes
 * are freed.
 */
#include "FXDeleteThread.h"

#include "FXClaimedFaxNote.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXPreferences.h"
#include "model/FXProgressMonitor.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/RunLock.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// The question for what the first item is; an empty message asks nothing.
FXQuestion DeleteQuestion(const QList<std::shared_ptr<FXObject>>& items) {
    // Needs at least one item; Run returns on an empty list before it asks. The first item sets
    // the wording for the whole selection.
    const FXObject* first = items.first().get();
    const bool several = items.size() > 1;
    FXQuestion question;
    QString explanation = AppServices::LocalizedString(QStringLiteral("DeleteGenericMessage"));
    if (auto* account = dynamic_cast<const FXAccount*>(first)) {
        question.message = AppServices::LocalizedString(
            QStringLiteral("DeleteDoYouReallyWantToDeleteAccount"), {account->Name()});
    } else if (auto* folder = dynamic_cast<const FXLocalIncomingFolder*>(first)) {
        question.message = AppServices::LocalizedString(QStringLiteral("DeleteDoYouReallyWantToDeleteFolder"),
                                                        {folder->Name()});
        explanation = AppServices::LocalizedString(QStringLiteral("DeleteFolderMessage"), {folder->Name()});
    } else if (auto* group = dynamic_cast<const FXContactGroup*>(first)) {
        question.message = AppServices::LocalizedString(QStringLiteral("DeleteDoYouReallyWantToDeleteGroup"),
                                                        {group->Name()});
    } else if (auto* contact = dynamic_cast<const FXContact*>(first)) {
        question.message =
            several ? AppServices::LocalizedString(QStringLiteral("DeleteDoYouReallyWantToDeleteContacts"))
                    : AppServices::LocalizedString(QStringLiteral("DeleteDoYouReallyWantToDeleteContact"),
                                                   {contact->Value(QStringLiteral("FullName")).toString()});
    } else if (auto* fax = dynamic_cast<const FXFax*>(first)) {
        if (several)
            question.message =
                AppServices::LocalizedString(QStringLiteral("DeleteDoYouReallyWantToDeleteFaxes"));
        else if (!fax->Subject().isEmpty())
            question.message = AppServices::LocalizedString(
                QStringLiteral("DeleteDoYouReallyWantToDeleteFax"), {fax->Subject()});
        else
            question.message =
                AppServices::LocalizedString(QStringLiteral("DeleteDoYouReallyWantToDeleteUntitledFax"));
    } else {
        // Other kinds, such as a group member, go back with an empty message, which Confirmed
        // takes as agreement. Taking a member out of its group leaves the contact in the book.
        return question;
    }
    question.icon = FXQuestion::Icon::Caution;
    question.explanation = explanation;
    question.actionButton = AppServices::LocalizedString(QStringLiteral("DeleteDelete"));
    question.cancelButton = AppServices::LocalizedString(QStringLiteral("CancelButton"));
    return question;
}

void SetMarked(const std::shared_ptr<FXFax>& fax, bool marked) {
    // The preview reads the mark on the UI thread.
    platform::UiThread::Call([&] { fax->mMarkedForDeletion = marked; });
}

} // namespace

FXDeleteThread::FXDeleteThread(QList<std::shared_ptr<FXObject>> items, FXProgressMonitor* monitor,
                               std::shared_ptr<FXAccount> contactAccount, const FXSessionContext& session)
    : mItems(std::move(items)), mMonitor(monitor), mContactAccount(std::move(contactAccount)),
      mSession(session) {
    FXPreferences* preferences = AppServices::Preferences();
    // Without preferences the question is asked; it takes a setting of false to skip it.
    mConfirm = !preferences || preferences->BooleanSetting(QStringLiteral("ConfirmBeforeDeleting"));
}

void FXDeleteThread::Run() {
    mBusy = true;
    try {
        // A refusal ends the run before any fax is taken or progress shown, and without setting
        // mSuccessful.
        if (mItems.isEmpty() || !Confirmed()) {
            mBusy = false;
            return;
        }
        // Counted before TakeFromSenders shortens the list.
        const qsizetype selected = mItems.size();
        // Comes after the question, because a sender can claim or send a fax while the sheet is
        // up.
        const QList<std::shared_ptr<FXOutgoingFax>> taken = TakeFromSenders();
        // Freed however the delete ends: a fax it leaves behind may still be sent.
        const auto release = qScopeGuard([&taken] {
            for (const std::shared_ptr<FXOutgoingFax>& fax : taken)
                fax->SetDeleting(false);
        });
        mMonitor->SetProgressAnimated(true);
        mMonitor->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("DeleteDeletingProgress")));
        // With three items confirmed and one claimed meanwhile, 2 stands against 3: the run counts
        // as incomplete even if both others go. FXDeleteAction closes a viewer only on success, so
        // a viewer whose fax stayed remains open.
        bool everyOne = mItems.size() == selected;
        for (int i = 0; i < mItems.size(); ++i) {
            // Delete stands to the left of &&, so it runs even after an earlier item returned
            // false; the other way round, the first false would skip all the items after it.
            everyOne = Delete(mItems.at(i)) && everyOne;
            platform::Yield();
        }
        StopProgress();
        mSuccessful = everyOne;
        mBusy = false;
    } catch (...) {
        // The scope guard has already freed the taken faxes here, as the stack unwinds before the
        // handler runs. Items deleted before the failure are not brought back.
        StopProgress();
        mBusy = false;
        ExceptionExtensions::Cascade();
    }
}

QList<std::shared_ptr<FXOutgoingFax>> FXDeleteThread::TakeFromSenders() {
    QList<std::shared_ptr<FXOutgoingFax>> taken;
    // On the UI thread, where a sender claims its fax: a fax is either deleted or sent.
    platform::UiThread::Call([&] {
        // Filtering and flagging share one call on the UI thread, so no sender can claim a fax
        // between the two. The lambda writes to taken by reference, which relies on Call returning
        // only after it ran.
        mItems = FXClaimedFaxNote::Unsent(mItems, mMonitor);
        for (const std::shared_ptr<FXObject>& item : std::as_const(mItems)) {
            if (const auto fax = std::dynamic_pointer_cast<FXOutgoingFax>(item)) {
                fax->SetDeleting(true);
                taken << fax;
            }
        }
    });
    return taken;
}

bool FXDeleteThread::InsideUserFaxes(const QString& directory) const {
    // Guards the recursive removal in Delete. Canonical paths have links and dots resolved and are
    // empty for a path that does not exist, which then counts as outside. The added slash keeps
    // neighbours out: with the root /data/faxes, /data/faxes/a passes, while /data/faxes2 and the
    // root itself do not.
    const QString root = QFileInfo(mSession.UserFolders().UserFaxesFolder()).canonicalFilePath();
    const QString path = QFileInfo(directory).canonicalFilePath();
    return !root.isEmpty() && !path.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

bool FXDeleteThread::Confirmed() const {
    if (!mConfirm)
        return true;
    const FXQuestion question = DeleteQuestion(mItems);
    return question.message.isEmpty() ||
           FXSessionPrompts::Ask(question, mMonitor) == FXQuestion::Answer::Action;
}

// False means that the item was left in place without an exception: its kind has no deletion, or a
// server contact came without an account.
bool FXDeleteThread::Delete(const std::shared_ptr<FXObject>& item) {
    if (auto fax = std::dynamic_pointer_cast<FXFax>(item)) {
        DeleteFax(fax);
        return true;
    }
    if (auto contact = std::dynamic_pointer_cast<FXContact>(item))
        return DeleteContact(contact);
    if (auto account = std::dynamic_pointer_cast<FXAccount>(item)) {
        // Logs out while the account is still listed; if that throws, the removal is not reached
        // and the account stays.
        if (account->Online())
            FXAccountRequests(account, mSession).Logout();
        // The application's list is read and changed on the UI thread.
        platform::UiThread::Call([&] { mSession.Accounts().RemoveAccount(account); });
        return true;
    }
    if (auto folder = std::dynamic_pointer_cast<FXLocalIncomingFolder>(item)) {
        // A folder elsewhere on disk only leaves the list, and its directory stays.
        if (!folder->Folder().isEmpty() && InsideUserFaxes(folder->Folder()))
            QDir(folder->Folder()).removeRecursively();
        // The application's list is read and changed on the UI thread.
        platform::UiThread::Call([&] { mSession.UserFolders().RemoveUserFolder(folder); });
        return true;
    }
    if (auto member = std::dynamic_pointer_cast<FXGroupedContact>(item)) {
        // The contact leaves that group only; the address book keeps it.
        if (member->Group() && member->Contact())
            member->Group()->Remove(member->Contact());
        // The links are cleared last, since the removal above needs both of them.
        member->SetContact(nullptr);
        member->SetGroup(nullptr);
        return true;
    }
    if (std::dynamic_pointer_cast<FXContactGroup>(item)) {
        if (auto folder = std::dynamic_pointer_cast<FXFolder>(item->Parent()))
            folder->Remove(item);
        return true;
    }
    AppServices::Log(QStringLiteral("Unable to delete item"),
                     QStringLiteral("FXDeleteThread: no deletion for its kind"));
    return false;
}

bool FXDeleteThread::DeleteContact(const std::shared_ptr<FXContact>& contact) {
    if (contact->Kind() == FXContact::KindServer) {
        // Logged and returned as false, not thrown, so the items after it still get their turn.
        if (!mContactAccount) {
            AppServices::Log(QStringLiteral("Unable to delete server address book entry"),
                             QStringLiteral("FXDeleteThread.mContactAccount is nil"));
            return false;
        }
        FXAccountRequests(mContactAccount, mSession).DeleteServerAddressBookEntry(contact);
        return true;
    }
    // A contact without a parent folder has nothing to leave and counts as deleted.
    if (auto folder = std::dynamic_pointer_cast<FXFolder>(contact->Parent()))
        folder->Remove(contact);
    return true;
}

// The parent folder decides the way. For a fax in a server queue the request goes first, and the
// files and the list entry follow once it returned; a local folder does its own deletion; a fax
// without a parent only loses its files.
void FXDeleteThread::DeleteFax(const std::shared_ptr<FXFax>& fax) {
    const auto folder = std::dynamic_pointer_cast<FXFolder>(fax->Parent());
    // Marked as it goes, so that the preview treats it as gone; kept when it stays.
    SetMarked(fax, true);
    try {
        // Casting an empty folder gives null, so a fax without a parent skips the request. The
        // queue's own parent is the account to ask.
        if (dynamic_cast<FXIncomingQueue*>(folder.get()) || dynamic_cast<FXOutgoingQueue*>(folder.get()))
            FXAccountRequests(std::dynamic_pointer_cast<FXAccount>(folder->Parent()), mSession)
                .DeleteFax(fax);
        // A folder on disk writes its index before the files go: a fax listed after a crash
        // always has its pages.
        if (auto local = std::dynamic_pointer_cast<FXLocalFaxFolder>(folder)) {
            local->Delete(fax);
            return;
        }
    } catch (...) {
        // The fax is still there after a failed request or folder deletion, so the mark is taken
        // back before the exception goes on.
        SetMarked(fax, false);
        throw;
    }
    // A failed server request does not get this far, so the files of a fax still in its queue are
    // kept.
    fax->DeleteFiles();
    if (folder)
        folder->Remove(fax);
}

void FXDeleteThread::StopProgress() {
    mMonitor->SetProgressAnimated(false);
    mMonitor->SetProgressMessage(QString());
}
