/*
 * Holds the fax's recipients as rows, and in each contact or member row the way it gets the fax by
 * e-mail. The mode lives in the row's cell alone: the tag is its key, the text is that key in the
 * current language. AppendRecipient hands the mode of a new row to CellData through mNewMode,
 * while a refresh takes the mode back from the row. RecipientRow answers for other lists whether
 * an item is already a recipient, by the object itself or by SameRecipient.
 */
#include "FXRecipientsController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBookItem.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXFax.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"

#include <QHeaderView>
#include <QStringList>

#include <algorithm>

namespace {

// The fourth entry keeps the place of ModeColumn, which CellData fills itself; without it the
// e-mail address would slip from column 4 into 3.
const FXAddressBookRows& RecipientRows() {
    static const FXAddressBookRows rows{{"FullName"}, {"Company"}, {"FullFaxNumber"}, {""}, {"Email"}};
    return rows;
}

} // namespace

FXRecipientsController::FXRecipientsController()
    : FXComposerListController(RecipientRows(), QStringLiteral("ComposerRecipientColumnWidths")) {}

QString FXRecipientsController::ColumnHeadings() {
    return Headings({"ComposerRecipientsColumn", "ComposerCompanyColumn", "ComposerFaxNumberColumn",
                     "ComposerEmailAsColumn", "ComposerEmailColumn"});
}

void FXRecipientsController::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position,
                                             const QString& mode) {
    try {
        // ModeKey takes a key or a shown text and gives an empty key for an unknown one, which
        // becomes BCC here.
        const QString key = FXFax::ModeKey(mode);
        mNewMode = key.isEmpty() ? FXFax::ModeBCC : key;
        AddRow(item, position);
        // Cleared on both ways out, or the next contact added by another path would take over this
        // mode. In the handler it comes before Cascade, which does not return.
        mNewMode.clear();
    } catch (...) {
        mNewMode.clear();
        ExceptionExtensions::Cascade();
    }
}

int FXRecipientsController::RecipientRow(const FXObject* item) const {
    if (!View() || !item)
        return -1;
    // The object itself is looked up first. Only a contact goes on to the comparison below, so a
    // group is found by its own object alone.
    if (const int row = View()->Rows()->RowOf(item); row >= 0)
        return row;
    const auto* contact = dynamic_cast<const FXContact*>(item);
    if (!contact)
        return -1;
    for (int row = 0; row < View()->RowCount(); ++row) {
        // Member rows go with their group's row.
        if (View()->Rows()->RowIndent(row) > 0)
            continue;
        const auto* recipient = dynamic_cast<const FXContact*>(View()->Rows()->RowObject(row).get());
        if (recipient && SameRecipient(*contact, *recipient))
            return row;
    }
    return -1;
}

// The tests run from the strongest to the weakest. Equal, non-empty server IDs of two server
// contacts settle it, even after a change of name. Otherwise the names must agree, and then the
// recipient's number decides alone: with the same name and e-mail address but 100 against 200, the
// two differ. The address counts, in any case of letters, only for a recipient without a number.
bool FXRecipientsController::SameRecipient(const FXContact& listed, const FXContact& recipient) {
    const QString id = listed.Value(QStringLiteral("UniqueServerID")).toString();
    if (listed.Kind() == FXContact::KindServer && recipient.Kind() == FXContact::KindServer &&
        !id.isEmpty() && id == recipient.Value(QStringLiteral("UniqueServerID")).toString())
        return true;
    if (listed.Operator_Compare(&recipient) != 0)
        return false;
    const QString number = recipient.FullFaxNumber();
    if (!number.isEmpty())
        return listed.FullFaxNumber() == number;
    const QString email = recipient.Value(QStringLiteral("Email")).toString();
    return !email.isEmpty() &&
           listed.Value(QStringLiteral("Email")).toString().compare(email, Qt::CaseInsensitive) == 0;
}

QString FXRecipientsController::Mode(int row) const {
    // Without a view, or for a row out of range, the mode is empty, as it is for a group's row,
    // whose tag is cleared.
    return View() && row >= 0 && row < View()->RowCount() ? View()->CellTag(row, ModeColumn).toString()
                                                          : QString();
}

bool FXRecipientsController::SetMode(int row, const QString& mode) {
    try {
        const QString key = FXFax::ModeKey(mode);
        // False also for a mode that the row already has, so a true return means that there is
        // something new to save.
        if (key.isEmpty() || !dynamic_cast<const FXContact*>(ObjectAtRow(row).get()) || Mode(row) == key)
            return false;
        ShowMode(row, key);
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Sets text and tag together, as Mode reads the tag and the user reads the text. The view must
// exist.
void FXRecipientsController::ShowMode(int row, const QString& key) {
    View()->SetCell(row, ModeColumn, AppServices::LocalizedString(key));
    View()->SetCellTag(row, ModeColumn, key);
}

void FXRecipientsController::Localize() {
    try {
        FXComposerListController::Localize();
        // The key in the tag outlives the change of language, so the text can be made from it
        // again.
        for (int row = 0; row < View()->RowCount(); ++row) {
            if (const QString key = Mode(row); !key.isEmpty())
                ShowMode(row, key);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// A refresh gives a row's mode back as the row holds it, so that an edit of the contact or a
// change of language never resets how it is e-mailed.
void FXRecipientsController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    try {
        if (column != ModeColumn) {
            Rows().CellData(object, column, text, tag);
            return;
        }
        // An object that is neither contact nor group leaves text and tag as they came in.
        const bool contact = dynamic_cast<const FXContact*>(object);
        if (!contact && !dynamic_cast<const FXContactGroup*>(object))
            return;
        const int row = RowForObject(object);
        // A valid tag marks a row that has its mode already; text and tag go back unchanged. Only
        // a contact without one gets the mode being added, or BCC.
        if (row >= 0 && View()->CellTag(row, ModeColumn).isValid()) {
            text = View()->Cell(row, ModeColumn);
            tag = View()->CellTag(row, ModeColumn);
        } else if (contact) {
            const QString key = mNewMode.isEmpty() ? FXFax::ModeBCC : mNewMode;
            text = AppServices::LocalizedString(key);
            tag = key;
        } else {
            text.clear();
            tag.clear();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXRecipientsController::ExpandRow(int row) {
    try {
        // Null for a contact's row, which has nothing to open.
        const auto group = std::dynamic_pointer_cast<FXContactGroup>(ObjectAtRow(row));
        if (!group || !View())
            return;
        // Each member gets the fax as the group does; the row only shows it.
        for (int child : Rows().AppendMembers(*View(), group))
            ShowMode(child, FXFax::ModeTo);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// A value stored before the e-mail mode column existed has four widths: the mode column gets
// 45, or what its heading needs, and the fourth width goes on to the e-mail column.
QString FXRecipientsController::ShownWidths(const QString& stored) const {
    QStringList widths = stored.split(QLatin1Char(','));
    // With a heading that needs 52, "120,80,90,60" becomes "120,80,90,52,60"; with one that needs
    // 30 the new width is 45. Without a view, or before its columns exist, the heading counts as 0
    // and 45 is taken. A value with any other number of widths passes unchanged.
    if (widths.size() == 4) {
        const int heading =
            View() && View()->ColumnCount() > ModeColumn ? View()->header()->sectionSizeHint(ModeColumn) : 0;
        widths.insert(3, QString::number(std::max(45, heading)));
    }
    return widths.join(QLatin1Char(','));
}
