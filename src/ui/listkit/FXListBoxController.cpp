#include "FXListBoxController.h"

#include "FXListBox.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXFolder.h"
#include "platform/PlatformExceptions.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

FXListBoxController::~FXListBoxController() {
    EndFill();
    if (mModel)
        mModel->RemoveMonitor(this);
    // The list's deferred cells are no longer this controller's to fill.
    if (mView)
        mView->Rows()->SetCellSource({});
}

void FXListBoxController::SetModel(const std::shared_ptr<FXObject>& model) {
    try {
        SetModel(static_cast<FXMonitored*>(model.get()));
        mModelHold = model;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::SetModel(FXMonitored* model) {
    try {
        EndFill();
        if (mModel)
            mModel->RemoveMonitor(this);
        mModel = model;
        mModelHold.reset();
        if (mModel)
            mModel->AppendMonitor(this);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::SetView(FXListBox* view) {
    try {
        EndFill();
        if (mView) {
            UnloadView();
            mView->DeleteAllRows();
            mView->Rows()->SetCellSource({});
        }
        mView = view;
        if (!mView)
            return;
        mView->Rows()->SetCellSource([this](FXObject* object, int column, QString& text, QVariant& tag) {
            CellData(object, column, text, tag);
        });
        mView->SetColumnCount(ColumnCount());
        const QString headings = ColumnHeadings();
        mView->SetHeadings(headings);
        mView->SetHeadingVisible(!headings.isEmpty());
        if (SortedColumn != -1) {
            mView->SetColumnSortDirection(SortedColumn, SortAscending ? FXDragListBox::SortAscending
                                                                      : FXDragListBox::SortDescending);
            mView->SetSortedColumn(SortedColumn);
        }
        mView->SetHierarchical(Hierarchical);
        LoadView();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

FXListBox& FXListBoxController::RequireView(const char* operation) const {
    if (!mView)
        throw NilObjectException(QStringLiteral("No list box bound for %1").arg(QLatin1String(operation)));
    return *mView;
}

void FXListBoxController::Resort() {
    if (SortedColumn != -1 && SortedColumn < mView->ColumnCount())
        mView->PressHeader(SortedColumn);
}

void FXListBoxController::PlaceRow(int row) {
    if (SortedColumn == -1 || SortedColumn >= mView->ColumnCount())
        return;
    if (mView->SortedColumn() == SortedColumn)
        mView->SortRow(row);
    else
        mView->PressHeader(SortedColumn);
}

void FXListBoxController::Populate() {
    try {
        FXListBox& view = RequireView("Populate");
        EndFill();
        mPopulating = true;
        view.Rows()->BeginBulk();
        try {
            view.DeleteAllRows();
            mLoading = true;
            LoadModel();
            mLoading = false;
            const int count = RowCount();
            for (int index = 0; index < count; ++index) {
                const std::shared_ptr<FXObject> object = ModelObjectAt(index);
                if (!Filter(object.get()))
                    AddRow(object, -1);
            }
        } catch (...) {
            mLoading = false;
            mPopulating = false;
            view.Rows()->EndBulk();
            throw;
        }
        view.Rows()->EndBulk();
        Resort();
        mPopulating = false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::PopulateInSlices(std::function<void()> done) {
    try {
        FXListBox& view = RequireView("PopulateInSlices");
        EndFill();
        view.DeleteAllRows();
        mLoading = true;
        try {
            LoadModel();
        } catch (...) {
            mLoading = false;
            throw;
        }
        mLoading = false;
        // A timer of its own rather than a posted call, so that the thread's other timers get
        // their turns between slices.
        mFill = std::make_unique<QTimer>();
        mFill->setSingleShot(true);
        mFill->setInterval(0);
        QObject::connect(mFill.get(), &QTimer::timeout, mFill.get(), [this] {
            if (mFillSort)
                SortNextSlice({});
            else
                FillNextSlice();
        });
        mFillNext = 0;
        mFillDone = std::move(done);
        FillNextSlice();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::FillNextSlice() {
    try {
        FXListBox& view = RequireView("FillNextSlice");
        // The clock is read once per batch of rows: a row takes microseconds.
        constexpr int kBatch = 256;
        QElapsedTimer clock;
        clock.start();
        mPopulating = true;
        view.Rows()->BeginBulk();
        const int count = RowCount();
        try {
            do {
                const int end = std::min(count, mFillNext + kBatch);
                for (; mFillNext < end; ++mFillNext) {
                    const std::shared_ptr<FXObject> object = ModelObjectAt(mFillNext);
                    if (!Filter(object.get()))
                        AddRow(object, -1);
                }
            } while (mFillNext < count && clock.elapsed() < FillSlice.count());
        } catch (...) {
            mPopulating = false;
            view.Rows()->EndBulk();
            EndFill();
            throw;
        }
        view.Rows()->EndBulk();
        if (mFillNext < count) {
            mPopulating = false;
            mFill->start();
            return;
        }
        mPopulating = false;
        if (SortedColumn != -1 && SortedColumn < view.ColumnCount())
            mFillSort = view.PressHeaderInSteps(SortedColumn);
        SortNextSlice(clock);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::SortNextSlice(QElapsedTimer clock) {
    try {
        RequireView("SortNextSlice");
        if (!clock.isValid())
            clock.start();
        if (mFillSort) {
            // Each slice makes one batch at least, however short the slice.
            bool first = true;
            if (!mFillSort->Prepare(
                    [&] { return std::exchange(first, false) || clock.elapsed() < FillSlice.count(); })) {
                mFill->start();
                return;
            }
            mFillSort->Apply();
        }
        const std::function<void()> done = std::move(mFillDone);
        EndFill();
        if (done)
            done();
    } catch (...) {
        EndFill();
        ExceptionExtensions::Cascade();
    }
}

// Destroying the timer drops a slice still pending.
void FXListBoxController::EndFill() {
    mFill.reset();
    mFillSort.reset();
    mFillDone = {};
}

void FXListBoxController::FillRow(int row, FXObject* object) {
    QString text;
    QVariant tag;
    for (int column = 0; column < mView->ColumnCount(); ++column) {
        CellData(object, column, text, tag);
        mView->SetCell(row, column, text);
        mView->SetCellTag(row, column, tag);
    }
}

void FXListBoxController::AddRow(const std::shared_ptr<FXObject>& object, int index) {
    try {
        if (!mView)
            return;
        const int row = mView->InsertRow(index, IsFolder(object.get()), object);
        mView->SetRowPicture(row, ObjectIcon(object.get()));
        // A populate sorts once at its end, reading only the sorted column's cells; the others
        // are built as they are shown. A single row lands in its sorted place.
        if (mPopulating) {
            mView->Rows()->DeferCells(row);
        } else {
            FillRow(row, object.get());
            PlaceRow(row);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::DeleteRow(FXObject* object) {
    try {
        if (!mView)
            return;
        // An object in one row at most is found through the list's index: a long list that
        // loses many rows one notice at a time pays a row for each, not the whole list.
        if (!mView->Rows()->ObjectsInSeveralRows()) {
            if (const int row = RowForObject(object); row >= 0)
                mView->RemoveRow(row);
            return;
        }
        // From the last row down, so that a removal never skips the row after it.
        for (int row = mView->RowCount() - 1; row >= 0; --row) {
            if (row >= mView->RowCount() || ViewObjectAt(row).get() != object)
                continue;
            mView->RemoveRow(row);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::UpdateRow(FXObject* object) {
    try {
        if (!mView)
            return;
        bool resort = false;
        const int row = RowForObject(object);
        if (row >= 0) {
            if (Filter(object)) {
                DeleteRow(object);
            } else {
                mView->SetRowPicture(row, ObjectIcon(object));
                QString text;
                QVariant tag;
                for (int column = 0; column < ColumnCount(); ++column) {
                    CellData(object, column, text, tag);
                    if (mView->Cell(row, column) != text) {
                        mView->SetCell(row, column, text);
                        resort = resort || column == SortedColumn;
                    }
                    mView->SetCellTag(row, column, tag);
                }
            }
        } else if (!Filter(object)) {
            AddRow(object ? object->shared_from_this() : nullptr, -1);
        }
        if (resort)
            PlaceRow(row);
    } catch (...) {
        AppServices::Log(QStringLiteral("** Exception in FXListBoxController.UpdateRow"));
        if (!mView)
            AppServices::Log(QStringLiteral("** View is Nil"));
        else if (ColumnCount() != mView->ColumnCount())
            AppServices::Log(QStringLiteral("** Column count is different; %1 vs %2")
                                 .arg(ColumnCount())
                                 .arg(mView->ColumnCount()));
        if (!object)
            AppServices::Log(QStringLiteral("** Obj is Nil"));
        AppServices::Log(QStringLiteral("Controller is ") + ClassName());
        ExceptionExtensions::Cascade();
    }
}

int FXListBoxController::RowForObject(const FXObject* object) {
    try {
        return mView ? mView->Rows()->RowOf(object) : -1;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXObject> FXListBoxController::ViewObjectAt(int row) {
    return mView ? mView->Rows()->RowObject(row) : nullptr;
}

std::vector<std::shared_ptr<FXObject>> FXListBoxController::AllObjects() {
    try {
        std::vector<std::shared_ptr<FXObject>> objects;
        FXListBox& view = RequireView("AllObjects");
        objects.reserve(view.RowCount());
        for (int row = 0; row < view.RowCount(); ++row)
            objects.push_back(ViewObjectAt(row));
        return objects;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::vector<std::shared_ptr<FXObject>> FXListBoxController::SelectedObjects() {
    try {
        std::vector<std::shared_ptr<FXObject>> objects;
        for (int row : RequireView("SelectedObjects").SelectedRows())
            objects.push_back(ViewObjectAt(row));
        return objects;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBoxController::Localize() {
    try {
        RequireView("Localize").SetHeadings(ColumnHeadings());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXListBoxController::ModelChanged(FXObject* source, const QString& hint) {
    try {
        if (const auto* folder = dynamic_cast<const FXFolder*>(mModel); folder && folder->Loading())
            return false;
        if (mLoading)
            return false;
        // The rows filled so far may no longer match the model: fill them again.
        if (mFill) {
            PopulateInSlices(std::move(mFillDone));
            return false;
        }
        return UpdateView(source, hint);
    } catch (const OutOfBoundsException& error) {
        // The list is out of step with the model: say so, and let the notice travel on.
        AppServices::Log(QStringLiteral("FXListBoxController.ModelChanged"), error.Message());
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade({hint});
    }
}

bool FXListBoxController::EventCellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) {
    return CellBackgroundPaint(g, cell, row, column);
}

bool FXListBoxController::EventCellTextPaint(QPainter& g, const QRect& cell, int row, int column) {
    return CellTextPaint(g, cell, row, column);
}

bool FXListBoxController::EventCompareRows(int row1, int row2, int column, int& result) {
    return CompareRows(row1, row2, column, result);
}

bool FXListBoxController::EventSortKey(int row, int column, qint64& key) {
    return SortKey(row, column, key);
}

void FXListBoxController::EventDrag(FXDrag& drag) {
    Drag(drag);
}

bool FXListBoxController::EventDraggable(int row) {
    return Draggable(row);
}

void FXListBoxController::EventDrop(const std::shared_ptr<FXDrag>& drag, int row) {
    Drop(drag, row);
}

bool FXListBoxController::EventDroppable(int row) {
    return Droppable(row);
}

void FXListBoxController::EventExpandRow(int row) {
    ExpandRow(row);
}

void FXListBoxController::EventSortColumn() {
    try {
        FXListBox& view = RequireView("EventSortColumn");
        SortedColumn = view.SortedColumn();
        SortAscending = view.ColumnSortDirection(SortedColumn) == FXDragListBox::SortAscending;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXListBoxController::Headings(std::initializer_list<const char*> keys) {
    QStringList headings;
    for (const char* key : keys)
        headings << AppServices::LocalizedString(QLatin1String(key));
    return headings.join(QLatin1Char('\t'));
}
