#include "FXComposerAttachmentsController.h"
#include "FXComposerWindow.h"

#include "actions/FXAction.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXStationeryFile.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/pageview/FXPicturePane.h"

#include <QPointer>

namespace {

QString StationeryFilter() {
    return AppServices::LocalizedString(QStringLiteral("FileTypeStationery")) + QStringLiteral(" (*.nvc)");
}

// A failure the user must hear of: its message, explanation and one button, within the window.
void ShowFailure(FXWindow* window, const QString& key) {
    FXQuestion failure;
    failure.icon = FXQuestion::Icon::Caution;
    failure.message = AppServices::LocalizedString(key);
    failure.explanation = AppServices::LocalizedString(key + QStringLiteral("Message"));
    failure.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    FXSessionPrompts::AskWithin(failure, window, {});
}

} // namespace

bool FXComposerWindow::RefusedWhileRendering() {
    // A stationery written now would lack the documents still turning into pages.
    if (!mAttachments->Rendering())
        return false;
    ShowFailure(this, QStringLiteral("SaveAsWhileRendering"));
    return true;
}

bool FXComposerWindow::_MenuDuplicate_Action() {
    try {
        if (mDuplicateAction)
            mDuplicateAction->Run();
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::_MenuSave_Action() {
    try {
        // A Save waiting for the renders, the close's too, saves all the same once they end;
        // a close taken back leaves this one waiting.
        mSaveChosen = mAttachments->Rendering();
        if (!mSaveOnceRendered)
            SaveThen(AfterSave::Stay);
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::_MenuSaveAs_Action() {
    try {
        if (!mForm->Form().account) {
            ShowFailure(this, QStringLiteral("SaveNoAccountDefined"));
            return true;
        }
        if (RefusedWhileRendering())
            return true;
        QString suggested = FXStationeryFile::SuggestedName(windowTitle().remove(QStringLiteral("[*]")));
        if (suggested.isEmpty())
            suggested = AppServices::LocalizedString(QStringLiteral("Untitled")) + QStringLiteral(".nvc");
        const QPointer<FXComposerWindow> window(this);
        mSaveDialog(this, StationeryFilter(), suggested, [window](const QString& file) {
            // A cancel, or a dialog gone with its window, writes nothing and leaves the fax as
            // it was.
            if (file.isEmpty() || !window || window->Closed())
                return;
            FXWindow::Guard([&] {
                try {
                    // A document attached while the dialog was up is still turning into pages.
                    if (window->RefusedWhileRendering())
                        return;
                    window->ApplyChanges();
                    switch (FXStationeryFile::Write(*window->mOutgoingFax, file)) {
                    case FXStationeryFile::WriteResult::Saved:
                        break;
                    case FXStationeryFile::WriteResult::CantFormat:
                        ShowFailure(window, QStringLiteral("SaveCantFormatFax"));
                        break;
                    case FXStationeryFile::WriteResult::CantOpen:
                        ShowFailure(window, QStringLiteral("SaveCantOpenFile"));
                        break;
                    }
                } catch (...) {
                    ExceptionExtensions::Cascade();
                }
            });
        });
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::_MenuSend_Action() {
    try {
        if (mSendAction)
            mSendAction->Run();
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::_MenuUndo_Action() {
    mWidgets.ViewPane->PerformUndo();
    return true;
}

bool FXComposerWindow::KeepInPendingFaxes() {
    try {
        mAttachments->KeepUnrendered();
        return SaveToPendingFaxes();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::SaveToPendingFaxes() {
    try {
        const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
        // An unchanged fax that was never stored is stored all the same, so that a send that
        // cannot reach the server does not lose it; a stored one too when a Send applied the
        // form to it, so that it goes as it is stored.
        const bool listed = pending && pending->IndexOf(mOutgoingFax.get()) >= 0;
        if (!DocumentModified() && (listed ? !AppliedSinceSaved() : !mForm->Form().account))
            return true;
        if (!mForm->Form().account) {
            ShowFailure(this, QStringLiteral("SaveNoAccountDefined"));
            return false;
        }
        ApplyChanges();
        if (!pending)
            throw NilObjectException(QStringLiteral("No pending faxes folder to keep the fax in"));
        if (!listed)
            pending->Append(mOutgoingFax);
        try {
            pending->Save();
        } catch (...) {
            // The folder's list stays what its index on disk says.
            if (!listed)
                pending->Remove(mOutgoingFax);
            throw;
        }
        mStoredLine = pending->LineOnDisk(mOutgoingFax.get());
        // The saved index no longer names them.
        mAttachments->Saved();
        SetDocumentModified(false);
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
