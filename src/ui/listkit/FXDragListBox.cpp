/*
 * Shows rows of several columns in a QTreeView, keeps them in the model mRows, sorts them by one
 * chosen column and moves them between list boxes by drag and drop. A sort runs through a Sorting
 * object: it gathers the rows' keys, orders the row numbers and then hands the new order to the
 * model, either in one go or in slices that a caller paces. A drag is armed by a press, starts
 * once the pointer has moved far enough and carries a payload that the subclass fills. On the
 * receiving side the move events set mDraggedOverRow and mDraggedBelowRows, from which the
 * painting and the drop take their target. Rows added while a folder expands are steered below it
 * through mExpandAt and mExpandIndent.
 */
#include "FXDragListBox.h"

#include "FXCaselessKeys.h"
#include "FXDragMimeData.h"
#include "FXDragRectangle.h"
#include "FXFirstColumnRoom.h"
#include "FXListBoxDelegate.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "ui/foundation/FXStyle.h"

#include <QStringList>

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A drag starts once the pointer has moved more than this on either axis.
const int kDragThreshold = 3;
// One frame at 60 Hz.
const int kFrameMs = 16;

} // namespace

FXDragListBox::FXDragListBox(QWidget* parent) : QTreeView(parent), mRows(new FXListBoxModel(this)) {
    setModel(mRows);
    setItemDelegate(new FXListBoxDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The scroll bar's value counts rows in this mode, so the steps of 1, 2 and 4 in HandleDrag
    // are rows, not pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setAutoScroll(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true);
    connect(header(), &QHeaderView::sectionClicked, this, &FXDragListBox::HeaderClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DoubleClick(); });
    // setModel above has made this selection model. Setting another model would bring a new one
    // without this connection, so the model must be in place first.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit Change(); });
    mRepaintPause.setSingleShot(true);
    // Updates enabled again repaint the whole viewport.
    connect(&mRepaintPause, &QTimer::timeout, this, [this] { viewport()->setUpdatesEnabled(true); });
}

// The directions only grow: with fewer columns the surplus entries stay, so a column that comes
// back has the direction it had before.
void FXDragListBox::SetColumnCount(int count) {
    mRows->SetColumns(count);
    while (mSortDirections.size() < count)
        mSortDirections.append(SortAscending);
}

void FXDragListBox::SetHeadings(const QString& headings) {
    mRows->SetHeadings(headings.split(QLatin1Char('\t')));
}

// Three columns with the first two 120 and 80 wide give "120,80,*"; a single column gives "*" and
// no column an empty string. The first column's width comes from mFirstColumn when there is one,
// because the header's section may then differ from the width that was set.
QString FXDragListBox::ColumnWidths() const {
    QStringList widths;
    for (int column = 0; column + 1 < ColumnCount(); ++column)
        widths << QString::number(column == 0 && mFirstColumn ? mFirstColumn->Width()
                                                              : header()->sectionSize(column));
    if (ColumnCount() > 0)
        widths << QStringLiteral("*");
    return widths.join(QLatin1Char(','));
}

// An empty string gives the columns before the last the header's default size. Otherwise an entry
// that is missing, not a number or not above 0 leaves its column as it is: with four columns,
// "120,,60" sets the first to 120 and the third to 60 and keeps the second.
void FXDragListBox::SetColumnWidths(const QString& widths) {
    const QStringList parts = widths.isEmpty() ? QStringList() : widths.split(QLatin1Char(','));
    // The last column stretches over the rest whatever its entry says.
    for (int column = 0; column + 1 < ColumnCount(); ++column) {
        // Starts true only for the empty string, whose default size needs no parsing. A column
        // past the end of the entries never reaches toInt, so false stays and the column is
        // skipped.
        bool number = widths.isEmpty();
        const int width = widths.isEmpty()        ? header()->defaultSectionSize()
                          : column < parts.size() ? parts[column].trimmed().toInt(&number)
                                                  : 0;
        if (!number || width <= 0)
            continue;
        if (column == 0 && mFirstColumn)
            mFirstColumn->SetWidth(width);
        else
            header()->resizeSection(column, width);
    }
}

void FXDragListBox::SetFirstColumnTakesRoom(bool value) {
    if (value == bool(mFirstColumn))
        return;
    if (value) {
        mFirstColumn = new FXFirstColumnRoom(*this);
        return;
    }
    // The column shows the width set for it again.
    const int width = mFirstColumn->Width();
    // The member is null before the destructor runs, and the width was read above while the object
    // still existed.
    delete std::exchange(mFirstColumn, nullptr);
    header()->resizeSection(0, width);
}

// A column outside the list, -1 included, answers SortAscending, so callers have to check the
// column's range themselves.
int FXDragListBox::ColumnSortDirection(int column) const {
    return mSortDirections.value(column, SortAscending);
}

// Stores the direction and updates the header's arrow without sorting the rows. The list grows to
// take a column beyond its end; a negative column stores nothing.
void FXDragListBox::SetColumnSortDirection(int column, int direction) {
    while (mSortDirections.size() <= column)
        mSortDirections.append(SortAscending);
    if (column >= 0)
        mSortDirections[column] = direction;
    ShowSortIndicator();
}

void FXDragListBox::SetSortedColumn(int column) {
    mSortedColumn = column;
    ShowSortIndicator();
}

void FXDragListBox::ShowSortIndicator() {
    const int direction = ColumnSortDirection(mSortedColumn);
    const bool shown = mSortedColumn >= 0 && mSortedColumn < ColumnCount() && direction != SortNone;
    header()->setSortIndicatorShown(shown);
    if (shown)
        header()->setSortIndicator(mSortedColumn, direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void FXDragListBox::AddRow(const QString& text) {
    if (ColumnCount() == 0)
        SetColumnCount(1);
    const int row = InsertRow(-1, false);
    SetCell(row, 0, text);
}

// With a folder at row 4 and indent 0, rows added at index -1 during its expansion land at 5, 6, 7
// and so on with indent 1. A row given an index of its own goes there at indent 0 and leaves
// mExpandAt unchanged.
int FXDragListBox::InsertRow(int index, bool folder, const std::shared_ptr<FXObject>& object) {
    int indent = 0;
    // Rows added while a folder expands land below it, one level deeper.
    if (mExpandAt >= 0 && index < 0) {
        index = mExpandAt++;
        indent = mExpandIndent;
    }
    return mRows->InsertRow(index, folder, indent, object);
}

// An expanded folder is collapsed first, which takes out the deeper rows below it; otherwise they
// would stay behind under whichever row comes before them.
void FXDragListBox::RemoveRow(int row) {
    if (mRows->RowIsFolder(row))
        SetExpanded(row, false);
    mRows->RemoveRow(row);
    if (mDraggedOverRow >= RowCount())
        mDraggedOverRow = -1;
}

void FXDragListBox::DeleteAllRows() {
    mRows->RemoveAll();
    mDraggedOverRow = -1;
}

bool FXDragListBox::Selected(int row) const {
    return selectionModel()->isRowSelected(row, {});
}

// Adds the row to the selection or takes it out and leaves the other rows as they are. Unlike
// SetListIndex, which clears the selection for a row out of range, this raises.
void FXDragListBox::SetSelected(int row, bool selected) {
    if (row < 0 || row >= RowCount())
        throw OutOfBoundsException(QStringLiteral("No row %1").arg(row));
    selectionModel()->select(mRows->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

QList<int> FXDragListBox::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model lists rows in the order of its selection ranges. ListIndex relies on the
    // sorting to answer the topmost selected row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int FXDragListBox::ListIndex() const {
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

void FXDragListBox::SetListIndex(int row) {
    if (row < 0 || row >= RowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex index = mRows->index(row, 0);
    // Sets the current row along with the selection, so that the arrow keys go on from this row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void FXDragListBox::SetMultipleSelection(bool value) {
    setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Expanding lets ExpandRow add the folder's rows through InsertRow; collapsing removes them from
// the model, so the next expansion builds them anew. A row that is no folder, or is already in the
// wanted state, is left alone.
void FXDragListBox::SetExpanded(int row, bool expanded) {
    if (!mRows->RowIsFolder(row) || mRows->RowExpanded(row) == expanded)
        return;
    mRows->SetRowExpanded(row, expanded);
    if (expanded) {
        mExpandAt = row + 1;
        mExpandIndent = mRows->RowIndent(row) + 1;
        try {
            ExpandRow(row);
        } catch (...) {
            // Without this reset, rows added later at index -1 would still land below this folder.
            mExpandAt = -1;
            throw;
        }
        mExpandAt = -1;
        return;
    }
    const int indent = mRows->RowIndent(row);
    // The rows below move up with every removal, so the next one is again at row + 1. With indents
    // 0, 1, 2, 1, 0, collapsing the first row removes the next three and stops at the last.
    while (row + 1 < RowCount() && mRows->RowIndent(row + 1) > indent)
        mRows->RemoveRow(row + 1);
}

// A click on the column already sorted turns its direction round; a click on another column sorts
// by the direction stored for that one.
void FXDragListBox::HeaderClicked(int column) {
    if (ColumnSortDirection(column) == SortNone) {
        // The header moves its own arrow to a clicked section before it reports the click; this
        // puts the arrow back where the sort is.
        ShowSortIndicator();
        return;
    }
    if (column == mSortedColumn)
        SetColumnSortDirection(column, -ColumnSortDirection(column));
    PressHeader(column);
}

// SortColumn answers true when the subclass has done the sorting itself, and the list's own sort
// is then left out. The sorted column is set first, so SortColumn already finds it in place.
void FXDragListBox::PressHeader(int column) {
    SetSortedColumn(column);
    if (!SortColumn(column))
        Sort();
}

// For a caller that spreads the sort over several turns: it calls Prepare until that answers true,
// then Apply. Null means there is nothing left to do, because the subclass sorted the rows or the
// column has no direction.
std::unique_ptr<FXDragListBox::Sorting> FXDragListBox::PressHeaderInSteps(int column) {
    SetSortedColumn(column);
    return SortColumn(column) ? nullptr : SortingOfSortedColumn();
}

std::unique_ptr<FXDragListBox::Sorting> FXDragListBox::SortingOfSortedColumn() {
    const int direction = ColumnSortDirection(mSortedColumn);
    if (mSortedColumn < 0 || mSortedColumn >= ColumnCount() || direction == SortNone)
        return nullptr;
    return std::make_unique<Sorting>(*this, mSortedColumn, direction);
}

// Moves one row to its place by binary search, which needs the other rows to be in order already.
// Only the few rows the search meets are compared, and their text keys are made as they are met,
// so the cost stays far below that of a full sort.
void FXDragListBox::SortRow(int row) {
    const int column = mSortedColumn;
    const int direction = ColumnSortDirection(column);
    if (column < 0 || column >= ColumnCount() || direction == SortNone || row < 0 || row >= RowCount())
        return;
    // A folder's rows have to move along with it, which a single move cannot do, so an indented
    // list is sorted whole.
    if (mRows->HasIndentedRows())
        return PressHeader(column);
    // As Sort orders two rows: negative when the first comes before the second.
    FXCaselessKeys texts(RowCount(), [this, column](int each) { return mRows->CellText(each, column); });
    const auto order = [&](int a, int b) {
        int result = 0;
        if (!CompareRows(a, b, column, result))
            result = texts.Compare(a, b);
        return direction > 0 ? result : -result;
    };
    // The row's place is the count of the others that stay before it: those that sort before
    // it, and of those equal to it the ones above it, as a stable sort keeps them.
    int low = 0;
    // The places run from 0 to the number of other rows. With 10, 20, 90, 30, 40 and row 2 out of
    // place, the search compares 90 with 30, then with 40, and ends at place 4.
    int high = RowCount() - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Counts through the other rows as if this one were taken out: for row 3, places 0 to 2
        // are rows 0 to 2 and place 3 is row 4.
        const int other = middle < row ? middle : middle + 1;
        const int result = order(row, other);
        if (result < 0 || (result == 0 && other > row))
            high = middle;
        else
            low = middle + 1;
    }
    if (low == row)
        return;
    mRows->MoveRow(row, low);
    PaceRepaints();
}

// A move that comes less than 16 ms after the one before it stops the viewport's painting for 16
// ms. Further moves within the pause do not lengthen it, so a steady stream of moves still shows
// about once a frame. A move on its own paints at once.
void FXDragListBox::PaceRepaints() {
    const bool burst = mLastMove.isValid() && mLastMove.elapsed() < kFrameMs;
    mLastMove.start();
    if (!burst || mRepaintPause.isActive())
        return;
    viewport()->setUpdatesEnabled(false);
    mRepaintPause.start(kFrameMs);
}

void FXDragListBox::Sort() {
    // Raised before the new Sorting copies it, so a Sorting begun earlier holds a different count
    // from here on.
    ++mDirectSorts;
    if (const std::unique_ptr<Sorting> sorting = SortingOfSortedColumn()) {
        sorting->Prepare([] { return true; });
        sorting->Apply();
    }
}

// Chooses what the rows are compared by: the subclass's numbers if it has one for row 0, else
// CompareRows or the texts. Apart from that first number, the keys are left to Prepare, which can
// be interrupted.
FXDragListBox::Sorting::Sorting(FXDragListBox& box, int column, int direction)
    : mBox(box), mDirectSorts(box.mDirectSorts), mColumn(column), mDirection(direction) {
    for (int row = 0; row < box.RowCount() && !mNested; ++row)
        mNested = box.mRows->RowIndent(row) > 0;
    qint64 key = 0;
    // Row 0 answers for the whole column: Prepare does not look at what SortKey returns for the
    // later rows.
    if (box.RowCount() > 0 && box.SortKey(0, column, key)) {
        mNumbers.resize(size_t(box.RowCount()));
        mNumbers[0] = key;
        mNumbersMade = 1;
        return;
    }
    mTexts.emplace(box.RowCount(), [&box, column](int row) { return box.mRows->CellText(row, column); });
    // A subclass compares a column's rows all or none: one pair it leaves to the texts says
    // the sort needs every text's key.
    int result = 0;
    mTextsAhead = box.RowCount() > 1 && !box.CompareRows(0, 1, column, result);
}

// Does as much as more() allows and answers false when it has to be called again. The counts and
// keys are kept in the object, so the next call goes on where this one stopped.
bool FXDragListBox::Sorting::Prepare(const std::function<bool()>& more) {
    if (Ended())
        return true;
    constexpr int kBatch = 512;
    // A list of one batch is sorted at once, whatever the slice has left: it costs less than a
    // turn of the UI thread, and whoever waits for its end gets it now.
    const std::function<bool()> always = [] {
        return true;
    };
    const std::function<bool()>& go = mBox.RowCount() <= kBatch ? always : more;
    // The slice is asked once per batch: 1200 rows are done up to 512, 1024 and 1200.
    while (mNumbersMade < int(mNumbers.size())) {
        if (!go())
            return false;
        const int end = std::min(int(mNumbers.size()), mNumbersMade + kBatch);
        for (; mNumbersMade < end; ++mNumbersMade)
            mBox.SortKey(mNumbersMade, mColumn, mNumbers[size_t(mNumbersMade)]);
    }
    if (mTextsAhead && !mTextsMade) {
        if (!mTexts->MakeMore(go))
            return false;
        mTextsMade = true;
    }
    // A hierarchical list, which keeps few rows, is ordered at once.
    if (mNested)
        return true;
    // Made only once the number keys, and any text keys known to be needed, are complete, because
    // its comparisons read them through Less. It holds this object's address, so the Sorting must
    // not move while it exists.
    if (!mOrder)
        mOrder.emplace(mBox.RowCount(), RowLess{this});
    return mOrder->Step(go);
}

// Rows that the subclass does not compare compare by their texts, in the user's order: once one
// pair does, the sort compares them all.
bool FXDragListBox::Sorting::Less(int a, int b) {
    if (!mNumbers.empty()) {
        const qint64 first = mNumbers[size_t(a)];
        const qint64 second = mNumbers[size_t(b)];
        // Swaps the comparison for a descending sort instead of negating it, so equal rows are not
        // less either way round and a stable sort keeps their order.
        return mDirection > 0 ? first < second : first > second;
    }
    int result = 0;
    if (!mBox.CompareRows(a, b, mColumn, result)) {
        // Reached when the first pair tried in the constructor did not show that texts would be
        // needed; all the keys are then made in this one call, whatever the slice.
        if (!mTextsMade) {
            mTexts->MakeAll();
            mTextsMade = true;
        }
        result = mTexts->Compare(a, b);
    }
    return mDirection > 0 ? result < 0 : result > 0;
}

// A flat list finishes here whatever Prepare has left undone. A nested one does not call Prepare
// again, so its number keys must be complete: Prepare has to have answered true first.
void FXDragListBox::Sorting::Apply() {
    if (Ended())
        return;
    if (!mNested) {
        Prepare([] { return true; });
        mBox.mRows->Reorder(mOrder->Order());
        mBox.ShowSortIndicator();
        return;
    }
    // Each row sorts among the rows of its own folder, and a folder's rows stay below it: rows
    // compare by the first rows of their folder chains that differ.
    const FXListBoxModel& rows = *mBox.mRows;
    // A row's chain is its folders from the outermost in, then the row itself. Rows with indents
    // 0, 1, 1, 0 get the chains {0}, {0, 1}, {0, 2} and {3}; comparing rows 2 and 3 then compares
    // rows 0 and 3, so a folder's rows travel with it.
    std::vector<std::vector<int>> chains(mBox.RowCount());
    std::vector<int> open;
    for (int row = 0; row < mBox.RowCount(); ++row) {
        // What stays open after this are the rows of smaller indent above, the folders this row
        // lies in.
        while (!open.empty() && rows.RowIndent(open.back()) >= rows.RowIndent(row))
            open.pop_back();
        open.push_back(row);
        chains[row] = open;
    }
    std::vector<int> order(chains.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const std::vector<int>& first = chains[a];
        const std::vector<int>& second = chains[b];
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        // One row is a folder around the other, and the folder comes first in either sort
        // direction.
        if (at == first.size() || at == second.size())
            return first.size() < second.size();
        const int x = first[at];
        const int y = second[at];
        // Equal rows keep their order, which keeps the order strict across folders.
        return Less(x, y) || (!Less(y, x) && x < y);
    });
    mBox.mRows->Reorder(order);
    mBox.ShowSortIndicator();
}

// The canvas needs a parent that is also an ancestor of this list's viewport, because MakeDragData
// maps the viewport's origin to that parent.
void FXDragListBox::SetDragRectangle(FXDragRectangle* canvas) {
    if (!canvas)
        throw NilObjectException(QStringLiteral("No drag outline canvas"));
    mDragRectangle = canvas;
    canvas->hide();
}

// In a viewport 200 high, y from 0 to 2 scrolls up 4 rows, 3 to 5 scrolls 2 and 6 to 9 scrolls 1;
// at the bottom 191 to 194 scrolls 1, 195 to 197 scrolls 2 and 198 to 200 scrolls 4. Each call
// scrolls once.
void FXDragListBox::HandleDrag(const QPoint& point) {
    try {
        const int height = viewport()->height();
        QScrollBar* bar = verticalScrollBar();
        // Near the top or bottom edge the list scrolls toward the pointer, faster nearer the edge.
        if (point.y() >= 0 && point.y() <= 9)
            bar->setValue(bar->value() - (point.y() <= 2 ? 4 : point.y() <= 5 ? 2 : 1));
        else if (point.y() > height - 10 && point.y() <= height)
            bar->setValue(bar->value() + (point.y() > height - 3 ? 4 : point.y() > height - 6 ? 2 : 1));

        // Looked up after the scrolling, which may have brought another row under the pointer.
        int row = indexAt(point).row();
        // Taken before a row that refuses drops also becomes -1, so that such a row does not count
        // as the space below the rows.
        mDraggedBelowRows = AcceptsDropsBelowRows && row == -1;
        if (row != -1 && !Droppable(row))
            row = -1;
        if (row == mDraggedOverRow)
            return;
        const int old = mDraggedOverRow;
        mDraggedOverRow = row;
        mRows->RepaintRow(old);
        mRows->RepaintRow(row);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXDragListBox::ClearDragOver() {
    mDraggedBelowRows = false;
    const int old = mDraggedOverRow;
    mDraggedOverRow = -1;
    mRows->RepaintRow(old);
}

void FXDragListBox::HandleDrop(const std::shared_ptr<FXDrag>& payload) {
    try {
        if (mDraggedOverRow == -1 && !mDraggedBelowRows)
            return;
        // Copied because ClearDragOver resets it. Drop gets -1 when the rows were released below
        // the last row.
        const int row = mDraggedOverRow;
        ClearDragOver();
        Drop(payload, row);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Null, and so no drag, when nothing is selected or a single selected row may not be dragged.
// Otherwise the payload is shared between the mime data and mDrag, and while mDrag is set
// mouseMoveEvent starts no second drag.
std::unique_ptr<FXDragMimeData> FXDragListBox::MakeDragData() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return nullptr;
    for (int row : rows)
        if (!Draggable(row))
            return nullptr;
    auto payload = std::make_shared<FXDrag>();
    Drag(*payload);
    if (mDragRectangle) {
        // The outline of the visible selected rows, placed over the rows' area.
        mDragRectangle->DeleteAllRectangles();
        const QPoint origin = viewport()->mapTo(mDragRectangle->parentWidget(), QPoint(0, 0));
        mDragRectangle->setGeometry(QRect(origin, viewport()->size()));
        for (int row : rows) {
            const QRect bounds = visualRect(mRows->index(row, 0));
            if (bounds.isValid() && bounds.bottom() >= 0 && bounds.top() < viewport()->height())
                mDragRectangle->AppendRectangle(0, bounds.top(), viewport()->width(), bounds.height());
        }
        int dx = 0;
        int dy = 0;
        mDragRectangle->Pack(dx, dy);
        // The press point less the offset Pack reports: a press at (50, 64) with an offset of (0,
        // 40) puts the pointer at (50, 24) in the picture.
        mDragHandle = mMouseDown - QPoint(dx, dy);
    }
    mDrag = payload;
    return std::make_unique<FXDragMimeData>(this, payload);
}

void FXDragListBox::ExecDrag(std::unique_ptr<FXDragMimeData> data) {
    auto* drag = new QDrag(this);
    if (mDragRectangle && !mDragRectangle->Rectangles().isEmpty()) {
        drag->setPixmap(mDragRectangle->grab());
        drag->setHotSpot(mDragHandle);
    }
    if (mDrag && !mDrag->Cursor().isNull())
        drag->setDragCursor(mDrag->Cursor(), Qt::MoveAction);
    // The QDrag takes over the mime data, so the pointer gives it up here instead of deleting it
    // at the end.
    drag->setMimeData(data.release());
    // The platform's drag runs a loop of its own, in which a completion may close the window
    // and delete this list with it.
    const QPointer<FXDragListBox> alive(this);
    drag->exec(Qt::MoveAction);
    // From here on members may be touched only while the list still exists.
    if (!alive)
        return;
    // A release ends the drag, whether or not a row took it.
    mDrag.reset();
    mPressedOnRow = false;
    if (mDragRectangle) {
        mDragRectangle->hide();
        mDragRectangle->DeleteAllRectangles();
    }
}

const FXDragMimeData* FXDragListBox::Accepted(const QMimeData* data) const {
    // Data dragged in from another program is of another class, so the cast gives null and the
    // drag is refused.
    const auto* rows = qobject_cast<const FXDragMimeData*>(data);
    // Rows travel only between the list boxes of one window.
    if (!rows || !rows->Source() || rows->Source()->window() != window())
        return nullptr;
    return rows;
}

void FXDragListBox::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted wherever the pointer enters, because Qt sends the later move events only to a
    // widget that took the entry; the moves then decide row by row.
    if (Accepted(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FXDragListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!Accepted(event->mimeData())) {
        event->ignore();
        return;
    }
    HandleDrag(event->position().toPoint());
    if (mDraggedOverRow != -1 || mDraggedBelowRows)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FXDragListBox::dragLeaveEvent(QDragLeaveEvent* event) {
    ClearDragOver();
    event->accept();
}

void FXDragListBox::dropEvent(QDropEvent* event) {
    const FXDragMimeData* rows = Accepted(event->mimeData());
    if (!rows) {
        ClearDragOver();
        event->ignore();
        return;
    }
    // Finds the target again at the point of release, which may differ from that of the last move.
    HandleDrag(event->position().toPoint());
    HandleDrop(rows->Payload());
    event->acceptProposedAction();
}

void FXDragListBox::startDrag(Qt::DropActions /*supportedActions*/) {
    // Drags start in mouseMoveEvent, by this list's own rules.
}

// The hit area is one IndentWidth wide and starts at the row's own indent: at indent 2 it covers
// the third such step from the column's left edge. The column's position already includes
// horizontal scrolling.
bool FXDragListBox::InDisclosure(const QPoint& point, int row) const {
    if (!mHierarchical || !mRows->RowIsFolder(row) || columnAt(point.x()) != 0)
        return false;
    const int left = columnViewportPosition(0) + mRows->RowIndent(row) * FXListBoxDelegate::IndentWidth;
    return point.x() >= left && point.x() < left + FXListBoxDelegate::IndentWidth;
}

// The subclass sees the press first and can consume it. A press on a folder's disclosure area only
// opens or closes the folder and leaves the selection alone, since QTreeView does not get it.
void FXDragListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (MouseDown(point.x(), point.y())) {
        event->accept();
        return;
    }
    const int row = indexAt(point).row();
    if (row >= 0 && InDisclosure(point, row)) {
        SetExpanded(row, !Expanded(row));
        event->accept();
        return;
    }
    mMouseDown = point;
    mPressedOnRow = row >= 0 && event->button() == Qt::LeftButton;
    QTreeView::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
}

void FXDragListBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint moved = event->position().toPoint() - mMouseDown;
    if (mPressedOnRow && !mDrag && (event->buttons() & Qt::LeftButton) &&
        (qAbs(moved.x()) > kDragThreshold || qAbs(moved.y()) > kDragThreshold)) {
        // Cleared before the rows are asked for, so a drag that is refused is not tried again with
        // every further move of the same press.
        mPressedOnRow = false;
        if (std::unique_ptr<FXDragMimeData> data = MakeDragData()) {
            // Nothing may follow but the return: the list may have been deleted while the drag
            // ran.
            ExecDrag(std::move(data));
            return;
        }
    }
    QTreeView::mouseMoveEvent(event);
}

void FXDragListBox::keyPressEvent(QKeyEvent* event) {
    if (KeyDown(event)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// The row a drop would land on is filled with the highlight, and the subclass's background
// painting is passed over for it.
bool FXDragListBox::PaintCellBackground(QPainter& g, const QRect& cell, int row, int column) {
    if (row == mDraggedOverRow) {
        g.fillRect(cell, palette().highlight());
        return true;
    }
    g.fillRect(cell, FXStyle::Current().ListBoxBackground());
    return CellBackgroundPaint(g, cell, row, column);
}

bool FXDragListBox::PaintCellText(QPainter& g, const QRect& cell, int row, int column) {
    return CellTextPaint(g, cell, row, column);
}
