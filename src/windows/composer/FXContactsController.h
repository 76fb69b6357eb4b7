#pragma once

#include "FXComposerListController.h"
#include "ui/listkit/FXListFilter.h"

#include <QPointer>

#include <functional>
#include <memory>

class FXAccount;
class FXAddressBook;

// The composer's contacts list: the groups and contacts of the application's address book
// with the server contacts of the account the fax goes from, groups above contacts, narrowed
// by the composer's filter. Whatever is already a recipient stays out of it.
class FXContactsController : public FXComposerListController, public FXListFilter {
public:
    // Filter codes of the composer's filter field.
    enum Field { NameField = 1, CompanyField = 2, FaxNumberField = 3, EmailField = 4 };

    // account names the sending account whenever the list counts or fetches its items;
    // recipients is the list whose items this one leaves out.
    FXContactsController(std::function<std::shared_ptr<FXAccount>()> account, FXListBox* recipients);

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    QString ColumnHeadings() override;
    bool CompareRows(int row1, int row2, int column, int& result) override;
    bool Filter(FXObject* object) override;
    void LoadModel() override;
    std::shared_ptr<FXObject> ModelObjectAt(int index) override;
    int RowCount() override;
    void UnloadView() override;
    QString ClassName() const override { return QStringLiteral("FXContactsController"); }

    // Shown whatever the filter, unless it is already a recipient.
    void ItemAdded(FXObject* item) override;

private:
    FXAddressBook& Book() const;
    // A recipient's row stands for the object, also one of an earlier load of the book.
    bool IsRecipient(const FXObject* object) const;
    std::shared_ptr<FXAccount> Account() const { return mAccount ? mAccount() : nullptr; }

    std::function<std::shared_ptr<FXAccount>()> mAccount;
    QPointer<FXListBox> mRecipients;
};
