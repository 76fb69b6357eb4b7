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

FXLocalOutgoingFolder& FXOutgoingFolderController::Folder() const {
    auto* folder = dynamic_cast<FXLocalOutgoingFolder*>(Model());
    if (!folder)
        throw NilObjectException(QStringLiteral("The list has no outgoing fax folder"));
    return *folder;
}

int FXOutgoingFolderController::DateColumn() const {
    return kDateColumn;
}

QString FXOutgoingFolderController::ColumnHeadings() {
    return Headings({"BrowserRecipientColumn", "BrowserFaxNumberColumn", "BrowserSubjectColumn",
                     "BrowserSenderColumn", "BrowserDateColumn"});
}

void FXOutgoingFolderController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    try {
        text.clear();
        tag.clear();
        auto& fax = dynamic_cast<FXOutgoingFax&>(*object);
        switch (column) {
        case 0:
            text = fax.RecipientCount() > 0 ? fax.RecipientNames()
                                            : AppServices::LocalizedString(QStringLiteral("NoRecipient"));
            break;
        case 1:
            text = FirstRecipientValue(fax, QStringLiteral("FaxNumber"));
            break;
        case kSubjectColumn:
            text = fax.Subject().isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject"))
                                           : fax.Subject();
            tag = QVariant::fromValue(fax.shared_from_this());
            break;
        case 3:
            text = fax.Sender();
            break;
        case kDateColumn:
            text = DateText(fax.DateTime());
            tag = DateTag(fax.DateTime());
            break;
        default:
            break;
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("CellData"));
    }
}

bool FXOutgoingFolderController::Filter(FXObject* object) {
    try {
        const auto* fax = dynamic_cast<const FXOutgoingFax*>(object);
        if (!fax || !FilterIsEnabled())
            return false;
        switch (FilterField) {
        case RecipientName:
            return FilterStringField(FirstRecipientValue(*fax, QStringLiteral("FullName")));
        case FaxNumber:
            return FilterStringField(FirstRecipientValue(*fax, QStringLiteral("FaxNumber")));
        case Subject:
            return FilterStringField(fax->Subject());
        case Sender:
            return FilterStringField(fax->Sender());
        case Date:
            return FilterDateField(fax->DateTime());
        default:
            return false;
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Filter"));
    }
}

QIcon FXOutgoingFolderController::ObjectIcon(FXObject* object) {
    try {
        const auto& fax = dynamic_cast<const FXOutgoingFax&>(*object);
        return QIcon(QPixmap::fromImage(fax.AttachmentCount() > 0 ? AttachmentIcon() : Blank16Icon()));
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("ObjectIcon"));
    }
}
