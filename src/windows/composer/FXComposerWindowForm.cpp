#include "FXComposerWindow.h"

#include "base/ExceptionExtensions.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

bool FXComposerWindow::Sendable() const {
    // A document still waiting or turning into pages would not go with the fax.
    return !mAttachments->Rendering() && mForm->WithControls(mAttachments->Attachments()).Sendable();
}

void FXComposerWindow::ApplyChanges() {
    try {
        // The marks of the page in view go with the fax.
        mAttachments->SaveAnnotations();
        mForm->WithControls(mAttachments->Attachments()).ApplyChanges(*mOutgoingFax, mSession.Now());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::AppliedSinceSaved() const {
    return !mStoredLine.isEmpty() && mOutgoingFax->Format() != mStoredLine;
}

void FXComposerWindow::PutBackUnsavedForm() {
    try {
        // Send and Save As apply the form to the stored fax, which any save of the folder then
        // writes, whether or not the window is marked changed.
        if (const auto pending = mSession.UserFolders().PendingFaxesFolder(); pending && AppliedSinceSaved())
            pending->Restore(mOutgoingFax, mStoredLine);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) {
    mLists->AppendRecipient(item, position);
}
