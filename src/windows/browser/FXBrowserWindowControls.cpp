/*
 * Builds the main window's controls and wires them to its handlers. CreateControls0 makes the
 * toolbar, lists, preview, filter row, status line, timers and splitters; CreateControls1 adds the
 * picture flow and the switch between the two views. Signals reach the window's methods through
 * ConnectEntry or a lambda run under Guard, and toolbar clicks end in an FXAction found at click
 * time. Controls are kept as plain member pointers, so a step that uses one must follow the step
 * that creates it: ApplySmallFont, for example, needs the lists, preview and filter row of
 * CreateControls0.
 */
#include "FXBrowserWindow.h"

#include "actions/FXAction.h"
#include "actions/FXApplicationActions.h"
#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXSearchField.h"
#include "ui/chrome/FXSegmentedControl.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXDragRectangle.h"
#include "ui/listkit/FXListBox.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pictureflow/FXPictureFlow.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// The names are keys: BindToolbarButtons finds the buttons by them, so a rename has to be made in
// both places. The positions advance by 45, the 40 pixel button width given to AddToolbar plus a
// gap of 5: 6, 51, 96 and so on. A new row needs a binding as well, or its click does nothing.
const FXToolbarRow<FXBrowserWindow> kButtons[] = {
    {"BrowserLogin", 6, "Login", {LoginIconS, LoginIconSD, LoginIconL, LoginIconLD}},
    {"BrowserNewFax", 51, "New Fax", {NewFaxIconS, NewFaxIconSD, NewFaxIconL, NewFaxIconLD}},
    {"BrowserView", 96, "View", {ViewIconS, ViewIconSD, ViewIconL, ViewIconLD}},
    {"BrowserAssign", 141, "Assign", {AssignIconS, AssignIconSD, AssignIconL, AssignIconLD}},
    {"BrowserEdit", 186, "Edit", {EditIconS, EditIconSD, EditIconL, EditIconLD}},
    {"BrowserFile", 231, "File", {FileIconS, FileIconSD, FileIconL, FileIconLD}},
    {"BrowserHold", 276, "Hold", {HoldIconS, HoldIconSD, HoldIconL, HoldIconLD}},
    {"BrowserNewContact",
     321,
     "New Contact",
     {NewContactIconS, NewContactIconSD, NewContactIconL, NewContactIconLD}},
    {"BrowserRefresh", 366, "Refresh", {RefreshIconS, RefreshIconSD, RefreshIconL, RefreshIconLD}},
    {"BrowserNewGroup", 411, "New Group", {NewGroupIconS, NewGroupIconSD, NewGroupIconL, NewGroupIconLD}},
    {"BrowserForward", 456, "Forward", {ForwardIconS, ForwardIconSD, ForwardIconL, ForwardIconLD}},
    {"BrowserResend", 501, "Resend", {ResendIconS, ResendIconSD, ResendIconL, ResendIconLD}},
    {"BrowserReject", 546, "Reject", {RejectIconS, RejectIconSD, RejectIconL, RejectIconLD}},
    {"BrowserDelete", 591, "Delete", {DeleteIconS, DeleteIconSD, DeleteIconL, DeleteIconLD}},
    {"HelpButton", 636, "Help", {HelpIconS, HelpIconSD, HelpIconL, HelpIconLD}},
};

const FXLocks kNone = FXLock::None;

// Shared set-up of the folder and item lists, which differ here just in row height and in whether
// several rows can be selected.
void SetUpList(FXListBox* list, int rowHeight, bool multiple) {
    list->SetColumnCount(1);
    list->SetHeadingVisible(true);
    list->SetHierarchical(false);
    list->SetMultipleSelection(multiple);
    list->SetSortedColumn(-1);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Row height comes from the style sheet: 19 gives "height: 19px". The sheet names no font, so
    // the one ApplySmallFont sets later still applies. Another setStyleSheet call on the list
    // would replace this rule and lose the height.
    list->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(rowHeight));
}

// Both bars share the minimum offset of 150 and differ in the maximum one. The horizontal bar's
// value is read again when it opens, to decide when the preview hides.
void SetUpSplitter(SmartSplitter* splitter, int maxOffset) {
    splitter->DisableLiveDrag = true;
    splitter->MinLimit = 0;
    splitter->MinLimitOffset = 150;
    splitter->MaxLimit = 0;
    splitter->MaxLimitOffset = maxOffset;
    splitter->StopAtMinOffset = true;
    splitter->StopAtMaxOffset = true;
    splitter->StayProportional = false;
    splitter->handleCount = 0;
    splitter->handleDimple = false;
    splitter->handleLarge = false;
    splitter->doNotAttachEmbeddedControls = false;
    splitter->showWarningsDialogs = false;
}

} // namespace

// The rectangles interlock, so a change to one usually moves its neighbours. Across, the folder
// list ends at -1 + 194 = 193, the vertical bar fills 193 to 198 and the item list starts at 198.
// Down, the horizontal bar fills 268 to 273, the preview starts at 273 and ends at 476, level with
// the item list's 88 + 388.
void FXBrowserWindow::CreateControls0() {
    CreateToolbar();

    mFolderList = new FXListBox;
    AddControl(mFolderList, QStringLiteral("FolderList"), QRect(-1, 88, 194, 179),
               FXLock::Top | FXLock::Bottom);
    SetUpList(mFolderList, 19, false);
    mFolderList->MenuHandlers().Bind(QStringLiteral("EditSelectAll"),
                                     [list = mFolderList] { return list->_EditSelectAll_Action(); });
    ConnectEntry(mFolderList, &FXDragListBox::Change, &FXBrowserWindow::FolderList_Change);
    ConnectEntry(mFolderList, &FXDragListBox::DoubleClick, &FXBrowserWindow::FolderList_DoubleClick);
    // The result travels through a local because the call runs inside Guard's lambda. It starts as
    // false, so if the handler throws and Guard absorbs it, the key counts as not handled.
    mFolderList->SetKeyDownHandler([this](QKeyEvent* event) {
        bool handled = false;
        Guard([&] { handled = FolderList_KeyDown(event); });
        return handled;
    });
    // Lets the window's eventFilter see the list's events before the list does; returning true
    // there withholds an event from the list. FolderList_GotFocus has no signal connected here.
    mFolderList->installEventFilter(this);

    mPreviewPane = new FXPicturePane;
    AddControl(mPreviewPane, QStringLiteral("PreviewPane"), QRect(-1, 273, 194, 203), FXLock::Bottom);
    mPreviewPane->BackColor = QColor(0x99, 0x99, 0x99);
    mPreviewPane->HasPictureBorder = true;
    // The preview takes no keyboard focus by click or Tab, so it never becomes a third focus
    // holder beside the two lists, whose focus decides what GetFocusedObjects returns.
    mPreviewPane->setFocusPolicy(Qt::NoFocus);

    mItemList = new FXListBox;
    // Locked on all four sides, so this list takes up the window's growth in both directions.
    AddControl(mItemList, QStringLiteral("ItemList"), QRect(198, 88, 539, 388),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    SetUpList(mItemList, 17, true);
    mItemList->MenuHandlers().Bind(QStringLiteral("EditSelectAll"),
                                   [list = mItemList] { return list->_EditSelectAll_Action(); });
    ConnectEntry(mItemList, &FXDragListBox::Change, &FXBrowserWindow::ItemList_Change);
    ConnectEntry(mItemList, &FXDragListBox::DoubleClick, &FXBrowserWindow::ItemList_DoubleClick);
    mItemList->SetKeyDownHandler([this](QKeyEvent* event) {
        bool handled = false;
        Guard([&] { handled = ItemList_KeyDown(event); });
        return handled;
    });
    mItemList->installEventFilter(this);

    mShowAllUsers = new QCheckBox(QStringLiteral("Show all users"));
    AddControl(mShowAllUsers, QStringLiteral("BrowserShowAllUsers"), QRect(9, 67, 130, 16),
               FXLock::Left | FXLock::Top);
    // QCheckBox sends clicked for the user's action but not for setChecked, so setting the box
    // from code does not run the handler.
    ConnectEntry(mShowAllUsers, &QCheckBox::clicked, &FXBrowserWindow::BrowserShowAllUsers_Action);

    mFilterField = new FXPopupMenu;
    AddControl(mFilterField, QStringLiteral("BrowserFilterField"), QRect(356, 62, 105, 20),
               FXLock::Top | FXLock::Right);
    // Unlike clicked, currentIndexChanged is also sent when code changes the index, even when the
    // first entry is added to an empty box. Code that fills or sets this menu should therefore
    // hold an AdjustingScope.
    ConnectEntry(mFilterField, &QComboBox::currentIndexChanged, &FXBrowserWindow::BrowserFilterField_Change);

    mFilterCondition = new FXPopupMenu;
    AddControl(mFilterCondition, QStringLiteral("BrowserFilterCondition"), QRect(467, 62, 130, 20),
               FXLock::Top | FXLock::Right);
    ConnectEntry(mFilterCondition, &QComboBox::currentIndexChanged,
                 &FXBrowserWindow::BrowserFilterCondition_Change);

    // The field answers the edit commands itself while it has the focus.
    mFilterValue = new FXSearchField;
    AddControl(mFilterValue, QStringLiteral("BrowserFilterValue"), QRect(606, 64, 122, 20),
               FXLock::Top | FXLock::Right);
    ConnectEntry(mFilterValue, &FXEditField::TextChange, &FXBrowserWindow::BrowserFilterValue_TextChange);

    mProgressText = new QLabel(QStringLiteral("Status bar"));
    AddControl(mProgressText, QStringLiteral("ProgressText"), QRect(8, 483, 586, 13),
               FXLock::Left | FXLock::Right | FXLock::Bottom);

    // Armed for one shot by each showing and at the end of each refresh pass.
    mQueueRefreshTimer = new QTimer(this);
    mQueueRefreshTimer->setObjectName(QStringLiteral("QueueRefreshTimer"));
    mQueueRefreshTimer->setSingleShot(true);
    // In milliseconds, so one minute. As the timer is armed when a pass ends, the minute is a
    // pause between passes: one that takes 20 seconds puts the starts 80 seconds apart.
    mQueueRefreshTimer->setInterval(60000);
    ConnectEntry(mQueueRefreshTimer, &QTimer::timeout, &FXBrowserWindow::QueueRefreshTimer_Action);

    // Armed by each change of the item selection: a quick run of changes costs one update.
    mItemRefreshTimer = new QTimer(this);
    mItemRefreshTimer->setObjectName(QStringLiteral("ItemRefreshTimer"));
    mItemRefreshTimer->setSingleShot(true);
    // Starting a running QTimer begins its wait again. Selection changes at 0, 100 and 200 ms thus
    // lead to a single timeout at about 450 ms.
    mItemRefreshTimer->setInterval(250);
    ConnectEntry(mItemRefreshTimer, &QTimer::timeout, &FXBrowserWindow::ItemRefreshTimer_Action);

    mVerticalSplit = new SmartSplitter;
    AddControl(mVerticalSplit, QStringLiteral("VerticalSplit"), QRect(193, 88, 5, 388),
               FXLock::Top | FXLock::Bottom);
    SetUpSplitter(mVerticalSplit, 500);
    ConnectEntry(mVerticalSplit, &SmartSplitter::Moved, &FXBrowserWindow::VerticalSplit_Moved);
    mHorizontalSplit = new SmartSplitter;
    AddControl(mHorizontalSplit, QStringLiteral("HorizontalSplit"), QRect(-1, 268, 195, 5), FXLock::Bottom);
    SetUpSplitter(mHorizontalSplit, 10);
    ConnectEntry(mHorizontalSplit, &SmartSplitter::Moved, &FXBrowserWindow::HorizontalSplit_Moved);
    // A closed preview is as high as the bar's stop: the pane hides there rather than show a
    // sliver of its page or message.
    connect(mHorizontalSplit, &SmartSplitter::Open, this, [this] {
        // Attaching comes first, because the next call sets a limit for a control that is already
        // attached.
        mHorizontalSplit->attachNearbyControls();
        // With the offset of 10 from SetUpSplitter this passes 11, so a pane 10 pixels high is
        // below the limit. Deriving it from MaxLimitOffset keeps the two in step when the stop
        // changes.
        mHorizontalSplit->setAttachedControlMinSizeVisible(mPreviewPane,
                                                           mHorizontalSplit->MaxLimitOffset + 1);
    });

    auto* dragRectangle = new FXDragRectangle;
    mDragRectangle = dragRectangle;
    // The local variable keeps the concrete type that SetDragRectangle is given; the member is
    // just a QWidget pointer. The item list must already exist by this point.
    AddControl(dragRectangle, QStringLiteral("DragRectangle"), QRect(261, 393, 100, 100), kNone);
    mItemList->SetDragRectangle(dragRectangle);

    auto* wheel = new ProgressWheel;
    mProgressWheel = wheel;
    AddControl(wheel, QStringLiteral("ProgressWheel1"), QRect(702, 481, 16, 16),
               FXLock::Right | FXLock::Bottom);
}

void FXBrowserWindow::CreateToolbar() {
    mToolbar = AddToolbar(QStringLiteral("BrowserToolbar"), QRect(0, 0, 736, 60), QSize(40, 50), kButtons);
    // The two-command buttons open with their first face (login, hold).
    for (FXToolbarButton* button : mToolbar->findChildren<FXToolbarButton*>())
        button->setProperty("FXFace", button->objectName());
    // Has to follow AddToolbar, since the binding looks up finished buttons by name.
    BindToolbarButtons();
}

// The table holds pointers to the window's action members, not the actions themselves. They are
// read at each click, so the actions may be created after the toolbar and may be gone once the
// window has closed. Order matters: View tries mViewAction first and falls back to mEditAction
// when the first is not enabled.
void FXBrowserWindow::BindToolbarButtons() {
    // A button of two commands runs the one that applies.
    const std::pair<const char*, std::vector<ActionSlot>> commands[] = {
        {"BrowserLogin", {&FXBrowserWindow::mLoginAction, &FXBrowserWindow::mLogoutAction}},
        {"BrowserView", {&FXBrowserWindow::mViewAction, &FXBrowserWindow::mEditAction}},
        {"BrowserAssign", {&FXBrowserWindow::mAssignAction}},
        {"BrowserEdit", {&FXBrowserWindow::mEditAction}},
        {"BrowserFile", {&FXBrowserWindow::mFileAction}},
        {"BrowserHold", {&FXBrowserWindow::mHoldAction, &FXBrowserWindow::mReleaseAction}},
        {"BrowserRefresh", {&FXBrowserWindow::mRefreshAction}},
        {"BrowserForward", {&FXBrowserWindow::mForwardAction}},
        {"BrowserResend", {&FXBrowserWindow::mResendAction}},
        {"BrowserReject", {&FXBrowserWindow::mRejectAction}},
        {"BrowserDelete", {&FXBrowserWindow::mDeleteAction}},
    };
    // The init-capture copies the vector into the lambda. The table is local to this method and is
    // gone by the time a click arrives, so a reference would dangle.
    for (const auto& [name, actions] : commands)
        connect(ToolbarButton(QLatin1String(name)), &FXToolbarButton::Action, this,
                [this, actions = actions] { Guard([&] { RunFirstEnabled(actions); }); });
    // The application's commands, which work on whichever window is in front.
    const std::pair<const char*, const char*> applicationCommands[] = {
        {"BrowserNewFax", "MenuNewFax"},
        {"BrowserNewContact", "MenuNewContact"},
        {"BrowserNewGroup", "MenuNewGroup"},
    };
    // Here copying the bare pointer is enough, because it points to a string literal, which lives
    // as long as the program.
    for (const auto& [name, item] : applicationCommands)
        connect(ToolbarButton(QLatin1String(name)), &FXToolbarButton::Action, this, [item = item] {
            Guard([item] {
                // Looked up anew at each click; when no action is found, the click does nothing.
                if (FXAction* action = FXApplicationActions::Find(QLatin1String(item)))
                    action->Run();
            });
        });
    connect(ToolbarButton(QStringLiteral("HelpButton")), &FXToolbarButton::Action, this,
            [this] { Guard([this] { ShowContextualHelp(); }); });
}

void FXBrowserWindow::CreateControls1() {
    mPictureFlow = new FXPictureFlow;
    AddControl(mPictureFlow, QStringLiteral("PictureFlow"), QRect(-9, 521, 115, 112),
               FXLock::Left | FXLock::Top | FXLock::Right);
    // Starts disabled and hidden to match segment 0, the list view, selected below.
    mPictureFlow->setEnabled(false);
    mPictureFlow->setVisible(false);
    mPictureFlow->setFocusPolicy(Qt::TabFocus);
    mPictureFlow->SetAspectRatio(true);
    mPictureFlow->SetBackColor1(QColor(0x00, 0x00, 0x00));
    mPictureFlow->SetBackColor2(QColor(0x00, 0x00, 0x00));
    mPictureFlow->SetGradient(false);
    mPictureFlow->SetCaptionColor(QColor(0xFF, 0xFF, 0xFF));
    mPictureFlow->SetCaptionSize(13);
    mPictureFlow->SetReflection(160);
    mPictureFlow->SetLiveResize(false);

    mViewSelection = new FXSegmentedControl;
    mViewSelection->AppendSegment(ViewListS(), 26);
    mViewSelection->AppendSegment(ViewPictureFlowS(), 26);
    // Set before the signal is connected, so this initial choice cannot run ViewSelectionSC_Action
    // while the window is still being built.
    mViewSelection->SetSelectedIndex(0);
    ConnectEntry(mViewSelection, &FXSegmentedControl::Action, &FXBrowserWindow::ViewSelectionSC_Action);
    // Added after its segments, because FittingWidth is asked for the width here. The filter field
    // starts at 356, which leaves 72 pixels from 284 for the two segments of 26.
    AddControl(mViewSelection, QStringLiteral("ViewSelectionSC"),
               QRect(284, 61, mViewSelection->FittingWidth(), 22), FXLock::Top | FXLock::Right);
}

void FXBrowserWindow::ApplySmallFont() {
    const QString family = QStringLiteral("System");
    // Used as pixels, not points, so the text does not grow with the screen's logical DPI and
    // keeps fitting the fixed rows of 17 and 19 pixels.
    const int size = 11;
    // The preview gets its font through its own fields; the controls below get a copy of the
    // window's font with just the size changed, so the family named here does not reach them.
    mPreviewPane->TextFont = family;
    mPreviewPane->TextSize = size;
    QFont small = font();
    small.setPixelSize(size);
    for (QWidget* control :
         std::initializer_list<QWidget*>{mProgressText, mShowAllUsers, mFilterField, mFilterCondition,
                                         mFilterValue, mFolderList, mItemList})
        control->setFont(small);
}
