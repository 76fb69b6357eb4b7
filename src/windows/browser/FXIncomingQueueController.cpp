#include "FXIncomingQueueController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/PlatformExceptions.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"

#include <QPainter>

namespace {

const QColor kUnviewed(0x00, 0xB2, 0x00);

QString OrUnknown(const QString& text) {
    return text.isEmpty() ? AppServices::LocalizedString(QStringLiteral("Unknown")) : text;
}

} // namespace

FXIncomingQueueController::FXIncomingQueueController(const FXSessionContext& session)
    : FXFolderController(QStringLiteral("IncomingQueue"), session) {
    LoadSortSettings();
    FilterField = SenderField;
    FilterCondition = StartsWith;
}

QString FXIncomingQueueController::StatusCellText(const QString& word) {
    if (word.compare(QLatin1String("Printed"), Qt::CaseInsensitive) == 0)
        return AppServices::LocalizedString(QStringLiteral("StatusPrinted"));
    return StatusText(word);
}

QString FXIncomingQueueController::ColumnHeadings() {
    return Headings({"BrowserSenderColumn", "BrowserRecipientColumn", "BrowserSubjectColumn",
                     "BrowserDateColumn", "BrowserPagesColumn", "BrowserStatusColumn",
                     "BrowserFaxNumberColumn"});
}

void FXIncomingQueueController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    try {
        text.clear();
        tag.clear();
        if (!object)
            return;
        const auto* fax = dynamic_cast<const FXIncomingFax*>(object);
        if (!fax)
            throw IllegalCastException(QStringLiteral("The incoming queue lists only incoming faxes"));
        switch (column) {
        case Sender:
            text = OrUnknown(fax->Sender());
            break;
        case Recipient:
            text = fax->RecipientCount() == 0 ? AppServices::LocalizedString(QStringLiteral("NoRecipient"))
                                              : fax->RecipientNames();
            break;
        case Subject:
            text = fax->Subject().isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject"))
                                            : fax->Subject();
            tag = QVariant::fromValue(object->shared_from_this());
            break;
        case Date:
            if (fax->DateTime().isValid()) {
                text = DateText(fax->DateTime());
                tag = DateTag(fax->DateTime());
            }
            break;
        case Pages:
            text = QString::number(fax->PageCount());
            tag = fax->PageCount();
            break;
        case Status:
            text = StatusCellText(fax->Status());
            tag = fax->Status();
            break;
        case FaxNumber:
            text = OrUnknown(fax->SenderNumber());
            break;
        default:
            break;
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXIncomingQueueController.CellData"),
                                       {QString::number(column)});
    }
}

bool FXIncomingQueueController::CellTextPaint(QPainter& g, const QRect& /*cell*/, int row, int column) {
    try {
        const auto fax = std::dynamic_pointer_cast<FXIncomingFax>(ViewObjectAt(row));
        if (!fax)
            return false;
        if (!fax->Viewed())
            g.setPen(kUnviewed);
        if (column == Recipient) {
            const QString user = OwnerUserName();
            if (!user.isEmpty() && View()->Cell(row, column).compare(user, Qt::CaseInsensitive) == 0) {
                QFont font = g.font();
                font.setBold(true);
                g.setFont(font);
            }
        }
        return false;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXIncomingQueueController.CellTextPaint"),
                                       {QString::number(row), QString::number(column)});
    }
}

bool FXIncomingQueueController::Filter(FXObject* object) {
    try {
        const auto* fax = dynamic_cast<const FXIncomingFax*>(object);
        return fax && FilterReceivedFax(*fax, StatusCellText);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Filter"));
    }
}

void FXIncomingQueueController::Drag(FXDrag& drag) {
    try {
        int count = 0;
        for (int row = 0; row < View()->RowCount(); ++row) {
            if (View()->Selected(row))
                drag.SetItem(QStringLiteral("Item%1").arg(++count), QVariant::fromValue(ViewObjectAt(row)));
        }
        drag.SetItem(QStringLiteral("ItemCount"), count);
        const auto* queue = dynamic_cast<const FXObject*>(Model());
        drag.SetItem(QStringLiteral("Account"), QVariant::fromValue(queue ? queue->Parent() : nullptr));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
