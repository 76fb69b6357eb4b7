#include "FXOutgoingQueueController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "ui/listkit/FXListBox.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QColor kConfidential(0x80, 0x80, 0x80);

// A recipient or subject that the server hides from other users reads "Private".
bool IsPrivate(const QString& text) {
    return text.compare(QLatin1String("Private"), Qt::CaseInsensitive) == 0;
}

QString PrivateText() {
    return AppServices::LocalizedString(QStringLiteral("Private"));
}

// The first recipient's name as the filter tests it: empty without recipients.
QString RecipientValue(const FXOutgoingFax& fax) {
    const QString name = FXFolderController::FirstRecipientName(fax);
    return IsPrivate(name) ? PrivateText() : name;
}

QString SubjectValue(const FXOutgoingFax& fax) {
    return IsPrivate(fax.Subject()) ? PrivateText() : fax.Subject();
}

const FXOutgoingFax& OutgoingFax(const FXObject* object) {
    const auto* fax = dynamic_cast<const FXOutgoingFax*>(object);
    if (!fax)
        throw IllegalCastException(QStringLiteral("The outgoing queue lists only outgoing faxes"));
    return *fax;
}

} // namespace

FXOutgoingQueueController::FXOutgoingQueueController(const FXSessionContext& session)
    : FXFolderController(QStringLiteral("OutgoingQueue"), session) {
    LoadSortSettings();
    FilterField = RecipientField;
    FilterCondition = StartsWith;
}

QString FXOutgoingQueueController::ColumnHeadings() {
    return Headings({"BrowserPositionColumn", "BrowserRecipientColumn", "BrowserSubjectColumn",
                     "BrowserSenderColumn", "BrowserDateColumn", "BrowserStatusColumn"});
}

void FXOutgoingQueueController::CellData(FXObject* object, int column, QString& text, QVariant& tag) {
    ItemCellData<FXOutgoingFax>(object, column, text, tag, [&](const FXOutgoingFax& fax) {
        switch (column) {
        case Position:
            NumberCell(fax.Position(), text, tag);
            break;
        case Recipient:
            RecipientsCell(fax, text);
            if (fax.RecipientCount() > 0 && IsPrivate(FirstRecipientName(fax)))
                text = PrivateText();
            break;
        case Subject:
            SubjectCell(fax, SubjectValue(fax), text, tag);
            break;
        case Sender:
            text = fax.Sender();
            break;
        case Date:
            DateCell(fax.DateTime(), text, tag);
            // A held fax says so instead of its date, and still sorts by it.
            if (fax.DateTime().isValid() && fax.Releaseable())
                text = AppServices::LocalizedString(QStringLiteral("BrowserSuspendedState"));
            break;
        case Status:
            StatusCell(fax.Status(), StatusText, text, tag);
            break;
        default:
            break;
        }
    });
}

bool FXOutgoingQueueController::CellTextPaint(QPainter& g, const QRect& /*cell*/, int row, int column) {
    try {
        const auto fax = std::dynamic_pointer_cast<FXOutgoingFax>(ViewObjectAt(row));
        if (!fax)
            return false;
        if (fax->Confidential())
            g.setPen(kConfidential);
        if (column == Sender) {
            const QString user = OwnerUserName();
            if (!user.isEmpty() && View()->Cell(row, column).compare(user, Qt::CaseInsensitive) == 0) {
                QFont font = g.font();
                font.setBold(true);
                g.setFont(font);
            }
        } else if (column == Status) {
            const QColor colour = StatusColour(View()->CellTag(row, column).toString());
            if (colour.isValid()) {
                // Blue on a blue highlight would not read.
                const bool onBlue = colour == QColor(0x00, 0x00, 0xFF) && View()->Selected(row) &&
                                    View()->palette().color(QPalette::Highlight).blue() == 255;
                g.setPen(onBlue ? QColor(0xFF, 0xFF, 0xFF) : colour);
            }
        }
        return false;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingQueueController.CellTextPaint"),
                                       {QString::number(row), QString::number(column)});
    }
}

bool FXOutgoingQueueController::Filter(FXObject* object) {
    return FilterItems<FXOutgoingFax>(object, [this](const FXOutgoingFax& fax) {
        switch (FilterField) {
        case PositionField:
            return FilterIntegerField(fax.Position());
        case RecipientField:
            return FilterStringField(RecipientValue(fax));
        case SubjectField:
            return FilterStringField(SubjectValue(fax));
        case SenderField:
            return FilterStringField(fax.Sender());
        case DateField:
            return FilterDateField(fax.DateTime());
        case StatusField:
            return FilterStringField(StatusText(fax.Status()));
        default:
            return false;
        }
    });
}

QIcon FXOutgoingQueueController::ObjectIcon(FXObject* object) {
    try {
        // One icon each for all rows; a picture that could not be read is tried again.
        QIcon& icon = OutgoingFax(object).SendMode() == 2 ? mEmailIcon : mBlankIcon;
        if (icon.isNull()) {
            const QImage picture = &icon == &mEmailIcon ? EmailIcon() : Blank16Icon();
            if (!picture.isNull())
                icon = QIcon(QPixmap::fromImage(picture));
        }
        return icon;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
