#pragma once

#include "ui/listkit/FXListBoxController.h"
#include "windows/FXAddressBookRows.h"

#include <functional>

// The base of the composer's two lists over the application's address book: striped rows,
// the contact kinds' pictures, groups that open onto their members, rows that follow the
// book's notices, and the column widths kept under a setting.
class FXComposerListController : public FXListBoxController {
public:
    // Runs after every notice the list took, so that the window's buttons follow its rows.
    void SetViewChanged(std::function<void()> changed) { mViewChanged = std::move(changed); }

    // The window's part in drags between its two lists: whether a row may go, what the drag
    // carries, and what a drop on this list moves. Without them the list neither drags nor
    // takes drops.
    struct DragHandlers {
        std::function<bool(int row)> draggable;
        std::function<void(FXDrag& drag)> drag;
        std::function<void(const std::shared_ptr<FXDrag>& drag)> drop;
    };
    void SetDragHandlers(DragHandlers handlers) { mDragHandlers = std::move(handlers); }

protected:
    // rows: the list's columns; widthsKey: the setting that keeps their widths.
    FXComposerListController(const FXAddressBookRows& rows, QString widthsKey);

    const FXAddressBookRows& Rows() const { return mRows; }

    bool CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) override;
    void Drag(FXDrag& drag) override;
    bool Draggable(int row) override;
    void Drop(const std::shared_ptr<FXDrag>& drag, int row) override;
    bool Droppable(int row) override;
    int ColumnCount() override { return mRows.ColumnCount(); }
    void ExpandRow(int row) override;
    bool IsFolder(FXObject* object) override;
    void LoadView() override;
    QIcon ObjectIcon(FXObject* object) override;
    void UnloadView() override;
    bool UpdateView(FXObject* source, const QString& hint) override;

    // A new item of the book; the list takes none by default.
    virtual void ItemAdded(FXObject* /*item*/) {}
    // An item gone from the book; by default its row goes with it.
    virtual void ItemRemoved(FXObject* item) { DeleteRow(item); }
    // The widths to show for the stored ones.
    virtual QString ShownWidths(const QString& stored) const { return stored; }

private:
    const FXAddressBookRows& mRows;
    QString mWidthsKey;
    std::function<void()> mViewChanged;
    DragHandlers mDragHandlers;
};
