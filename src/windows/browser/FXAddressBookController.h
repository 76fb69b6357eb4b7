#pragma once

#include "FXFolderController.h"

#include <memory>

class FXAccount;
class FXAddressBook;
class FXContact;
class FXContactGroup;

// The main window's item list over the application's address book, as one account sees it:
// its groups (rows that open onto their members), its local and system contacts and the
// account's server contacts. Groups stay above contacts whichever way the list is sorted, and
// the local contacts dropped on a group become its members, saved at once.
class FXAddressBookController : public FXFolderController {
public:
    // Filter codes of the address book's filter row.
    enum Field { FaxNumberField = 3, NameField = 9, CompanyField = 10, CategoryField = 11 };

    // Any account, or none for a list without server contacts.
    FXAddressBookController(const std::shared_ptr<FXAccount>& account, const FXSessionContext& session);

    // The account whose server contacts the list shows.
    std::shared_ptr<FXAccount> Account() const { return mAccount; }
    void SetAccount(const std::shared_ptr<FXAccount>& account) { mAccount = account; }

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    int ColumnCount() override { return 4; }
    QString ColumnHeadings() override;
    bool CompareRows(int row1, int row2, int column, int& result) override;
    void Drag(FXDrag& drag) override;
    bool Draggable(int row) override;
    void Drop(const std::shared_ptr<FXDrag>& drag, int row) override;
    bool Droppable(int row) override;
    void ExpandRow(int row) override;
    bool Filter(FXObject* object) override;
    bool IsFolder(FXObject* object) override;
    std::shared_ptr<FXObject> ModelObjectAt(int index) override;
    QIcon ObjectIcon(FXObject* object) override;
    int RowCount() override;
    bool UpdateView(FXObject* source, const QString& hint) override;
    QString ClassName() const override { return QStringLiteral("FXAddressBookController"); }

private:
    FXAddressBook* Book() const;

    std::shared_ptr<FXAccount> mAccount;
};
