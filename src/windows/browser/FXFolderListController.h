#pragma once

#include "ui/listkit/FXListBoxController.h"

#include <memory>
#include <vector>

class FXAccount;
class FXSessionContext;
class FXWindow;

// The main window's folder list: the accounts (an online one opens to its outgoing and incoming
// queue), the pending and sent faxes, the address book and the user folders, kept in step with
// the notices that reach the application. Incoming faxes dropped on a user folder are filed
// there on a worker of the list's window.
class FXFolderListController : public FXListBoxController {
public:
    // Watches the application object; lists the accounts and folders of the session.
    explicit FXFolderListController(const FXSessionContext& session);

    // Opens the closed rows of the accounts already online as their logins open them: logins
    // that ran before the list was there told it nothing.
    void ShowOnlineAccounts();

protected:
    bool CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) override;
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override;
    bool CellTextPaint(QPainter& g, const QRect& cell, int row, int column) override;
    int ColumnCount() override { return 1; }
    QString ColumnHeadings() override;
    void Drop(const std::shared_ptr<FXDrag>& drag, int row) override;
    bool Droppable(int row) override;
    void ExpandRow(int row) override;
    bool IsFolder(FXObject* object) override;
    std::shared_ptr<FXObject> ModelObjectAt(int index) override;
    QIcon ObjectIcon(FXObject* object) override;
    int RowCount() override;
    bool UpdateView(FXObject* source, const QString& hint) override;
    std::shared_ptr<FXObject> ViewObjectAt(int row) override;
    QString ClassName() const override { return QStringLiteral("FXFolderListController"); }

private:
    // The folders in list order, the queues left out: the accounts, the pending and sent
    // faxes, the address book and the user folders, each one the application has.
    std::vector<std::shared_ptr<FXObject>> ModelObjects() const;
    // Below the earlier accounts and their open queue rows: where the pending faxes row is.
    int AccountInsertionRow() const;
    void AddQueueRow(const std::shared_ptr<FXObject>& queue);
    // Refreshes the row of a folder that has one; a folder without a row gets none.
    void RefreshRow(FXObject* folder);
    void OnlineChanged(FXAccount& account);
    void EnableControls() const;
    FXWindow* Window() const;

    const FXSessionContext& mSession;
};
