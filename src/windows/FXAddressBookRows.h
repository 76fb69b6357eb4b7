#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

class FXAccount;
class FXContact;
class FXContactGroup;
class FXListBox;
class FXListFilter;
class FXObject;

// What the lists over the address book share, so that the main window's list and the
// composer's contacts and recipients lists show and order the same rows alike: a contact's and
// a group's cells, the pictures of the contact kinds, groups above contacts whichever the sort
// direction, one member row per membership under an opened group, and the filter's tests.
class FXAddressBookRows {
public:
    struct Column {
        // The contact field the column shows, "FullFaxNumber" for the number to dial; empty for
        // a column that the list fills itself.
        const char* field;
        // The filter field code that tests the column; 0 for none.
        int filterField = 0;
    };

    FXAddressBookRows(std::initializer_list<Column> columns) : mColumns(columns) {}

    int ColumnCount() const { return int(mColumns.size()); }
    QString ContactText(const FXContact& contact, int column) const;
    // A contact's or a group's cell, its first one tagged with the item; any other object or a
    // column outside the list leaves text and tag as they are.
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) const;
    // Appends the opened group row's member rows, each tagged with its membership, and returns
    // them in the group's order.
    QList<int> AppendMembers(FXListBox& view, const std::shared_ptr<FXContactGroup>& group) const;
    // The contact's member rows under every opened group show its values anew.
    void UpdateMembers(FXListBox& view, const FXContact& contact) const;
    // True hides the item: a contact by the text of the column that the filter's field tests
    // (none hides nothing), a group by its name, or always while the filter tests another field.
    bool Hides(const FXListFilter& filter, const FXObject* object) const;

    static QIcon KindIcon(int kind);
    static QIcon ObjectIcon(const FXObject* object);
    static bool IsGroup(const FXObject* object);
    // The order of a group and a contact, groups first in either direction (the list reverses a
    // result for a descending sort); false for any other pair, which the cell texts order.
    static bool GroupsFirst(const FXObject* first, const FXObject* second, bool ascending, int& result);
    // A server contact that the account does not hold; with no account, every server contact.
    // Every account's server contacts announce themselves through the one book.
    static bool OfAnotherAccount(const FXObject* object, const FXAccount* account);

private:
    void FillMember(FXListBox& view, int row, const FXContact& member) const;

    std::vector<Column> mColumns;
};
