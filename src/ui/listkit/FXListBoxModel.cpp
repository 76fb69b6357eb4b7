#include "FXListBoxModel.h"

#include "model/FXChangeBatch.h"
#include "model/FXObject.h"
#include "platform/PlatformExceptions.h"

#include <algorithm>

namespace {

// Columns past the bits of a row's deferred mask are filled at once.
constexpr int kDeferrableColumns = 64;

quint64 ColumnsMask(int columns) {
    return columns >= kDeferrableColumns ? ~quint64(0) : (quint64(1) << columns) - 1;
}

} // namespace

FXListBoxModel::FXListBoxModel(QObject* parent) : QAbstractItemModel(parent) {}

FXListBoxModel::~FXListBoxModel() {
    FXChangeBatch::Cancel(this);
}

void FXListBoxModel::SetColumns(int count) {
    beginResetModel();
    mColumns = qMax(count, 0);
    for (Row& row : mRows) {
        row.cells.resize(mColumns);
        row.deferred &= ColumnsMask(mColumns);
    }
    endResetModel();
}

void FXListBoxModel::SetHeadings(const QStringList& headings) {
    mHeadings = headings;
    if (mColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, mColumns - 1);
}

int FXListBoxModel::InsertRow(int index, bool folder, int indent, const std::shared_ptr<FXObject>& object) {
    const int count = Rows();
    if (index < 0 || index > count)
        index = count;
    Row row;
    row.object = object;
    row.cells.resize(mColumns);
    row.folder = folder;
    row.indent = indent;
    if (mBulk == 0)
        beginInsertRows({}, index, index);
    mRows.insert(mRows.begin() + index, std::move(row));
    if (indent > 0)
        ++mIndentedRows;
    // A bulk load indexes its rows once, when they are first looked up: a populate sorts them
    // at its end anyway.
    if (index == count && mIndexValid && mBulk == 0) {
        const int slot = int(mRowOfSlot.size());
        mRows[index].slot = slot;
        mRowOfSlot.push_back(index);
        if (object && !mIndex.contains(object.get()))
            mIndex.insert(object.get(), slot);
        else if (object)
            mSharedRows = true;
    } else {
        mIndexValid = false;
    }
    if (mBulk == 0)
        endInsertRows();
    return index;
}

void FXListBoxModel::RemoveRow(int row) {
    if (row < 0 || row >= Rows())
        throw OutOfBoundsException(QStringLiteral("No row %1").arg(row));
    Row& each = mRows[size_t(row)];
    // Each removal moves every row after it: the rows a batch of notices removes leave in one
    // pass at its end, so that emptying a long list costs a row per row.
    if (FXChangeBatch::Open() && mBulk == 0 && !each.folder && each.indent == 0) {
        if (each.gone)
            return;
        each.gone = true;
        Unindex(row);
        if (mGone++ == 0)
            FXChangeBatch::AtEnd(this, [this] { CloseGaps(); });
        return;
    }
    beginRemoveRows({}, row, row);
    if (each.indent > 0)
        --mIndentedRows;
    if (each.gone)
        --mGone;
    Unindex(row);
    mRows.erase(mRows.begin() + row);
    // The rows after it keep their slots, one place further up.
    for (int later = row; mIndexValid && later < Rows(); ++later)
        mRowOfSlot[size_t(mRows[size_t(later)].slot)] = later;
    endRemoveRows();
}

void FXListBoxModel::Unindex(int row) {
    const FXObject* object = mRows[size_t(row)].object.get();
    if (!mIndexValid || !object)
        return;
    // Another row of the object becomes its first: the index is made again when next asked.
    if (mSharedRows)
        mIndexValid = false;
    else
        mIndex.remove(object);
}

void FXListBoxModel::CloseGaps() {
    if (mGone == 0)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(mRows.size(), -1);
    int kept = 0;
    for (int row = 0; row < Rows(); ++row) {
        if (mRows[size_t(row)].gone)
            continue;
        newRowOf[size_t(row)] = kept;
        if (kept != row)
            mRows[size_t(kept)] = std::move(mRows[size_t(row)]);
        if (mIndexValid)
            mRowOfSlot[size_t(mRows[size_t(kept)].slot)] = kept;
        ++kept;
    }
    mRows.erase(mRows.begin() + kept, mRows.end());
    mGone = 0;
    MovePersistentRows(newRowOf);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FXListBoxModel::MovePersistentRows(const std::vector<int>& newRowOf) {
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int row = newRowOf[size_t(index.row())];
        after.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    changePersistentIndexList(before, after);
}

void FXListBoxModel::MoveRow(int from, int to) {
    if (from < 0 || from >= Rows() || to < 0 || to >= Rows())
        throw OutOfBoundsException(QStringLiteral("No move of row %1 to %2").arg(from).arg(to));
    if (from == to)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    const auto first = mRows.begin() + low;
    const auto last = mRows.begin() + high + 1;
    std::rotate(first, from < to ? first + 1 : last - 1, last);
    // Only the rows between moved, each keeping its order among the rows of its object, except
    // the moved one: when it passed another row of its object, which of them is the first is
    // left to a rebuild of the index.
    const FXObject* moved = mRows[to].object.get();
    for (int row = low; row <= high && mIndexValid; ++row) {
        const Row& each = mRows[row];
        if (moved && row != to && each.object.get() == moved)
            mIndexValid = false;
        else
            mRowOfSlot[size_t(each.slot)] = row;
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        int row = index.row();
        if (row == from)
            row = to;
        else if (row >= low && row <= high)
            row += from < to ? -1 : 1;
        after.append(createIndex(row, index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FXListBoxModel::RemoveAll() {
    beginResetModel();
    mRows.clear();
    mIndentedRows = 0;
    mGone = 0;
    mIndex.clear();
    mRowOfSlot.clear();
    mIndexValid = true;
    mSharedRows = false;
    endResetModel();
}

void FXListBoxModel::BeginBulk() {
    if (mBulk++ == 0)
        beginResetModel();
}

void FXListBoxModel::EndBulk() {
    if (--mBulk == 0)
        endResetModel();
}

void FXListBoxModel::DeferCells(int row) {
    if (row < 0 || row >= Rows())
        throw OutOfBoundsException(QStringLiteral("No row %1").arg(row));
    if (!mSource)
        return;
    Row& each = mRows[row];
    each.deferred = ColumnsMask(mColumns);
    for (int column = kDeferrableColumns; column < mColumns; ++column)
        mSource(each.object.get(), column, each.cells[column].text, each.cells[column].tag);
}

bool FXListBoxModel::Valid(int row, int column) const {
    return row >= 0 && row < Rows() && column >= 0 && column < mColumns;
}

FXListBoxModel::Cell& FXListBoxModel::Filled(int row, int column) const {
    Row& each = mRows[row];
    Cell& cell = each.cells[column];
    const quint64 bit = column < kDeferrableColumns ? quint64(1) << column : 0;
    if (each.deferred & bit) {
        // Cleared first: a source that reads this very cell finds it empty, as on a new row.
        each.deferred &= ~bit;
        if (mSource)
            mSource(each.object.get(), column, cell.text, cell.tag);
    }
    return cell;
}

QString FXListBoxModel::CellText(int row, int column) const {
    if (!Valid(row, column))
        throw OutOfBoundsException(QStringLiteral("No cell %1, %2").arg(row).arg(column));
    return Filled(row, column).text;
}

void FXListBoxModel::SetCellText(int row, int column, const QString& text) {
    if (!Valid(row, column))
        throw OutOfBoundsException(QStringLiteral("No cell %1, %2").arg(row).arg(column));
    Filled(row, column).text = text;
    if (mBulk == 0) {
        const QModelIndex cell = createIndex(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

const QVariant& FXListBoxModel::CellTag(int row, int column) const {
    if (!Valid(row, column))
        throw OutOfBoundsException(QStringLiteral("No cell %1, %2").arg(row).arg(column));
    return Filled(row, column).tag;
}

void FXListBoxModel::SetCellTag(int row, int column, const QVariant& tag) {
    if (!Valid(row, column))
        throw OutOfBoundsException(QStringLiteral("No cell %1, %2").arg(row).arg(column));
    Filled(row, column).tag = tag;
}

void FXListBoxModel::SetRowPicture(int row, const QIcon& picture) {
    if (row < 0 || row >= Rows())
        throw OutOfBoundsException(QStringLiteral("No row %1").arg(row));
    mRows[row].picture = picture;
    if (mBulk == 0 && mColumns > 0) {
        const QModelIndex cell = createIndex(row, 0);
        emit dataChanged(cell, cell, {Qt::DecorationRole});
    }
}

std::shared_ptr<FXObject> FXListBoxModel::RowObject(int row) const {
    return row >= 0 && row < Rows() ? mRows[row].object : nullptr;
}

bool FXListBoxModel::RowIsFolder(int row) const {
    return row >= 0 && row < Rows() && mRows[row].folder;
}

int FXListBoxModel::RowIndent(int row) const {
    return row >= 0 && row < Rows() ? mRows[row].indent : 0;
}

bool FXListBoxModel::RowExpanded(int row) const {
    return row >= 0 && row < Rows() && mRows[row].expanded;
}

void FXListBoxModel::SetRowExpanded(int row, bool expanded) {
    if (row >= 0 && row < Rows())
        mRows[row].expanded = expanded;
    RepaintRow(row);
}

void FXListBoxModel::RebuildIndex() const {
    mIndex.clear();
    mIndex.reserve(Rows());
    mRowOfSlot.resize(mRows.size());
    mSharedRows = false;
    for (int row = Rows() - 1; row >= 0; --row) {
        const Row& each = mRows[size_t(row)];
        each.slot = row;
        mRowOfSlot[size_t(row)] = row;
        const FXObject* object = each.object.get();
        if (!object || each.gone)
            continue;
        const auto entry = mIndex.find(object);
        if (entry == mIndex.end()) {
            mIndex.insert(object, row);
        } else {
            mSharedRows = true;
            *entry = row;
        }
    }
    mIndexValid = true;
}

bool FXListBoxModel::ObjectsInSeveralRows() const {
    if (!mIndexValid)
        RebuildIndex();
    return mSharedRows;
}

int FXListBoxModel::RowOf(const FXObject* object) const {
    if (!object)
        return -1;
    if (!mIndexValid)
        RebuildIndex();
    const auto entry = mIndex.constFind(object);
    return entry == mIndex.cend() ? -1 : mRowOfSlot[size_t(*entry)];
}

void FXListBoxModel::RepaintRow(int row) {
    if (row < 0 || row >= Rows() || mColumns == 0)
        return;
    emit dataChanged(createIndex(row, 0), createIndex(row, mColumns - 1));
}

void FXListBoxModel::Reorder(const std::vector<int>& order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(order.size());
    std::vector<Row> sorted;
    sorted.reserve(mRows.size());
    for (size_t at = 0; at < order.size(); ++at) {
        newRowOf[order[at]] = static_cast<int>(at);
        sorted.push_back(std::move(mRows[order[at]]));
    }
    mRows = std::move(sorted);
    mIndexValid = false;
    MovePersistentRows(newRowOf);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex FXListBoxModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || !Valid(row, column))
        return {};
    return createIndex(row, column);
}

QModelIndex FXListBoxModel::parent(const QModelIndex& /*child*/) const {
    return {};
}

int FXListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows();
}

int FXListBoxModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mColumns;
}

QVariant FXListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Valid(index.row(), index.column()))
        return {};
    const Row& row = mRows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return Filled(index.row(), index.column()).text;
    case Qt::DecorationRole:
        return index.column() == 0 && !row.picture.isNull() ? QVariant(row.picture) : QVariant();
    case TagRole:
        return Filled(index.row(), index.column()).tag;
    default:
        return {};
    }
}

QVariant FXListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return mHeadings.value(section);
    return {};
}

Qt::ItemFlags FXListBoxModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}
