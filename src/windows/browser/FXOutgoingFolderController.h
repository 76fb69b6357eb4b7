#pragma once

#include "FXFolderController.h"

class FXLocalOutgoingFolder;

// The list of a local folder of outgoing faxes (pending or sent): recipients, fax number,
// subject, sender and date, an attachment mark as the row's icon, sorted by date by default.
// The two folders' lists differ only in their folder, the prefix of their preference keys and
// the class name their failures carry.
class FXOutgoingFolderController : public FXFolderController {
public:
    // Filter field codes.
    enum Field { RecipientName = 1, Sender = 2, FaxNumber = 3, Subject = 4, Date = 5 };

protected:
    FXOutgoingFolderController(const std::shared_ptr<FXLocalOutgoingFolder>& folder, const QString& prefix,
                               const QString& className, const FXSessionContext& session);

    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    int ColumnCount() override { return 5; }
    int DateColumn() const override;
    QString ColumnHeadings() override;
    bool Filter(FXObject* object) override;
    QIcon ObjectIcon(FXObject* object) override;
    QString ClassName() const override { return mClassName; }

private:
    QString mClassName;
};
