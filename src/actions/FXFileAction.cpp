/*
 * Files the faxes selected in the incoming queue into a user folder, with the work done on a
 * worker. Event_Perform collects the account and faxes, then shows a sheet: a choice among the
 * user folders when there are some, or a name for a first one when there are none. Both sheets end
 * in FileInto, which starts an FXFileThread; in the second case NewFolder makes and registers the
 * folder before that.
 */
#include "FXFileAction.h"

#include "FXBrowserTarget.h"
#include "FXFileThread.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/fax/FXUserFoldersFile.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/dialogs/FXFileNewFolderWindow.h"
#include "ui/dialogs/FXFileWindow.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// A first user folder for the name typed in the new-folder sheet, made and listed; none when
// the name is taken, which the user is told.
std::shared_ptr<FXLocalIncomingFolder> NewFolder(FXUserFolderRegistry& registry, const QString& typed,
                                                 FXWindow* window) {
    // The naming rule keeps the directory one step inside "User Faxes", whatever was typed.
    const QString directory = FXUserFoldersFile::DefaultFolderFor(registry.UserFaxesFolder(), typed);
    // Taken from the directory and not from the typed text, so the folder's name matches its
    // directory on disk even where the naming rule changed what was typed.
    const QString name = QFileInfo(directory).fileName();
    if (QFileInfo::exists(directory)) {
        // Filing into it would mix the faxes into whatever the directory holds.
        FXQuestion caution;
        caution.icon = FXQuestion::Icon::Caution;
        caution.message = AppServices::LocalizedString(QStringLiteral("FileNewFolderExists"), {name});
        caution.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        FXSessionPrompts::AskWithin(caution, window, [](FXQuestion::Answer) {});
        // The null folder tells FileInto to start nothing.
        return {};
    }
    // The directory comes before the registry entry: if making it throws, no folder without a
    // directory gets listed.
    FolderItemExtensions::CreatePrivateFolder(directory);
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetName(name);
    folder->SetFolder(directory);
    registry.AppendUserFolder(folder);
    return folder;
}

} // namespace

void FXFileAction::Event_Perform() {
    try {
        FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        if (!browser)
            return;
        const std::shared_ptr<FXAccount> account = browser->SelectedAccount();
        QList<std::shared_ptr<FXIncomingFax>> faxes;
        // For any other folder the list stays empty, and the test below ends the command.
        if (dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get()))
            faxes = FaxesIn<FXIncomingFax>(browser->GetSelectedItems(), "incoming");
        if (!account || faxes.isEmpty())
            return;
        FXUserFolderRegistry& registry = mSession.UserFolders();
        if (!registry.UserFolders().isEmpty()) {
            auto* sheet = new FXFileWindow(registry.UserFolders());
            sheet->EndWithSession(account);
            // The account and faxes are captured now, so what gets filed is the selection at the
            // time of the command, even if the user selects something else before the sheet ends.
            ShowSheet(sheet, [this, account, faxes, sheet = QPointer<FXFileWindow>(sheet)] {
                FileInto(account, faxes, sheet->Folder());
            });
            return;
        }
        // Without a "User Faxes" folder the directory would land at the root.
        if (registry.UserFaxesFolder().isEmpty())
            throw NilObjectException(QStringLiteral("No user faxes folder to make a user folder in"));
        auto* sheet = new FXFileNewFolderWindow;
        sheet->EndWithSession(account);
        ShowSheet(sheet, [this, account, faxes, sheet = QPointer<FXFileNewFolderWindow>(sheet)] {
            FileInto(account, faxes, NewFolder(mSession.UserFolders(), sheet->FolderName(), TargetWindow()));
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Common end of both sheets. The folder is null when NewFolder refused a taken name, and the
// window may have gone while the sheet was up; either way no worker starts.
void FXFileAction::FileInto(const std::shared_ptr<FXAccount>& account,
                            const QList<std::shared_ptr<FXIncomingFax>>& faxes,
                            const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    FXWindow* window = TargetWindow();
    if (!folder || !window)
        return;
    auto thread = std::make_shared<FXFileThread>(account, faxes, folder, window, mSession);
    // The lambda shares ownership of the thread object, which keeps it alive while Run works after
    // this method has returned. The second function hands the worker's outcome to Raise.
    StartWorker([thread] { thread->Run(); },
                [](const std::exception_ptr& failure) { FXWorker::Raise(failure); });
}

// Narrower than the test for hiding: in a local incoming folder the command is visible but
// disabled.
bool FXFileAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    return browser && dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get()) &&
           !browser->SelectedItems().isEmpty();
}

bool FXFileAction::Event_ShouldHide() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return true;
    // A null folder fails both casts below, so the command is hidden when no folder is selected.
    const FXObject* folder = browser->SelectedFolder().get();
    return !dynamic_cast<const FXIncomingQueue*>(folder) &&
           !dynamic_cast<const FXLocalIncomingFolder*>(folder);
}
