#pragma once

#include <QList>
#include <QString>

#include <memory>

class FXAccount;
class FXAddressBookItem;
class FXObject;
class FXOutgoingFax;

// What the actions read and call of a composer. The composer implements it.
class FXComposerTarget {
public:
    virtual std::shared_ptr<FXAccount> Account() const = 0;
    // Brings the composer to the front.
    virtual void Show() = 0;
    virtual std::shared_ptr<FXOutgoingFax> OutgoingFax() const = 0;
    // The address book entries selected in the composer's contact list.
    virtual QList<std::shared_ptr<FXObject>> SelectedContacts() const = 0;
    virtual void LoadSelectedPage() = 0;

    // Whether the form holds a fax that can go: recipients for its mode, pages or a cover page.
    virtual bool Sendable() const = 0;
    // The form written into the fax, the annotations of the page in view saved with it.
    virtual std::shared_ptr<FXOutgoingFax> MakeOutgoingFax() = 0;
    // Keeps the fax among the pending faxes; false when it has no account to go from.
    virtual bool SaveToPendingFaxes() = 0;
    // While its fax is being sent the composer takes no edits and cannot close.
    virtual bool Sending() const = 0;
    virtual void SetSending(bool sending) = 0;
    virtual void SendFaxComplete() = 0;
    // Makes the file an attachment of the fax; a document not yet in fax form is rendered first.
    virtual void Attach(const QString& file) = 0;
    // A recipient row for the item, taken from the contacts list when it shows there; position
    // -1 looks the item up.
    virtual void AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) = 0;

protected:
    ~FXComposerTarget() = default;
};
