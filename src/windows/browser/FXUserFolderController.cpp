/*
 * Fills the rows of a fax list and decides which of them a filter lets through. The base class
 * supplies the typed access to each object and the cell formatting; the code here maps column
 * numbers to fax properties. Display and filtering both read the fax itself, so neither depends on
 * the other's output.
 */
#include "FXUserFolderController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "platform/PlatformExceptions.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"

#include <QStringList>

namespace {

// Zero-based positions, shared by the switch in CellData. Moving a column also means reordering
// ColumnHeadings and the literal cases 0, 1 and 5.
constexpr int kSubjectColumn = 2;
constexpr int kDateColumn = 3;
constexpr int kPagesColumn = 4;

} // namespace

FXUserFolderController::FXUserFolderController(const FXSessionContext& session)
    : FXFolderController(QStringLiteral("UserFolder"), session) {
    // In this body virtual calls already reach this class's overrides; during the base constructor
    // they would not.
    LoadSortSettings();
    FilterField = Sender;
    FilterCondition = StartsWith;
}

int FXUserFolderController::DateColumn() const {
    return kDateColumn;
}

int FXUserFolderController::NumberColumn() const {
    return kPagesColumn;
}

QString FXUserFolderController::ColumnHeadings() {
    return Headings({"BrowserSenderColumn", "BrowserRecipientColumn", "BrowserSubjectColumn",
                     "BrowserDateColumn", "BrowserPagesColumn", "BrowserStatusColumn"});
}

void FXUserFolderController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    ItemCellData<FXIncomingFax>(object, column, text, tag, [&](const FXIncomingFax& fax) {
        switch (column) {
        case 0:
            // The placeholder exists in the cell alone: Filter is handed the fax, whose sender
            // stays empty.
            text = fax.Sender().isEmpty() ? AppServices::LocalizedString(QStringLiteral("Unknown"))
                                          : fax.Sender();
            break;
        case 1:
            RecipientsCell(fax, text);
            break;
        case kSubjectColumn:
            SubjectCell(fax, fax.Subject(), text, tag);
            break;
        case kDateColumn:
            DateCell(fax.DateTime(), text, tag);
            break;
        case kPagesColumn:
            NumberCell(fax.PageCount(), text, tag);
            break;
        case 5:
            StatusCell(fax.Status(), StatusText, text, tag);
            break;
        default:
            break;
        }
    });
}

bool FXUserFolderController::Filter(FXObject* object) {
    // Passing the same StatusText as the status cell keeps both on one wording.
    return FilterItems<FXIncomingFax>(
        object, [this](const FXIncomingFax& fax) { return FilterReceivedFax(fax, StatusText); });
}
