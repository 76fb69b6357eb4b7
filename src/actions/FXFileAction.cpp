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

// The user folder picked in the folder sheet; none when the user cancelled.
std::shared_ptr<FXLocalIncomingFolder> ChosenFolder(const FXUserFolderRegistry& registry,
                                                    const QPointer<FXWindow>& window) {
    // The sheet deletes itself once closed, from a later turn of the event loop.
    const QPointer<FXFileWindow> sheet = new FXFileWindow(registry.UserFolders());
    sheet->RunModalWithin(window);
    if (!sheet || sheet->Canceled() || !window)
        return {};
    return sheet->Folder();
}

// A first user folder, named in the new-folder sheet, made and listed; none when the user
// cancelled or the name is taken.
std::shared_ptr<FXLocalIncomingFolder> NewFolder(FXUserFolderRegistry& registry,
                                                 const QPointer<FXWindow>& window) {
    // Without a "User Faxes" folder the directory would land at the root.
    if (registry.UserFaxesFolder().isEmpty())
        throw NilObjectException(QStringLiteral("No user faxes folder to make a user folder in"));
    const QPointer<FXFileNewFolderWindow> sheet = new FXFileNewFolderWindow;
    sheet->RunModalWithin(window);
    if (!sheet || sheet->Canceled() || !window)
        return {};
    // The naming rule keeps the directory one step inside "User Faxes", whatever was typed.
    const QString directory =
        FXUserFoldersFile::DefaultFolderFor(registry.UserFaxesFolder(), sheet->FolderName());
    const QString name = QFileInfo(directory).fileName();
    if (QFileInfo::exists(directory)) {
        // Filing into it would mix the faxes into whatever the directory holds.
        FXQuestion caution;
        caution.icon = FXQuestion::Icon::Caution;
        caution.message = AppServices::LocalizedString(QStringLiteral("FileNewFolderExists"), {name});
        caution.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        FXSessionPrompts::Ask(caution, window);
        return {};
    }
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
        if (dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get()))
            faxes = FaxesIn<FXIncomingFax>(browser->GetSelectedItems(), "incoming");
        if (!account || faxes.isEmpty())
            return;
        QPointer<FXWindow> window = TargetWindow();
        FXUserFolderRegistry& registry = FXSessionContext::Current().UserFolders();
        const std::shared_ptr<FXLocalIncomingFolder> folder =
            registry.UserFolders().isEmpty() ? NewFolder(registry, window) : ChosenFolder(registry, window);
        if (!folder || !window)
            return;
        auto thread = std::make_shared<FXFileThread>(account, faxes, folder, window.data());
        StartWorker([thread] { thread->Run(); },
                    [](const std::exception_ptr& failure) { FXWorker::Raise(failure); });
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXFileAction.Perform"));
    }
}

bool FXFileAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    return browser && dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get()) &&
           !browser->SelectedItems().isEmpty();
}

bool FXFileAction::Event_ShouldHide() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return true;
    const FXObject* folder = browser->SelectedFolder().get();
    return !dynamic_cast<const FXIncomingQueue*>(folder) &&
           !dynamic_cast<const FXLocalIncomingFolder*>(folder);
}
