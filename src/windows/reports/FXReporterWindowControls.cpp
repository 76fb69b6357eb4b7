/*
 * Builds the report window's controls at fixed design coordinates and keeps them in step with the
 * language, the window's size and the toolbar settings. CreateControls0 makes the toolbar first,
 * then the options and filters with each group box ahead of its children, then the preview and the
 * refresh timer, and ties the controls to their handlers. The pop-ups start without rows; Localize
 * fills them and refills them later without losing the selection. The toolbar setters let the base
 * apply a change before they store it.
 */
#include "FXReporterWindow.h"

#include "FXReportGenerator.h"
#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"
#include "ui/pageview/FXToolCursors.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// The lock sets say which window edges a control follows when the window is resized; kLeftRight
// makes it stretch sideways.
const FXLocks kNone = FXLock::None;
const FXLocks kLeftRight = FXLock::Left | FXLock::Right;
// The toolbar setters below store their values under this prefix.
const QString kPrefix = QStringLiteral("Reporter");

// The scope rows' text keys and tags; the separator row has neither.
struct ScopeRow {
    // Null marks the separator, which Localize tests for before it looks up a text.
    const char* key;
    int tag;
};
// The tag, not the position, names the scope: the separator takes up a row, so the tags run from 1
// to 4 over five rows.
const ScopeRow kScopeRows[] = {{"ReporterAllFaxes", 1},
                               {"ReporterFaxesOfToday", 2},
                               {"ReporterFaxesOfThisWeek", 3},
                               {nullptr, 0},
                               {"ReporterFaxesOfCustomDates", 4}};

// The rectangle of a control that lies in a group box, given in the window's coordinates.
QRect Within(const QRect& box, const QRect& rect) {
    // Children of a box are placed relative to it, while the layout is written in window
    // coordinates. The scope label at (36, 122) in the options box at (20, 92) lands at (16, 30),
    // its size unchanged.
    return rect.translated(-box.topLeft());
}

// The two boxes share a top and a height and stand 12 apart: the options end at 20 + 342 = 362 and
// the filters start at 374. The filters end at 374 + 181 = 555, the right edge of the title field,
// so both stretch along the same line.
const QRect kOptionsBox(20, 92, 342, 129);
const QRect kFiltersBox(374, 92, 181, 129);

} // namespace

// The order matters: a group box must exist before the controls that are handed it as their
// parent, and the members set here are used unchecked by Localize and SetToolbarVisible.
void FXReporterWindow::CreateControls0() {
    CreateToolbar();
    mTitleLabel =
        AddLabel(QStringLiteral("ReporterTitleLabel"), QRect(20, 59, 50, 20), QStringLiteral("Title:"));
    mTitleField = AddField(QStringLiteral("TitleField"), QRect(82, 58, 473, 22), nullptr, kLeftRight);
    ConnectEntry(mTitleField, &FXEditField::TextChange, &FXReporterWindow::TitleField_TextChange);

    // Without locks the options box keeps its width; the filters box beside it takes up the
    // sideways growth.
    mOptionsBox = new QGroupBox(QStringLiteral("Options"));
    AddControl(mOptionsBox, QStringLiteral("ReporterOptionsBox"), kOptionsBox, kNone);
    mScopeLabel = AddLabel(QStringLiteral("ReporterScopeLabel"), Within(kOptionsBox, QRect(36, 122, 75, 20)),
                           QStringLiteral("Scope:"), mOptionsBox);
    // No rows are added here. Localize fills the pop-up, so that the texts come from one place at
    // the start and after a change of language.
    mScope = new FXPopupMenu;
    AddControl(mScope, QStringLiteral("Scope"), Within(kOptionsBox, QRect(123, 122, 206, 20)), kNone, {},
               mOptionsBox);
    ConnectEntry(mScope, &FXPopupMenu::Change, &FXReporterWindow::Scope_Change);
    mFromLabel = AddLabel(QStringLiteral("ReporterFromLabel"), Within(kOptionsBox, QRect(40, 154, 43, 20)),
                          QStringLiteral("From"), mOptionsBox);
    mFromLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mStartDateField =
        AddField(QStringLiteral("StartDateField"), Within(kOptionsBox, QRect(91, 153, 75, 22)), mOptionsBox);
    // A placeholder in the shape of a date, shown until a real one is written.
    mStartDateField->SetText(QStringLiteral("00/00/00"));
    mStartDateButton =
        AddBevelButton(QStringLiteral("StartDateButton"), Within(kOptionsBox, QRect(170, 153, 22, 22)),
                       mOptionsBox, &FXReporterWindow::StartDateButton_Action);
    mToLabel = AddLabel(QStringLiteral("ReporterToLabel"), Within(kOptionsBox, QRect(197, 154, 20, 20)),
                        QStringLiteral("To"), mOptionsBox);
    mToLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mEndDateField =
        AddField(QStringLiteral("EndDateField"), Within(kOptionsBox, QRect(228, 153, 75, 22)), mOptionsBox);
    mEndDateButton =
        AddBevelButton(QStringLiteral("EndDateButton"), Within(kOptionsBox, QRect(307, 153, 22, 22)),
                       mOptionsBox, &FXReporterWindow::EndDateButton_Action);
    // The dates are picked with the buttons beside the fields. Read-only and without focus, the
    // fields cannot take typed text that would differ from the range the report filters by.
    for (FXEditField* field : {mStartDateField, mEndDateField}) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
    mSortLabel = AddLabel(QStringLiteral("ReporterSortLabel"), Within(kOptionsBox, QRect(36, 188, 55, 20)),
                          QStringLiteral("Sort:"), mOptionsBox);
    // Its rows are the report's columns, which depend on the report type, so Localize adds them
    // from the generator.
    mSort = new FXPopupMenu;
    AddControl(mSort, QStringLiteral("Sort"), Within(kOptionsBox, QRect(103, 188, 125, 20)), kNone, {},
               mOptionsBox);
    ConnectEntry(mSort, &FXPopupMenu::Change, &FXReporterWindow::Sort_Change);
    mAscending = AddCheckBox(QStringLiteral("ReporterAscending"),
                             Within(kOptionsBox, QRect(240, 188, 106, 20)), QStringLiteral("Ascending"),
                             mOptionsBox, kNone, &FXReporterWindow::ReporterAscending_Action);

    mFiltersBox = new QGroupBox(QStringLiteral("Filters"));
    AddControl(mFiltersBox, QStringLiteral("ReporterFiltersBox"), kFiltersBox, kLeftRight);
    // One row per status filter. The member pointers tell the loop which field receives the new
    // check box and which handler answers it, so a further filter needs a row here besides its
    // field and handler. The tops lie 22 apart for boxes 20 high, and the last ends at 188 + 20 =
    // 208, inside the box's bottom at 221.
    const struct {
        const char* name;
        const char* caption;
        int top;
        QCheckBox* FXReporterWindow::*box;
        void (FXReporterWindow::*entry)();
    } filters[] = {
        {"ReporterIncludeSent", "Include Sent", 122, &FXReporterWindow::mIncludeSent,
         &FXReporterWindow::ReporterIncludeSent_Action},
        {"ReporterIncludeFailed", "Include Failed", 144, &FXReporterWindow::mIncludeFailed,
         &FXReporterWindow::ReporterIncludeFailed_Action},
        {"ReporterIncludeRejected", "Include Rejected", 166, &FXReporterWindow::mIncludeRejected,
         &FXReporterWindow::ReporterIncludeRejected_Action},
        {"ReporterIncludeSuspended", "Include Suspended", 188, &FXReporterWindow::mIncludeSuspended,
         &FXReporterWindow::ReporterIncludeSuspended_Action},
    };
    for (const auto& filter : filters)
        this->*filter.box =
            AddCheckBox(QLatin1String(filter.name), Within(kFiltersBox, QRect(390, filter.top, 149, 20)),
                        QLatin1String(filter.caption), mFiltersBox, kLeftRight, filter.entry);
    // The check boxes stretch with their box, which stretches with the window.
    Controls().InnerResized(mFiltersBox, kFiltersBox.size());
    // The call above covers the initial size; from here on eventFilter repeats it for each resize
    // of the box.
    mFiltersBox->installEventFilter(this);

    mPreviewPane = new FXPicturePane;
    // The pane is locked to all four edges and so takes the window's growth in both directions. It
    // ends at 233 + 273 = 506, where the status line starts.
    AddControl(mPreviewPane, QStringLiteral("PreviewPane"), QRect(0, 233, 560, 273),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mPreviewPane->BackColor = QColor(153, 153, 153);
    mPreviewPane->HasPictureBorder = true;
    mPreviewPane->InsetLeft = mPreviewPane->InsetTop = mPreviewPane->InsetRight = mPreviewPane->InsetBottom =
        5;
    mPreviewPane->BlockRepaints = false;
    mPreviewPane->SetPasteNum(0);
    mPreviewPane->setFocusPolicy(Qt::StrongFocus);
    connect(mPreviewPane, &FXPicturePane::Paint, this, [this](QPainter& painter) {
        // A grey rule along the top and the bottom row frames the page between the options and
        // the status line.
        const int width = mPreviewPane->width();
        const int height = mPreviewPane->height();
        painter.setPen(QColor(153, 153, 153));
        painter.drawLine(0, 0, width - 1, 0);
        // Rows count from 0, so in a pane 273 high the last visible one is 272; a line drawn at
        // the height itself would fall outside.
        painter.drawLine(0, height - 1, width - 1, height - 1);
    });
    mPreviewPane->SetCursorHandler(FXToolCursors::ForPane(*mPreviewPane, FXCursors::Shared(), false));

    mVerticalScrollBar = new FXPicturePaneScrollBar(Qt::Vertical);
    AddControl(mVerticalScrollBar, QStringLiteral("VerticalScrollBar"), QRect(560, 233, 16, 273),
               FXLock::Top | FXLock::Right | FXLock::Bottom);
    mVerticalScrollBar->setRange(0, 100);
    mVerticalScrollBar->setValue(0);
    mVerticalScrollBar->setSingleStep(1);
    mVerticalScrollBar->setPageStep(20);
    // With tracking on, the bar reports its value while the user drags the slider and not just on
    // release.
    mVerticalScrollBar->setTracking(true);
    mVerticalScrollBar->setFocusPolicy(Qt::StrongFocus);

    // Locked to the bottom but not the top, the line keeps its height and moves with the window's
    // lower edge: 506 + 14 = 520, the content height set in Layout.
    mProgressText =
        AddLabel(QStringLiteral("ProgressText"), QRect(8, 506, 499, 14), QStringLiteral("Status bar"),
                 nullptr, FXLock::Left | FXLock::Right | FXLock::Bottom);

    mRefreshTimer = new QTimer(this);
    mRefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    // The timer fires once, 250 ms after a start, and then rests until it is started again.
    // Starting it while it waits begins the wait anew.
    mRefreshTimer->setSingleShot(true);
    mRefreshTimer->setInterval(250);
    connect(mRefreshTimer, &QTimer::timeout, this, [this] { Guard([this] { RefreshTimer_Action(); }); });
}

void FXReporterWindow::CreateToolbar() {
    // Each row gives the button's name, its left edge, its four icons and its handler. The left
    // edges 5, 44 and 83 are 39 apart, which leaves 5 between buttons 34 wide.
    const FXToolbarRow<FXReporterWindow> buttons[] = {
        {"ReporterExport",
         5,
         nullptr,
         {SaveToFileIconS, SaveToFileIconSD, SaveToFileIconL, SaveToFileIconLD},
         &FXReporterWindow::ReporterExport_Action},
        {"ReporterPrint",
         44,
         nullptr,
         {PrintIconS, PrintIconSD, PrintIconL, PrintIconLD},
         &FXReporterWindow::ReporterPrint_Action},
        {"HelpButton",
         83,
         nullptr,
         {HelpIconS, HelpIconSD, HelpIconL, HelpIconLD},
         &FXReporterWindow::HelpButton_Action},
    };
    mToolbar = AddToolbar(QStringLiteral("ReportToolbar"), QRect(0, 0, 575, 44), QSize(34, 34), buttons);
    // The window's toolbar before the first localization, which texts its menu.
    SetToolbar(mToolbar);
    // The buttons are fetched by name from the rows above, so these indexes must follow any change
    // in the order of the table.
    mExportButton = ToolbarButton(QLatin1String(buttons[0].name));
    mPrintButton = ToolbarButton(QLatin1String(buttons[1].name));
    mHelpButton = ToolbarButton(QLatin1String(buttons[2].name));
}

// Without a box the label belongs to the window and the rectangle is in window coordinates; with
// one, the caller must pass it relative to the box, as Within does. The helpers below share this
// rule.
QLabel* FXReporterWindow::AddLabel(const QString& name, const QRect& rect, const QString& caption,
                                   QWidget* box, FXLocks locks) {
    auto* label = new QLabel(caption);
    AddControl(label, name, rect, locks, {}, box);
    return label;
}

FXEditField* FXReporterWindow::AddField(const QString& name, const QRect& rect, QWidget* box, FXLocks locks) {
    auto* field = new FXEditField;
    AddControl(field, name, rect, locks, {}, box);
    return field;
}

QCheckBox* FXReporterWindow::AddCheckBox(const QString& name, const QRect& rect, const QString& caption,
                                         QWidget* box, FXLocks locks, void (FXReporterWindow::*entry)()) {
    auto* check = new QCheckBox(caption);
    AddControl(check, name, rect, locks, {}, box);
    // Qt emits clicked for the user's clicks but not for setChecked, so code can set the box to
    // match an option without running the handler.
    ConnectEntry(check, &QCheckBox::clicked, entry);
    return check;
}

QPushButton* FXReporterWindow::AddBevelButton(const QString& name, const QRect& rect, QWidget* box,
                                              void (FXReporterWindow::*entry)()) {
    auto* button = new QPushButton;
    // Without focus, a click on the button leaves the keyboard focus in the control that had it.
    button->setFocusPolicy(Qt::NoFocus);
    AddControl(button, name, rect, kNone, {}, box);
    ConnectEntry(button, &QPushButton::clicked, entry);
    return button;
}

bool FXReporterWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers the resize event after the widget has its new geometry, so size() is already the
    // new one. The event still goes on to the base and is not consumed here.
    if (watched == mFiltersBox && event->type() == QEvent::Resize)
        Controls().InnerResized(mFiltersBox, mFiltersBox->size());
    return FXWindow::eventFilter(watched, event);
}

void FXReporterWindow::HelpButton_Action() {
    ShowContextualHelp();
}

void FXReporterWindow::Localize() {
    // The pop-ups are refilled in place: their changes are not the user's, and the chosen
    // scope keeps its dates.
    const QScopedValueRollback adjusting(mAdjusting, true);
    FXWindow::Localize();
    if (mType == Incoming)
        setWindowTitle(AppServices::LocalizedString(QStringLiteral("ReporterIncomingFaxesTitle")));
    else if (mType == Outgoing)
        setWindowTitle(AppServices::LocalizedString(QStringLiteral("ReporterOutgoingFaxesTitle")));

    // The index is read before the rows are deleted and set again once they are back. It still
    // points at the same scope because the rows are added in the same order each time.
    const int scope = mScope->ListIndex();
    mScope->DeleteAllRows();
    for (const ScopeRow& row : kScopeRows) {
        if (row.key)
            mScope->AddRow(AppServices::LocalizedString(QLatin1String(row.key)), row.tag);
        else
            mScope->insertSeparator(mScope->RowCount());
    }
    mScope->SetListIndex(scope);

    // The rows follow the generator's column order, so a row's position matches the column's
    // number. A report of type Other has no columns and leaves the pop-up empty.
    const int sort = mSort->ListIndex();
    mSort->DeleteAllRows();
    for (const FXReportColumn& column : mPreviewer->Columns(mType))
        mSort->AddRow(column.Title());
    mSort->SetListIndex(sort);
}

void FXReporterWindow::SetToolbarMode(int mode) {
    FXWindow::SetToolbarMode(mode);
    StoreToolbarMode(kPrefix, mode);
}

void FXReporterWindow::SetToolbarSmallSize(bool value) {
    FXWindow::SetToolbarSmallSize(value);
    StoreToolbarFlag(kPrefix, "ToolbarSmallSize", value);
}

void FXReporterWindow::SetToolbarVisible(bool value) {
    FXWindow::SetToolbarVisible(value);
    // The state is read back from the window instead of taken from the argument, so the menu's
    // check mark and the stored flag agree with what the window reports.
    const bool visible = ToolbarVisible();
    // The entry is looked up in the shared menu bar on each call and may be missing, in which case
    // there is no check mark to set.
    if (FXMenuItem* item = MenuViewToolbar())
        item->SetChecked(visible);
    mPreviewPane->Resized();
    StoreToolbarFlag(kPrefix, "ToolbarVisible", visible);
}
