#pragma once

#include "model/FXMonitor.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class FXDrag;
class QTimer;
#include "FXListBox.h"
class FXMonitored;
class FXObject;
class QPainter;

// Binds one list box to one watched model and keeps its rows in step: every decision (which
// objects there are, what each column shows, how rows compare, which rows are folders) is
// the subclass's, answered through the events below; the controller does the list work.
class FXListBoxController : public FXMonitor {
public:
    FXListBoxController() = default;
    virtual ~FXListBoxController();
    FXListBoxController(const FXListBoxController&) = delete;
    FXListBoxController& operator=(const FXListBoxController&) = delete;

    bool Hierarchical = false;
    bool SortAscending = false;
    int SortedColumn = -1;

    FXMonitored* Model() const { return mModel; }
    // The controller keeps the record alive while it watches it.
    void SetModel(const std::shared_ptr<FXObject>& model);
    // A model that outlives the controller on its own (the application).
    void SetModel(FXMonitored* model);
    FXListBox* View() const { return mView; }
    void SetView(FXListBox* view);

    void Populate();
    // The rows a populate shows, added a slice of FillSlice per turn of the UI thread from a
    // zero timer, then sorted, their sort keys and their order made in slices too; then done
    // runs. A list that fills within one slice is filled before the call returns. Any notice,
    // populate, model or view change while it fills starts the fill over or ends it.
    void PopulateInSlices(std::function<void()> done = {});
    // Short, so that a slice with whatever else a turn brings, on a loaded machine too, leaves
    // the thread answering within a frame or two.
    std::chrono::milliseconds FillSlice{8};
    std::vector<std::shared_ptr<FXObject>> AllObjects();
    std::vector<std::shared_ptr<FXObject>> SelectedObjects();
    virtual void Localize();
    bool ModelChanged(FXObject* source, const QString& hint) override;

    // Called by the list box.
    bool EventCellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    bool EventCellTextPaint(QPainter& g, const QRect& cell, int row, int column);
    bool EventCompareRows(int row1, int row2, int column, int& result);
    bool EventSortKey(int row, int column, qint64& key);
    void EventDrag(FXDrag& drag);
    bool EventDraggable(int row);
    void EventDrop(const std::shared_ptr<FXDrag>& drag, int row);
    bool EventDroppable(int row);
    void EventExpandRow(int row);
    void EventSortColumn();

protected:
    // The events for subclasses; unhandled ones answer false, 0, none or an empty text.
    virtual bool CellBackgroundPaint(QPainter& /*g*/, const QRect& /*cell*/, int /*row*/, int /*column*/) {
        return false;
    }
    virtual void CellData(FXObject* /*object*/, int /*column*/, QString& /*text*/, QVariant& /*tag*/) {}
    virtual bool CellTextPaint(QPainter& /*g*/, const QRect& /*cell*/, int /*row*/, int /*column*/) {
        return false;
    }
    virtual int ColumnCount() { return 0; }
    virtual QString ColumnHeadings() { return {}; }
    virtual bool CompareRows(int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/) { return false; }
    // A row's key in the column's order, as FXDragListBox::SortKey: it must agree with CompareRows.
    virtual bool SortKey(int /*row*/, int /*column*/, qint64& /*key*/) { return false; }
    virtual void Drag(FXDrag& /*drag*/) {}
    virtual bool Draggable(int /*row*/) { return false; }
    virtual void Drop(const std::shared_ptr<FXDrag>& /*drag*/, int /*row*/) {}
    virtual bool Droppable(int /*row*/) { return false; }
    virtual void ExpandRow(int /*row*/) {}
    virtual bool Filter(FXObject* /*object*/) { return false; }
    virtual bool IsFolder(FXObject* /*object*/) { return false; }
    virtual void LoadModel() {}
    virtual void LoadView() {}
    virtual std::shared_ptr<FXObject> ModelObjectAt(int /*index*/) { return nullptr; }
    virtual QIcon ObjectIcon(FXObject* /*object*/) { return {}; }
    virtual int RowCount() { return 0; }
    virtual void UnloadView() {}
    virtual bool UpdateView(FXObject* /*source*/, const QString& /*hint*/) { return false; }
    // The object shown in a row: by default the one the row was added for.
    virtual std::shared_ptr<FXObject> ViewObjectAt(int row);
    // Named in the log when a row update fails.
    virtual QString ClassName() const { return QStringLiteral("FXListBoxController"); }

    void AddRow(const std::shared_ptr<FXObject>& object, int index = -1);
    void DeleteRow(FXObject* object);
    void UpdateRow(FXObject* object);
    std::shared_ptr<FXObject> ObjectAtRow(int row) { return ViewObjectAt(row); }
    int RowForObject(const FXObject* object);
    // The localized texts of the heading keys, in column order, joined by tabs.
    static QString Headings(std::initializer_list<const char*> keys);

private:
    void Resort();
    // Moves a row whose sorted column changed to its sorted place; the other rows are in order.
    void PlaceRow(int row);
    FXListBox& RequireView(const char* operation) const;
    void FillRow(int row, FXObject* object);
    // Adds the next slice of rows; after the last, the fill sorts them in slices too.
    void FillNextSlice();
    // Makes the next slice of the rows' sort keys and order, the slice's time counted from
    // clock when it is running; after the last, sorts and ends the fill.
    void SortNextSlice(QElapsedTimer clock);
    void EndFill();

    FXMonitored* mModel = nullptr;
    std::shared_ptr<FXObject> mModelHold;
    QPointer<FXListBox> mView;
    bool mLoading = false;
    bool mPopulating = false;
    // The fill under way: the timer of its next slice, the model index it goes on from, its
    // sort once every row is in, and what runs when it ends.
    std::unique_ptr<QTimer> mFill;
    int mFillNext = 0;
    std::unique_ptr<FXDragListBox::Sorting> mFillSort;
    std::function<void()> mFillDone;
};
