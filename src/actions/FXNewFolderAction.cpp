/*
 * Asks for a folder name in a save dialog, then checks it, creates the directory and lists it in
 * the session's registry, in that order. A refused name leaves both disk and registry as they
 * were. Paths are compared only after Cleaned, on both sides.
 */
#include "FXNewFolderAction.h"

#include "FXFileDialog.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXQuestion.h"
#include "rpc/FXSessionContext.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Gives one spelling per path, so that plain string comparison works: "/a/b/../c/" becomes "/a/c".
// This works on the text alone; symbolic links are not followed.
QString Cleaned(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void FXNewFolderAction::Event_Perform() {
    try {
        FXFileDialogRequest request;
        request.mode = FXFileDialogRequest::Mode::Save;
        request.title = AppServices::LocalizedString(QStringLiteral("NewFolderTitle"));
        request.actionCaption = AppServices::LocalizedString(QStringLiteral("NewFolderCreate"));
        request.cancelCaption = AppServices::LocalizedString(QStringLiteral("CancelButton"));
        request.suggestedName = AppServices::LocalizedString(QStringLiteral("Untitled"));
        request.startFolder = mSession.UserFolders().UserFaxesFolder();
        FXFileDialog::Show(request, TargetWindow(), Awaited<const QString&>([this](const QString& directory) {
                               // The dialog's answer needs its own handler, as Event_Perform may
                               // have returned by then.
                               try {
                                   if (!directory.isEmpty())
                                       MakeFolder(directory);
                               } catch (...) {
                                   ExceptionExtensions::Cascade();
                               }
                           }));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXNewFolderAction::MakeFolder(const QString& directory) {
    FXUserFolderRegistry& registry = mSession.UserFolders();
    const QString path = Cleaned(directory);
    const QString name = QFileInfo(directory).fileName();
    // exists() follows a symbolic link and is false for one whose target is gone, so the link
    // itself is asked about too. The loop below adds listed folders, which count as taken even
    // when their directory is no longer on disk.
    bool taken = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    for (const std::shared_ptr<FXLocalIncomingFolder>& folder : registry.UserFolders())
        taken = taken || Cleaned(folder->Folder()) == path;
    // The user folders list keeps only folders inside User Faxes: one outside would come back
    // empty, in User Faxes, at the next start.
    const bool outside = !FXFileConfinement::IsInside(path, registry.UserFaxesFolder());
    // When both hold, the message says that the name exists, since taken is tested first.
    if (taken || outside) {
        FXQuestion refusal;
        refusal.icon = FXQuestion::Icon::Caution;
        refusal.message = AppServices::LocalizedString(
            taken ? QStringLiteral("FileNewFolderExists") : QStringLiteral("FileNewFolderOutside"), {name});
        refusal.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        // The refusal has a single button, so there is no answer to act on.
        AskWithin(refusal, [](FXQuestion::Answer) {});
        return;
    }
    // Raises when the folder cannot be made: nothing is listed then.
    FolderItemExtensions::CreatePrivateFolder(path);
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    // As typed, dots and all.
    folder->SetName(name);
    folder->SetFolder(path);
    // Listed last, once the directory exists and the folder object has its name and path.
    registry.AppendUserFolder(folder);
}
