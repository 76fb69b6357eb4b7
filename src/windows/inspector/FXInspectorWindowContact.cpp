#include "FXInspectorWindow.h"

#include "model/addressbook/FXContact.h"

bool FXInspectorWindow::SetContact(const std::shared_ptr<FXAccount>& account,
                                   const std::shared_ptr<FXContact>& contact) {
    mContactAccount = account;
    mContact = contact;
    mCountry = contact->Value(QStringLiteral("Country")).toString();
    ShowPanel(kContactPanel);
    return true;
}

bool FXInspectorWindow::ApplyContactChanges() {
    return true;
}

void FXInspectorWindow::ConnectContactHandlers() {}
