#pragma once

#include <QList>

#include <memory>

class FXAccount;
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

protected:
    ~FXComposerTarget() = default;
};
