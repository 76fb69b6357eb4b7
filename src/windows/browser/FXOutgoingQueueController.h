#pragma once

#include "FXFolderController.h"

// An account's outgoing queue in the main window's item list: one row per fax in six columns
// (position, recipients, subject, sender, date, status), private recipients and subjects
// hidden, confidential faxes grey, failed, imaged and rejected faxes in their status colours,
// the user's own name bold and an e-mail picture on faxes sent by e-mail. The subject cell's
// tag holds the row's fax; the other tags hold their columns' sort keys.
class FXOutgoingQueueController : public FXFolderController {
public:
    enum Column { Position, Recipient, Subject, Sender, Date, Status };
    // The filter row's field codes.
    enum Field {
        RecipientField = 1,
        SenderField = 2,
        SubjectField = 4,
        DateField = 5,
        StatusField = 8,
        PositionField = 12,
    };

    // The stored sort; the filter starts as "recipient starts with" and no value.
    explicit FXOutgoingQueueController(const FXSessionContext& session);

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    bool CellTextPaint(QPainter& g, const QRect& cell, int row, int column) override;
    int ColumnCount() override { return 6; }
    int DateColumn() const override { return Date; }
    int NumberColumn() const override { return Position; }
    QString ColumnHeadings() override;
    bool Filter(FXObject* object) override;
    QIcon ObjectIcon(FXObject* object) override;
    QString ClassName() const override { return QStringLiteral("FXOutgoingQueueController"); }

private:
    QIcon mEmailIcon;
    QIcon mBlankIcon;
};
