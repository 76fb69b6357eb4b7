#include "FXComposerWindow.h"

#include "base/ExceptionExtensions.h"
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

void FXComposerWindow::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) {
    mLists->AppendRecipient(item, position);
}
