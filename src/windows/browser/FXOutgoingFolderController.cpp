#include "FXOutgoingFolderController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXLocalOutgoingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"

#include <QPixmap>
#include <QStringList>

namespace {

constexpr int kSubjectColumn = 2;
constexpr int kDateColumn = 4;

QString FirstRecipientValue(const FXFax& fax, const QString& key) {
    return fax.RecipientCount() > 0 ? fax.Recipient(0)->Value(key).toString() : QString();
}

} // namespace

FXOutgoingFolderController::FXOutgoingFolderController(const std::shared_ptr<FXLocalOutgoingFolder>& folder,
                                                       const QString& prefix, const QString& className,
                                                       const FXSessionContext& session)
    : FXFolderController(prefix, session), mClassName(className) {
    SetModel(folder);
    LoadSortSettings();
    FilterField = RecipientName;
    FilterCondition = StartsWith;
}

int FXOutgoingFolderController::DateColumn() const {
    return kDateColumn;
}

QString FXOutgoingFolderController::ColumnHeadings() {
    return Headings({"BrowserRecipientColumn", "BrowserFaxNumberColumn", "BrowserSubjectColumn",
                     "BrowserSenderColumn", "BrowserDateColumn"});
}

void FXOutgoingFolderController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    ItemCellData<FXOutgoingFax>(object, column, text, tag, [&](const FXOutgoingFax& fax) {
        switch (column) {
        case 0:
            RecipientsCell(fax, text);
            break;
        case 1:
            text = FirstRecipientValue(fax, QStringLiteral("FaxNumber"));
            break;
        case kSubjectColumn:
            SubjectCell(fax, fax.Subject(), text, tag);
            break;
        case 3:
            text = fax.Sender();
            break;
        case kDateColumn:
            DateCell(fax.DateTime(), text, tag);
            break;
        default:
            break;
        }
    });
}

bool FXOutgoingFolderController::Filter(FXObject* object) {
    return FilterItems<FXOutgoingFax>(object, [this](const FXOutgoingFax& fax) {
        switch (FilterField) {
        case RecipientName:
            return FilterStringField(FirstRecipientValue(fax, QStringLiteral("FullName")));
        case FaxNumber:
            return FilterStringField(FirstRecipientValue(fax, QStringLiteral("FaxNumber")));
        case Subject:
            return FilterStringField(fax.Subject());
        case Sender:
            return FilterStringField(fax.Sender());
        case Date:
            return FilterDateField(fax.DateTime());
        default:
            return false;
        }
    });
}

QIcon FXOutgoingFolderController::ObjectIcon(FXObject* object) {
    try {
        const auto& fax = dynamic_cast<const FXOutgoingFax&>(*object);
        return QIcon(QPixmap::fromImage(fax.AttachmentCount() > 0 ? AttachmentIcon() : Blank16Icon()));
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("ObjectIcon"));
    }
}
