#pragma once

#include "FXInspectorPane.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class FXAccount;
class FXContact;
class FXContactFields;

// The contact panel: a contact of the local address book, or of a server's address book
// through the account handed with it, with its name, smart dialing, address and other values.
class FXInspectorContactPane : public FXInspectorPane {
public:
    // gone empties the window when a server contact turns out to be gone.
    FXInspectorContactPane(FXInspectorControls& controls, FXInspectorApply& apply, int panel,
                           std::function<void()> gone)
        : FXInspectorPane(controls, apply, panel), mGone(std::move(gone)) {}

    std::shared_ptr<FXContact> Contact() const { return mContact; }
    std::shared_ptr<FXAccount> ContactAccount() const { return mContactAccount; }
    // False when the contact cannot be shown.
    bool SetContact(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXContact>& contact);
    // A server contact's change goes to the server first and ends with its answer.
    bool ApplyContactChanges();
    void ConnectContactHandlers();

    void Clear() override { mContact.reset(); }
    bool Apply() override { return ApplyContactChanges(); }
    // A name, a fax number and, with smart dialing, a country code.
    bool CanApply() const override;
    void Localize() override;

private:
    // The pane's own steps: the fill from the contact as held, the editability of its controls,
    // a server contact read again, the end of a server change, and the edits kept in the contact
    // and the address book's file.
    void FillContact(bool editable);
    void SetContactEditable(bool editable);
    void ContactRefetched(const std::shared_ptr<FXContact>& contact, bool editable);
    void ServerContactApplied(const std::shared_ptr<FXAccount>& account,
                              const std::shared_ptr<FXContact>& contact,
                              const std::shared_ptr<FXContact>& copy, bool accepted,
                              std::exception_ptr failure);
    void StoreContact(const std::shared_ptr<FXContact>& contact, const std::shared_ptr<FXContact>& copy);
    // The name and smart dialing rules that the contact editors share, over the pane's controls.
    FXContactFields ContactFields() const;

    void ContactFullNameField_LostFocus();
    void ContactLastNameField_LostFocus();
    void InspectorContactSmartDialing_Action();
    void ContactCountryButton_Action();

    std::function<void()> mGone;
    std::shared_ptr<FXContact> mContact;
    std::shared_ptr<FXAccount> mContactAccount;
    QString mCountry;
};
