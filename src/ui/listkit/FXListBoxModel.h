#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class FXObject;

// The rows of one list box: a flat list of rows (folder rows carry their expanded children
// right below them, one level deeper), each with a text and a tag per column and the object
// it was added for. Kept apart from the view so that 100,000 rows load and sort at once.
class FXListBoxModel : public QAbstractItemModel {
    Q_OBJECT

public:
    static constexpr int TagRole = Qt::UserRole + 1;
    // Answers the text and tag of an object's cell in a column.
    using CellSource = std::function<void(FXObject* object, int column, QString& text, QVariant& tag)>;

    explicit FXListBoxModel(QObject* parent = nullptr);
    ~FXListBoxModel() override;

    int Columns() const { return mColumns; }
    void SetColumns(int count);
    void SetHeadings(const QStringList& headings);
    QString Heading(int column) const { return mHeadings.value(column); }

    // Rows removed while a batch of change notices is open (FXChangeBatch) are counted, shown
    // and read until its end, where they leave together in one pass; lookups find them no more.
    int Rows() const { return static_cast<int>(mRows.size()); }
    // Inserts an empty row; index -1 (or past the end) appends. Answers the row's index.
    int InsertRow(int index, bool folder, int indent, const std::shared_ptr<FXObject>& object);
    // A plain row (no folder, indent 0) removed during a batch of notices leaves at its end.
    void RemoveRow(int row);
    // Moves a row to index to, the rows between shifting by one; the selection follows.
    void MoveRow(int from, int to);
    void RemoveAll();
    // Rows added between the two calls are announced once, as a reset.
    void BeginBulk();
    void EndBulk();
    // Where deferred cells are filled from.
    void SetCellSource(CellSource source) { mSource = std::move(source); }
    // The row's cells are asked of the cell source the first time each is read: a populate of
    // many rows builds only the cells that are sorted by or shown.
    void DeferCells(int row);

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    // By reference: a sort reads two tags at every comparison.
    const QVariant& CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant& tag);
    void SetRowPicture(int row, const QIcon& picture);
    std::shared_ptr<FXObject> RowObject(int row) const;
    bool RowIsFolder(int row) const;
    int RowIndent(int row) const;
    // Whether some row shows below its folder, one level deeper or more.
    bool HasIndentedRows() const { return mIndentedRows > 0; }
    bool RowExpanded(int row) const;
    void SetRowExpanded(int row, bool expanded);
    // The first row added for the object, or -1.
    int RowOf(const FXObject* object) const;
    // Whether some object was added for more than one row, so that RowOf finds only the first.
    bool ObjectsInSeveralRows() const;
    void RepaintRow(int row);

    // Puts the rows in the order given: each entry the current index of the row that goes there.
    void Reorder(const std::vector<int>& order);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Cell {
        QString text;
        QVariant tag;
    };
    struct Row {
        std::shared_ptr<FXObject> object;
        QVector<Cell> cells;
        QIcon picture;
        // One bit per column whose cell is still to be asked of the source.
        quint64 deferred = 0;
        int indent = 0;
        // The row's entry in mRowOfSlot, which stays with the row wherever it moves.
        mutable int slot = -1;
        bool folder = false;
        bool expanded = false;
        // Removed during a batch of notices: the row leaves at the batch's end.
        bool gone = false;
    };

    bool Valid(int row, int column) const;
    // The cell, filled from the source first when deferred.
    Cell& Filled(int row, int column) const;
    void RebuildIndex() const;
    // Takes a leaving row's object out of the index.
    void Unindex(int row);
    // Removes the rows removed during a batch of notices, in one pass.
    void CloseGaps();
    // Moves the persistent indexes (the selection, the current row) to each row's new index,
    // -1 for a row that left.
    void MovePersistentRows(const std::vector<int>& newRowOf);

    int mColumns = 0;
    QStringList mHeadings;
    // Mutable: a deferred cell is filled as it is read.
    mutable std::vector<Row> mRows;
    CellSource mSource;
    int mBulk = 0;
    int mIndentedRows = 0;
    // The rows removed during the batch of notices under way.
    int mGone = 0;
    // Each object's first row, by way of its slot: a row that moves shifts the rows between by
    // one, which rewrites their places in mRowOfSlot instead of their objects' hash entries.
    mutable QHash<const FXObject*, int> mIndex;
    mutable std::vector<int> mRowOfSlot;
    mutable bool mIndexValid = false;
    // Some object was added for more than one row; known while the index is valid.
    mutable bool mSharedRows = false;
};
