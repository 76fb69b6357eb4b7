#pragma once

#include "FXCaselessKeys.h"
#include "FXDrag.h"
#include "FXListBoxModel.h"
#include "FXSteppedSort.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FXDragMimeData;
class FXDragRectangle;
class FXFirstColumnRoom;

// The list box that drags rows to the list boxes of its own window: the source's subclass
// fills the payload, the target's reads it on the row it was dropped on. It also holds the
// rows and columns of the list, sorts by column and shows folder rows with their children.
class FXDragListBox : public QTreeView {
    Q_OBJECT

public:
    // A column's sort direction: none never sorts.
    enum SortDirection { SortDescending = -1, SortNone = 0, SortAscending = 1 };

    explicit FXDragListBox(QWidget* parent = nullptr);

    // A drop below the last row, or on an empty list, goes to the list itself as row -1.
    bool AcceptsDropsBelowRows = false;

    FXListBoxModel* Rows() const { return mRows; }

    // The framework's list operations.
    int RowCount() const { return mRows->Rows(); }
    int ColumnCount() const { return mRows->Columns(); }
    void SetColumnCount(int count);
    // All headings at once, separated by tab characters.
    void SetHeadings(const QString& headings);
    // The columns' widths in pixels, separated by commas, the last column (which takes the rest
    // of the list's width) written "*"; empty for a list without columns. The first column's is
    // the width set for it, without the room of a wide list that it shows beyond.
    QString ColumnWidths() const;
    // Applies such a text; empty gives every column the default width, and a width that is
    // not a positive number leaves its column as it is.
    void SetColumnWidths(const QString& widths);
    // The first column takes the room of a wide list beyond the other columns' widths, as the
    // last one does without it; off by default.
    void SetFirstColumnTakesRoom(bool value);
    bool HeadingVisible() const { return !isHeaderHidden(); }
    void SetHeadingVisible(bool visible) { setHeaderHidden(!visible); }
    bool Hierarchical() const { return mHierarchical; }
    void SetHierarchical(bool value) { mHierarchical = value; }
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);
    int SortedColumn() const { return mSortedColumn; }
    void SetSortedColumn(int column);
    // Adds a row with one text cell (a list without a controller).
    void AddRow(const QString& text);
    int InsertRow(int index, bool folder, const std::shared_ptr<FXObject>& object = nullptr);
    void RemoveRow(int row);
    void DeleteAllRows();
    QString Cell(int row, int column) const { return mRows->CellText(row, column); }
    void SetCell(int row, int column, const QString& text) { mRows->SetCellText(row, column, text); }
    const QVariant& CellTag(int row, int column) const { return mRows->CellTag(row, column); }
    void SetCellTag(int row, int column, const QVariant& tag) { mRows->SetCellTag(row, column, tag); }
    void SetRowPicture(int row, const QIcon& picture) { mRows->SetRowPicture(row, picture); }
    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    QList<int> SelectedRows() const;
    // The selected row, -1 when none is selected.
    int ListIndex() const;
    void SetListIndex(int row);
    bool MultipleSelection() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void SetMultipleSelection(bool value);
    bool Expanded(int row) const { return mRows->RowExpanded(row); }
    void SetExpanded(int row, bool expanded);
    // A sort on the sorted column made over several turns of the UI thread, for a long list:
    // Prepare makes the rows' sort keys and then their order a batch at a time while more()
    // answers true and answers whether all is made; Apply then orders the rows, making at once
    // whatever is left. The rows must not change meanwhile. A direct sort (Sort, a press of a
    // header) ends it: Prepare then has nothing left to make and Apply leaves the rows.
    class Sorting {
    public:
        Sorting(FXDragListBox& box, int column, int direction);
        bool Prepare(const std::function<bool()>& more);
        void Apply();

    private:
        bool Ended() const { return mDirectSorts != mBox.mDirectSorts; }
        bool Less(int a, int b);
        struct RowLess {
            Sorting* sorting;
            bool operator()(int a, int b) const { return sorting->Less(a, b); }
        };

        FXDragListBox& mBox;
        // The box's count of direct sorts when this sort began.
        const quint64 mDirectSorts;
        const int mColumn;
        const int mDirection;
        // Whether some row shows below its folder.
        bool mNested = false;
        // The subclass's numbers for the rows, when it orders the column by number.
        std::vector<qint64> mNumbers;
        int mNumbersMade = 0;
        // The rows' texts, for the rows the subclass does not compare.
        std::optional<FXCaselessKeys> mTexts;
        // Whether the texts' keys are made ahead of the sort, or the first time the sort needs them.
        bool mTextsAhead = false;
        bool mTextsMade = false;
        // The order of a list without folders, made in steps.
        std::optional<FXSteppedSort<RowLess>> mOrder;
    };

    // Sorts again on the sorted column in its current direction, as a press of its header.
    void PressHeader(int column);
    // The same press, its sort left to be made in steps; none when nothing is left to sort.
    std::unique_ptr<Sorting> PressHeaderInSteps(int column);
    // Sorts on the sorted column at once, and ends every sort in steps begun before.
    void Sort();
    // Moves the row to its sorted place among the other rows, which are in order: a row whose
    // sorted column changed costs a search instead of a sort of the whole list. A list that
    // shows folders' children sorts whole, as a press of the header.
    void SortRow(int row);

    // The canvas that shows the dragged rows' outline; it must exist.
    void SetDragRectangle(FXDragRectangle* canvas);
    int DraggedOverRow() const { return mDraggedOverRow; }
    // The pointer is over this list box during a drag, at a point of its rows' area.
    void HandleDrag(const QPoint& point);
    void HandleDrop(const std::shared_ptr<FXDrag>& payload);
    // Clears the drop-target highlight: the drag left this list box or ended.
    void ClearDragOver();
    // The drag of the selected rows, or none when a selected row may not be dragged.
    std::unique_ptr<FXDragMimeData> MakeDragData();

    // Cell painting, by the item delegate. The painter is at the cell's origin.
    bool PaintCellBackground(QPainter& g, const QRect& cell, int row, int column);
    bool PaintCellText(QPainter& g, const QRect& cell, int row, int column);

signals:
    void DoubleClick();
    void Change();

protected:
    // The events for the subclass; unhandled they answer false.
    virtual bool CellBackgroundPaint(QPainter& /*g*/, const QRect& /*cell*/, int /*row*/, int /*column*/) {
        return false;
    }
    virtual bool CellTextPaint(QPainter& /*g*/, const QRect& /*cell*/, int /*row*/, int /*column*/) {
        return false;
    }
    virtual bool CompareRows(int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
    // A row's place in the column's order as one number, for a column the subclass orders by
    // number; it must order rows as CompareRows does. A sort then reads each row's key once
    // instead of comparing rows at every step. Asked for row 0 first: false there compares.
    virtual bool SortKey(int /*row*/, int /*column*/, qint64& /*key*/) { return false; }
    virtual void Drag(FXDrag& /*payload*/) {}
    virtual bool Draggable(int /*row*/) { return false; }
    virtual void Drop(const std::shared_ptr<FXDrag>& /*payload*/, int /*row*/) {}
    virtual bool Droppable(int /*row*/) { return false; }
    virtual void ExpandRow(int /*row*/) {}
    virtual bool KeyDown(QKeyEvent* /*event*/) { return false; }
    virtual bool MouseDown(int /*x*/, int /*y*/) { return false; }
    // The user sorted by a column; true stops the sort.
    virtual bool SortColumn(int /*column*/) { return false; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    // Type-ahead is the list box's own (FXListBox), not the view's.
    void keyboardSearch(const QString& /*search*/) override {}
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void HeaderClicked(int column);
    // Rows that move in quick succession (a refresh that changes many sorted rows) are shown
    // once a frame: each move redraws every row on show.
    void PaceRepaints();
    void ShowSortIndicator();
    // The sort on the sorted column in its direction; none when that column does not sort.
    std::unique_ptr<Sorting> SortingOfSortedColumn();
    bool InDisclosure(const QPoint& point, int row) const;
    void ExecDrag(std::unique_ptr<FXDragMimeData> data);
    const FXDragMimeData* Accepted(const QMimeData* data) const;

    FXListBoxModel* mRows;
    // A child of the list while its first column takes the room; none otherwise.
    FXFirstColumnRoom* mFirstColumn = nullptr;
    QList<int> mSortDirections;
    // Direct sorts so far: a sort in steps begun before the last one is stale.
    quint64 mDirectSorts = 0;
    int mSortedColumn = -1;
    bool mHierarchical = false;
    int mExpandAt = -1;
    int mExpandIndent = 0;
    QElapsedTimer mLastMove;
    QTimer mRepaintPause;

    QPointer<FXDragRectangle> mDragRectangle;
    std::shared_ptr<FXDrag> mDrag;
    int mDraggedOverRow = -1;
    bool mDraggedBelowRows = false;
    QPoint mMouseDown;
    QPoint mDragHandle;
    bool mPressedOnRow = false;
};
