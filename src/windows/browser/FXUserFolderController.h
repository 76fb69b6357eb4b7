#pragma once

#include "FXFolderController.h"

// The list of a user folder of filed faxes: sender, recipients, subject, date, pages and
// status. One controller serves every user folder in turn, so the sort and the filter stay the
// same from one folder to the next; the window sets the folder as the model.
class FXUserFolderController : public FXFolderController {
public:
    // Filter field codes.
    enum Field {
        RecipientName = 1,
        Sender = 2,
        SenderNumber = 3,
        Subject = 4,
        Date = 5,
        Pages = 6,
        Status = 8
    };

    explicit FXUserFolderController(const FXSessionContext& session);

protected:
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    int ColumnCount() override { return 6; }
    int DateColumn() const override;
    int NumberColumn() const override;
    QString ColumnHeadings() override;
    bool Filter(FXObject* object) override;
    QString ClassName() const override { return QStringLiteral("FXUserFolderController"); }
};
