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

constexpr int kSubjectColumn = 2;
constexpr int kDateColumn = 3;
constexpr int kPagesColumn = 4;

} // namespace

FXUserFolderController::FXUserFolderController(const FXSessionContext& session)
    : FXFolderController(QStringLiteral("UserFolder"), session) {
    LoadSortSettings();
    FilterField = Sender;
    FilterCondition = StartsWith;
}

FXLocalIncomingFolder& FXUserFolderController::Folder() const {
    auto* folder = dynamic_cast<FXLocalIncomingFolder*>(Model());
    if (!folder)
        throw NilObjectException(QStringLiteral("The list has no user folder"));
    return *folder;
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
    try {
        text.clear();
        tag.clear();
        auto& fax = dynamic_cast<FXIncomingFax&>(*object);
        switch (column) {
        case 0:
            text = fax.Sender().isEmpty() ? AppServices::LocalizedString(QStringLiteral("Unknown"))
                                          : fax.Sender();
            break;
        case 1:
            text = fax.RecipientCount() > 0 ? fax.RecipientNames()
                                            : AppServices::LocalizedString(QStringLiteral("NoRecipient"));
            break;
        case kSubjectColumn:
            text = fax.Subject().isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject"))
                                           : fax.Subject();
            tag = QVariant::fromValue(fax.shared_from_this());
            break;
        case kDateColumn:
            text = DateText(fax.DateTime());
            tag = DateTag(fax.DateTime());
            break;
        case kPagesColumn:
            text = QString::number(fax.PageCount());
            tag = fax.PageCount();
            break;
        case 5:
            text = StatusText(fax.Status());
            tag = fax.Status();
            break;
        default:
            break;
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXUserFolderController::Filter(FXObject* object) {
    try {
        const auto* fax = dynamic_cast<const FXIncomingFax*>(object);
        return fax && FilterReceivedFax(*fax, StatusText);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Filter"));
    }
}
