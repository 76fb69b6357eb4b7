#pragma once

#include "FXFolderController.h"

// An account's incoming queue in the main window's item list: one row per fax in seven
// columns (sender, recipients, subject, date, pages, status, fax number), faxes not yet viewed
// in green, the user's own name bold; rows drag to the folder list. The subject cell's tag
// holds the row's fax; the other tags hold their columns' sort keys.
class FXIncomingQueueController : public FXFolderController {
public:
    enum Column { Sender, Recipient, Subject, Date, Pages, Status, FaxNumber };
    // The filter row's field codes.
    enum Field {
        RecipientField = 1,
        SenderField = 2,
        FaxNumberField = 3,
        SubjectField = 4,
        DateField = 5,
        PagesField = 6,
        StatusField = 8,
    };

    // The stored sort; the filter starts as "sender starts with" and no value.
    explicit FXIncomingQueueController(const FXSessionContext& session);

    // The status word as the list shows it: the fax lists' words and "Printed" localized.
    static QString StatusCellText(const QString& word);

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    bool CellTextPaint(QPainter& g, const QRect& cell, int row, int column) override;
    int ColumnCount() override { return 7; }
    int DateColumn() const override { return Date; }
    int NumberColumn() const override { return Pages; }
    QString ColumnHeadings() override;
    void Drag(FXDrag& drag) override;
    bool Draggable(int /*row*/) override { return true; }
    bool Filter(FXObject* object) override;
    QString ClassName() const override { return QStringLiteral("FXIncomingQueueController"); }
};
