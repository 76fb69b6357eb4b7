#pragma once

#include "FXDragListBox.h"
#include "FXTypeAheadTimer.h"
#include "ui/foundation/FXMenuHandlers.h"

#include <functional>
#include <memory>
#include <vector>

class FXListBoxController;

// The list box of every window: bound to a controller that fills it from a watched model and
// answers its paint, compare, drag and drop events; selects rows by typed prefix.
class FXListBox : public FXDragListBox, public FXMenuTarget {
    Q_OBJECT

public:
    explicit FXListBox(QWidget* parent = nullptr);
    ~FXListBox() override;

    std::shared_ptr<FXListBoxController> Controller() const { return mController; }
    void SetController(const std::shared_ptr<FXListBoxController>& controller);

    bool DisableTypeAhead = false;
    // The clock that tells whether a typed key extends the prefix; the real one unless set.
    void SetTypeAheadClock(FXTypeAheadTimer::Clock clock);

    std::vector<std::shared_ptr<FXObject>> AllObjects() const;
    std::vector<std::shared_ptr<FXObject>> SelectedObjects() const;
    void Localize();
    bool ImplementsSelectAll() const { return MultipleSelection(); }
    bool _EditSelectAll_Action();

    // The window's own handling of keys and clicks, asked first; true ends the list's own.
    void SetKeyDownHandler(std::function<bool(QKeyEvent*)> handler) { mKeyDownHandler = std::move(handler); }
    void SetMouseDownHandler(std::function<bool(int, int)> handler) {
        mMouseDownHandler = std::move(handler);
    }
    // The window's order of two rows by a column, asked before the controller's; true when it
    // gave the result.
    void SetCompareRowsHandler(std::function<bool(int, int, int, int&)> handler) {
        mCompareRowsHandler = std::move(handler);
    }

    FXMenuHandlers& MenuHandlers() override { return mMenuHandlers; }
    void Event_EnableMenuItems() override;

    // Unbinds from the controller's model; runs when the list box goes away.
    void Close();

signals:
    void Open();
    void Closing();
    void EnableMenuItems();
    void ExpandedRow(int row);

protected:
    bool CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) override;
    bool CellTextPaint(QPainter& g, const QRect& cell, int row, int column) override;
    bool CompareRows(int row1, int row2, int column, int& result) override;
    bool SortKey(int row, int column, qint64& key) override;
    void Drag(FXDrag& payload) override;
    bool Draggable(int row) override;
    void Drop(const std::shared_ptr<FXDrag>& payload, int row) override;
    bool Droppable(int row) override;
    void ExpandRow(int row) override;
    bool KeyDown(QKeyEvent* event) override;
    bool MouseDown(int x, int y) override;
    bool SortColumn(int column) override;
    void showEvent(QShowEvent* event) override;

private:
    void TypeAhead(const QString& key);

    std::shared_ptr<FXListBoxController> mController;
    FXTypeAheadTimer::Clock mTypeAheadClock = FXTypeAheadTimer::RealClock();
    FXTypeAheadTimer* mTimer = nullptr;
    std::function<bool(QKeyEvent*)> mKeyDownHandler;
    std::function<bool(int, int)> mMouseDownHandler;
    std::function<bool(int, int, int, int&)> mCompareRowsHandler;
    FXMenuHandlers mMenuHandlers;
    bool mClosed = false;
};
