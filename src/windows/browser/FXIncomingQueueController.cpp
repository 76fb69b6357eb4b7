#include "FXIncomingQueueController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXFolder.h"
#include "model/fax/FXIncomingFax.h"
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
    ItemCellData<FXIncomingFax>(object, column, text, tag, [&](const FXIncomingFax& fax) {
        switch (column) {
        case Sender:
            text = OrUnknown(fax.Sender());
            break;
        case Recipient:
            RecipientsCell(fax, text);
            break;
        case Subject:
            SubjectCell(fax, fax.Subject(), text, tag);
            break;
        case Date:
            DateCell(fax.DateTime(), text, tag);
            break;
        case Pages:
            NumberCell(fax.PageCount(), text, tag);
            break;
        case Status:
            StatusCell(fax.Status(), StatusCellText, text, tag);
            break;
        case FaxNumber:
            text = OrUnknown(fax.SenderNumber());
            break;
        default:
            break;
        }
    });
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
    return FilterItems<FXIncomingFax>(
        object, [this](const FXIncomingFax& fax) { return FilterReceivedFax(fax, StatusCellText); });
}

void FXIncomingQueueController::Drag(FXDrag& drag) {
    try {
        int count = 0;
        for (int row = 0; row < View()->RowCount(); ++row) {
            if (View()->Selected(row))
                drag.SetItem(QStringLiteral("Item%1").arg(++count), QVariant::fromValue(ViewObjectAt(row)));
        }
        drag.SetItem(QStringLiteral("ItemCount"), count);
        const FXFolder* queue = Folder();
        drag.SetItem(QStringLiteral("Account"), QVariant::fromValue(queue ? queue->Parent() : nullptr));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
