#pragma once

#include "FXComposerListController.h"

#include <memory>

class FXAddressBookItem;
class FXContact;

// The composer's recipients list: the contacts and groups the fax goes to, groups open onto
// their members, each contact with the way it gets the fax by e-mail. The composer adds and
// removes the rows; the list keeps them in step with the address book.
class FXRecipientsController : public FXComposerListController {
public:
    // The column of the e-mail modes.
    static constexpr int ModeColumn = 3;

    FXRecipientsController();

    // A row for a recipient at position (-1: the end). A contact gets mode, a mode key or its
    // shown text; BCC for an empty or unknown one.
    void AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position = -1,
                         const QString& mode = {});
    // The key of a row's e-mail mode: a contact row's own, To for a member row, empty for a group.
    QString Mode(int row) const;
    // Gives a contact row a mode, a key or its shown text; true when the row's mode changed.
    bool SetMode(int row, const QString& mode);
    // The headings and the modes' texts in the current language; the modes stay.
    void Localize() override;
    // The row of the recipient that the item stands for, -1 when none: the item itself, or a
    // contact that is the same recipient (a reload of a server's book brings new objects).
    int RecipientRow(const FXObject* item) const;
    // A listed contact stands for a recipient when it is the same entry of the server's book,
    // or when it has the same name and sends to the same place: the same full number, or for a
    // recipient by e-mail only the same address.
    static bool SameRecipient(const FXContact& listed, const FXContact& recipient);

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    QString ColumnHeadings() override;
    void ExpandRow(int row) override;
    // A recipient row is part of the fax: it stays, with its number, until the user removes it,
    // also when its contact leaves the book (a server's contacts do when the account goes offline).
    void ItemRemoved(FXObject* /*item*/) override {}
    QString ShownWidths(const QString& stored) const override;
    QString ClassName() const override { return QStringLiteral("FXRecipientsController"); }

private:
    void ShowMode(int row, const QString& key);

    // The mode of the row that AppendRecipient is adding.
    QString mNewMode;
};
