#include "FXListBox.h"

#include "FXListBoxController.h"
#include "FXTypeAheadTimer.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "ui/chrome/FXMenuBar.h"

#include <QKeyEvent>

FXListBox::FXListBox(QWidget* parent) : FXDragListBox(parent) {
    SetHeadingVisible(false);
    mMenuHandlers.Bind(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

FXListBox::~FXListBox() {
    Close();
}

void FXListBox::SetController(const std::shared_ptr<FXListBoxController>& controller) {
    try {
        if (mController)
            mController->SetView(nullptr);
        mController = controller;
        if (mController) {
            mController->SetView(this);
            mController->Populate();
        } else {
            DeleteAllRows();
            SetHeadingVisible(false);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::vector<std::shared_ptr<FXObject>> FXListBox::AllObjects() const {
    return mController ? mController->AllObjects() : std::vector<std::shared_ptr<FXObject>>();
}

std::vector<std::shared_ptr<FXObject>> FXListBox::SelectedObjects() const {
    return mController ? mController->SelectedObjects() : std::vector<std::shared_ptr<FXObject>>();
}

void FXListBox::Localize() {
    if (mController)
        mController->Localize();
}

bool FXListBox::_EditSelectAll_Action() {
    try {
        if (!ImplementsSelectAll())
            return false;
        selectAll();
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBox::Event_EnableMenuItems() {
    try {
        FXMenuBar* bar = FXMenuBar::Instance();
        if (bar->IsInstalled(window())) {
            FXMenuItem* edit = bar->Child(QStringLiteral("MenuEdit"));
            if (FXMenuItem* item = edit ? edit->Child(QStringLiteral("EditSelectAll")) : nullptr)
                item->SetEnabled(ImplementsSelectAll());
        }
        emit EnableMenuItems();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBox::Close() {
    if (mClosed)
        return;
    mClosed = true;
    emit Closing();
    if (mController) {
        mController->SetView(nullptr);
        mController->SetModel(static_cast<FXMonitored*>(nullptr));
    }
}

void FXListBox::showEvent(QShowEvent* event) {
    FXDragListBox::showEvent(event);
    if (mTimer)
        return;
    mTimer = new FXTypeAheadTimer(mTypeAheadClock, this);
    emit Open();
}

bool FXListBox::CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) {
    return mController && mController->EventCellBackgroundPaint(g, cell, row, column);
}

bool FXListBox::CellTextPaint(QPainter& g, const QRect& cell, int row, int column) {
    return mController && mController->EventCellTextPaint(g, cell, row, column);
}

bool FXListBox::CompareRows(int row1, int row2, int column, int& result) {
    if (mCompareRowsHandler && mCompareRowsHandler(row1, row2, column, result))
        return true;
    return mController && mController->EventCompareRows(row1, row2, column, result);
}

bool FXListBox::SortKey(int row, int column, qint64& key) {
    // The window's order, asked first, has no keys.
    return !mCompareRowsHandler && mController && mController->EventSortKey(row, column, key);
}

void FXListBox::Drag(FXDrag& payload) {
    if (mController)
        mController->EventDrag(payload);
}

bool FXListBox::Draggable(int row) {
    return mController && mController->EventDraggable(row);
}

void FXListBox::Drop(const std::shared_ptr<FXDrag>& payload, int row) {
    if (mController)
        mController->EventDrop(payload, row);
}

bool FXListBox::Droppable(int row) {
    return mController && mController->EventDroppable(row);
}

void FXListBox::ExpandRow(int row) {
    try {
        if (mController)
            mController->EventExpandRow(row);
        emit ExpandedRow(row);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXListBox::SortColumn(int /*column*/) {
    try {
        if (mController)
            mController->EventSortColumn();
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXListBox::MouseDown(int x, int y) {
    setFocus(Qt::MouseFocusReason);
    return mMouseDownHandler && mMouseDownHandler(x, y);
}

bool FXListBox::KeyDown(QKeyEvent* event) {
    try {
        if (mKeyDownHandler && mKeyDownHandler(event))
            return true;
        // Only typed characters make a prefix; arrows and the like move the selection.
        const QString key = event->text();
        const bool printable =
            !key.isEmpty() && key.at(0).isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!DisableTypeAhead && printable)
            TypeAhead(key);
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXListBox::SetTypeAheadClock(FXTypeAheadTimer::Clock clock) {
    mTypeAheadClock = std::move(clock);
    if (mTimer)
        mTimer->SetClock(mTypeAheadClock);
}

void FXListBox::TypeAhead(const QString& key) {
    if (!mTimer)
        mTimer = new FXTypeAheadTimer(mTypeAheadClock, this);
    mTimer->AppendKey(key);
    const QString prefix = mTimer->GetTypeAheadString();
    const int column = SortedColumn() >= 0 && SortedColumn() < ColumnCount() ? SortedColumn() : 0;
    if (column >= ColumnCount())
        return;
    for (int row = 0; row < RowCount(); ++row) {
        if (Cell(row, column).left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0) {
            SetListIndex(row);
            return;
        }
    }
}
