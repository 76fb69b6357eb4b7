/*
 * Builds the composer window's controls in code and places them at fixed design coordinates.
 * Create stores the window and runs the building steps in an order the later ones rely on: the
 * preview's strip and the tab pages must exist before anything is put into them. Positions are
 * written in window coordinates throughout, and the Add helpers convert them to the strip's or the
 * page's own coordinates before handing the control to the window. FillPopup and SelectRow work on
 * the finished menus, refilling them and choosing rows without running past the end.
 */
#include "FXComposerWidgets.h"

#include "model/resources/FXPictures.h"
#include "ui/base/FXWindow.h"
#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneEditor.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// The preview's strip, in window coordinates; its buttons are placed within it.
const QRect kViewerToolbar(313, 81, 443, 32);
// The panel spans x -1 to 310 and y 87 to 499, so its left edge lies one point outside the window.
// AddPageControl derives every page position from this rectangle, so moving it shifts what is
// inside unless the controls' rectangles move too.
const QRect kTabs(-1, 87, 311, 412);
// Starts at y 110, just under the strip's buttons, which end at 86 + 22 = 108, and at x 315, where
// the splitter's bar ends.
const QRect kViewPane(315, 110, 433, 374);

const FXLocks kNone = FXLock::None;
const FXLocks kLeft = FXLock::Left;
const FXLocks kBottom = FXLock::Bottom;
const FXLocks kLeftBottom = FXLock::Left | FXLock::Bottom;

// Both rectangles must be in the same coordinates; the size stays and just the origin moves. The
// zoom button at (576, 86) in a strip at (313, 81) lands at (263, 5).
QRect Within(const QRect& rect, const QRect& parent) {
    return rect.translated(-parent.topLeft());
}

// Gives both lists the same look, which matters because rows move between them.
void SetUpList(FXListBox* list) {
    list->SetColumnCount(4);
    // One width for each of the four columns, so the text has to change along with the column
    // count. Together they take 4 * 94 = 376 points in a list 298 wide, hence the horizontal
    // scroll bar when needed.
    list->SetColumnWidths(QStringLiteral("94,94,94,94"));
    list->SetHeadingVisible(true);
    list->SetHierarchical(false);
    list->SetMultipleSelection(true);
    list->SetSortedColumn(-1);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setStyleSheet(QStringLiteral("QTreeView::item { height: 17px; }"));
}

// Starts from the control's own font, so family and weight stay and just the size changes. The
// size is in pixels, not points, and so does not follow the screen's point scaling.
void SetSmallText(QWidget* control) {
    QFont font = control->font();
    font.setPixelSize(11);
    control->setFont(font);
}

} // namespace

// Call it before using any of the controls, since the members get their widgets here. The window
// is kept by pointer and has to outlive later use of it.
void FXComposerWidgets::Create(FXWindow& window, const std::function<void()>& createToolbar) {
    mWindow = &window;
    CreatePreview();
    // The caller's toolbar is made after the preview's strip and before the tabs, so the callback
    // can't reach the tab pages yet. It is called without a check: an empty std::function would
    // throw here.
    createToolbar();
    CreateTabs();
    CreatePages();
    CreatePane();
}

// The strip comes first because AddPopupButton and AddIconButton place their buttons inside it,
// and AddIconButton recognises a strip button by comparing its parent with ViewerToolbar.
void FXComposerWidgets::CreatePreview() {
    ViewerToolbar = new QWidget;
    ViewerToolbar->setAttribute(Qt::WA_TranslucentBackground);
    mWindow->AddControl(ViewerToolbar, QStringLiteral("ViewerToolbar"), kViewerToolbar,
                        FXLock::Left | FXLock::Top | FXLock::Right);
    ComposerZoomPopup =
        AddPopupButton(QStringLiteral("ComposerZoomPopup"), QRect(576, 86, 50, 22), QStringLiteral("Zoom"));
    ComposerPagesPopup =
        AddPopupButton(QStringLiteral("ComposerPagesPopup"), QRect(453, 86, 68, 22), QStringLiteral("Pages"));
    ComposerPreviousPage = AddIconButton(QStringLiteral("ComposerPreviousPage"), QRect(525, 86, 24, 22),
                                         PreviousPageIcon, ViewerToolbar);
    ComposerNextPage = AddIconButton(QStringLiteral("ComposerNextPage"), QRect(548, 86, 24, 22), NextPageIcon,
                                     ViewerToolbar);
    ComposerZoomIn =
        AddIconButton(QStringLiteral("ComposerZoomIn"), QRect(630, 86, 24, 22), ZoomInIcon, ViewerToolbar);
    ComposerZoomOut =
        AddIconButton(QStringLiteral("ComposerZoomOut"), QRect(653, 86, 24, 22), ZoomOutIcon, ViewerToolbar);
    ComposerRotateLeft = AddIconButton(QStringLiteral("ComposerRotateLeft"), QRect(681, 86, 24, 22),
                                       RotateLeftIcon, ViewerToolbar);
    ComposerRotateRight = AddIconButton(QStringLiteral("ComposerRotateRight"), QRect(704, 86, 24, 22),
                                        RotateRightIcon, ViewerToolbar);
    ComposerRotate180 = AddIconButton(QStringLiteral("ComposerRotate180"), QRect(727, 86, 24, 22),
                                      Rotate180Icon, ViewerToolbar);
    ComposerAttachmentsPopup = AddPopupButton(QStringLiteral("ComposerAttachmentsPopup"),
                                              QRect(315, 86, 136, 22), QStringLiteral("Attachments"));
}

// Makes the three pages before any page control: AddPageControl needs the page itself and measures
// the tab bar, whose height depends on the tabs it holds.
void FXComposerWidgets::CreateTabs() {
    ComposerTabs = new QTabWidget;
    ComposerTabs->setDocumentMode(false);
    ComposerTabs->setUsesScrollButtons(false);
    mWindow->AddControl(ComposerTabs, QStringLiteral("ComposerTabs"), kTabs, FXLock::Top | FXLock::Bottom);
    // The order fixes the page numbers used below: 1 is Recipients, 2 is Cover Page and 3 is
    // Options. A page inserted in front would send the controls to the wrong tab.
    for (const char* caption : {"Recipients", "Cover Page", "Options"}) {
        auto* page = new QWidget;
        ComposerTabs->addTab(page, QLatin1String(caption));
        Pages << page;
        // A page changes size with the panel, also while another page is in front.
        mWindow->Controls().InnerResized(page, kTabs.size());
    }
    ComposerTabs->setCurrentIndex(0);

    // Controls are not created in their order on the page. Qt's default Tab key order follows
    // creation, so moving these lines can change the way the focus travels.
    AddLabel(QStringLiteral("ComposerPriorityLabel"), 2, QRect(15, 279, 99, 20), QStringLiteral("Priority:"));
    SubjectField = new QLineEdit;
    AddPageControl(SubjectField, QStringLiteral("SubjectField"), 2, QRect(126, 252, 172, 22), kLeft);
    AddLabel(QStringLiteral("ComposerSubjectLabel"), 2, QRect(15, 253, 99, 20), QStringLiteral("Subject:"));
    Priority = AddPopupMenu(QStringLiteral("Priority"), 2, QRect(126, 279, 172, 20), kLeft);
    AddLabel(QStringLiteral("ComposerCoverPageLabel"), 2, QRect(15, 201, 99, 20),
             QStringLiteral("Cover Page:"));
    CoverPage = AddPopupMenu(QStringLiteral("CoverPage"), 2, QRect(126, 201, 172, 20), kLeft);
    ComposerFineResolution = new QCheckBox(QStringLiteral("Fine resolution"));
    AddPageControl(ComposerFineResolution, QStringLiteral("ComposerFineResolution"), 2,
                   QRect(35, 227, 160, 20), kLeft);
    // The comments end at y 402 and the billing fields start at 410, locked to the bottom. With
    // top and bottom both locked, the comments take up added height instead of leaving a gap above
    // the billing rows.
    CommentsField = new FXEditArea;
    CommentsField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CommentsField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AddPageControl(CommentsField, QStringLiteral("CommentsField"), 2, QRect(5, 357, 298, 45),
                   FXLock::Left | FXLock::Top | FXLock::Bottom);
}

// Fills the pages that CreateTabs made, apart from the contact filter, which CreatePane adds. The
// page number in each call, not the place in this method, decides the tab.
void FXComposerWidgets::CreatePages() {
    AccountPopup = AddPopupMenu(QStringLiteral("AccountPopup"), 2, QRect(126, 123, 172, 20), kLeft);
    AddLabel(QStringLiteral("ComposerAccountLabel"), 2, QRect(15, 123, 99, 20), QStringLiteral("Account:"));
    ComposerPrivate = new QCheckBox(QStringLiteral("Private"));
    AddPageControl(ComposerPrivate, QStringLiteral("ComposerPrivate"), 2, QRect(15, 305, 145, 20), kLeft);
    AddLabel(QStringLiteral("ComposerSendModeLabel"), 2, QRect(15, 175, 99, 20), QStringLiteral("Send As:"));
    SendModePopup = AddPopupMenu(QStringLiteral("SendModePopup"), 2, QRect(126, 175, 172, 20), kLeft);
    // Array indexes start at 0 but control names at 1, and rows lie 29 points apart: i = 2 gives
    // BillingField3 at y 410 + 58 = 468.
    for (int i = 0; i < 3; ++i) {
        BillingFields[i] = new QLineEdit;
        AddPageControl(BillingFields[i], QStringLiteral("BillingField%1").arg(i + 1), 2,
                       QRect(126, 410 + 29 * i, 172, 22), kLeftBottom);
    }
    // Labels sit one point lower than their fields to line up with the text. Their pointers are
    // kept, as is that of the comments label; the other labels made here are left to the window
    // under their names.
    for (int i = 0; i < 3; ++i)
        BillingLabels[i] =
            AddLabel(QStringLiteral("ComposerBilling%1Label").arg(i + 1), 2, QRect(15, 411 + 29 * i, 99, 20),
                     QStringLiteral("Billing %1:").arg(i + 1), kBottom);

    // The one control on the Recipients page locked at both top and bottom, so it takes the added
    // height while the recipients above it keep theirs.
    ContactsList = new FXListBox;
    AddPageControl(ContactsList, QStringLiteral("ContactsList"), 1, QRect(5, 304, 298, 187),
                   FXLock::Left | FXLock::Top | FXLock::Bottom);
    SetUpList(ContactsList);
    RecipientsList = new FXListBox;
    AddPageControl(RecipientsList, QStringLiteral("RecipientsList"), 1, QRect(5, 123, 298, 125), kLeft);
    SetUpList(RecipientsList);

    SenderPopup = AddPopupMenu(QStringLiteral("SenderPopup"), 2, QRect(126, 149, 172, 20), kLeft);
    AddLabel(QStringLiteral("ComposerSenderLabel"), 2, QRect(15, 149, 99, 20), QStringLiteral("Sender:"));
    // The three buttons share the band from y 253 to 275, between the recipients' end at 248 and
    // the contacts' start at 304; the filter's controls use the same gap.
    ComposerQuickRecipient = AddIconButton(QStringLiteral("ComposerQuickRecipient"), QRect(237, 253, 22, 22),
                                           QuickRecipientIcon, Pages[0]);
    ComposerAddRecipient = AddIconButton(QStringLiteral("ComposerAddRecipient"), QRect(169, 253, 22, 22),
                                         AddRecipientIcon, Pages[0]);
    ComposerRemoveRecipient = AddIconButton(QStringLiteral("ComposerRemoveRecipient"),
                                            QRect(203, 253, 22, 22), DeleteRecipientIcon, Pages[0]);
    ComposerCommentsLabel = AddLabel(QStringLiteral("ComposerCommentsLabel"), 2, QRect(15, 331, 99, 20),
                                     QStringLiteral("Comments:"));
    AddLabel(QStringLiteral("ComposerScheduleLabel"), 3, QRect(15, 175, 200, 20),
             QStringLiteral("Schedule:"));
    AddLabel(QStringLiteral("ComposerFaxLineLabel"), 3, QRect(15, 123, 99, 20), QStringLiteral("Fax Line:"));
    AddLabel(QStringLiteral("ComposerPhoneCardLabel"), 3, QRect(15, 149, 99, 20),
             QStringLiteral("Phone Card:"));
    FaxLinePopup = AddPopupMenu(QStringLiteral("FaxLinePopup"), 3, QRect(126, 123, 172, 20), kNone);
    PhoneCardField = new FXEditField;
    AddPageControl(PhoneCardField, QStringLiteral("PhoneCardField"), 3, QRect(126, 148, 172, 22), kNone);
    ComposerSendNow = new QRadioButton(QStringLiteral("Send now"));
    AddPageControl(ComposerSendNow, QStringLiteral("ComposerSendNow"), 3, QRect(35, 201, 200, 20), kNone);
    ComposerSendLater = new QRadioButton(QStringLiteral("Send later"));
    AddPageControl(ComposerSendLater, QStringLiteral("ComposerSendLater"), 3, QRect(35, 227, 200, 20), kNone);
    // Neither is chosen until the form is filled; a group would select one by itself.
    ComposerSendNow->setAutoExclusive(false);
    // With auto-exclusion off, Qt leaves the other button as it is when one is checked, so code
    // that sets one has to clear the other.
    ComposerSendLater->setAutoExclusive(false);
    AddLabel(QStringLiteral("ComposerScheduledTimeLabel"), 3, QRect(50, 253, 64, 20),
             QStringLiteral("Time:"));
    // Midnight is just a starting value. The AP in the format makes the hour a 12-hour one, so
    // this shows as 12:00 AM and 13:05 as 1:05 PM.
    ScheduledTimeField = new QTimeEdit(QTime(0, 0));
    ScheduledTimeField->setDisplayFormat(QStringLiteral("h:mm AP"));
    AddPageControl(ScheduledTimeField, QStringLiteral("ScheduledTimeField"), 3, QRect(126, 252, 100, 22),
                   kNone);
    AddLabel(QStringLiteral("ComposerScheduledDateLabel"), 3, QRect(50, 283, 64, 20),
             QStringLiteral("Date:"));
    ScheduledDateField = new QCalendarWidget;
    ScheduledDateField->setFirstDayOfWeek(Qt::Sunday);
    ScheduledDateField->setGridVisible(false);
    ScheduledDateField->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ScheduledDateField->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    SetSmallText(ScheduledDateField);
    AddPageControl(ScheduledDateField, QStringLiteral("ScheduledDateField"), 3, QRect(126, 282, 180, 160),
                   kNone);
}

// Makes the contact filter's controls on page 1 first, then the picture pane, its scroll bars, the
// status line, the splitter and the progress wheel, which go straight into the window.
void FXComposerWidgets::CreatePane() {
    ComposerFilterField =
        AddPopupMenu(QStringLiteral("ComposerFilterField"), 1, QRect(6, 254, 130, 18), kNone);
    SetSmallText(ComposerFilterField);
    ComposerFilterValue = new FXEditField;
    SetSmallText(ComposerFilterValue);
    AddPageControl(ComposerFilterValue, QStringLiteral("ComposerFilterValue"), 1, QRect(148, 280, 152, 20),
                   FXLock::Left | FXLock::Right);
    ComposerFilterCondition =
        AddPopupMenu(QStringLiteral("ComposerFilterCondition"), 1, QRect(6, 279, 130, 18), kNone);
    SetSmallText(ComposerFilterCondition);

    ViewPane = new FXPicturePane;
    mWindow->AddControl(ViewPane, QStringLiteral("ViewPane"), kViewPane,
                        FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    ViewPane->BackColor = QColor(0x99, 0x99, 0x99);
    ViewPane->HasPictureBorder = true;
    ViewPane->InsetLeft = ViewPane->InsetTop = ViewPane->InsetRight = ViewPane->InsetBottom = 5;
    ViewPane->SetPasteNum(0);
    ViewPane->setFocusPolicy(Qt::StrongFocus);
    // The editor is a child of the pane, so its rectangle is made relative to it: (450, 243)
    // becomes (135, 133).
    ViewPaneEditor = new FXPicturePaneEditor;
    mWindow->AddControl(ViewPaneEditor, QStringLiteral("ViewPaneEditor"),
                        Within(QRect(450, 243, 80, 22), kViewPane), kNone, {}, ViewPane);
    // An explicit hide keeps Qt from showing the editor together with its parent; it stays out of
    // sight until something shows it.
    ViewPaneEditor->hide();
    ViewPane->SetEditor(ViewPaneEditor);

    ScrollBar1 = new FXPicturePaneScrollBar(Qt::Horizontal);
    mWindow->AddControl(ScrollBar1, QStringLiteral("ScrollBar1"), QRect(313, 483, 434, 16),
                        FXLock::Left | FXLock::Right | FXLock::Bottom);
    ScrollBar2 = new FXPicturePaneScrollBar(Qt::Vertical);
    mWindow->AddControl(ScrollBar2, QStringLiteral("ScrollBar2"), QRect(747, 111, 16, 372),
                        FXLock::Top | FXLock::Right | FXLock::Bottom);
    // Both bars start with the same range and steps before the pane receives them. Tracking makes
    // them report values while the thumb is dragged, not just on release.
    for (FXPicturePaneScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setTracking(true);
    }
    ViewPane->SetHorizontalScrollBar(ScrollBar1);
    ViewPane->SetVerticalScrollBar(ScrollBar2);

    ProgressText = new QLabel(QStringLiteral("Status bar"));
    ProgressText->setAutoFillBackground(true);
    mWindow->AddControl(ProgressText, QStringLiteral("ProgressText"), QRect(8, 507, 699, 14),
                        FXLock::Left | FXLock::Right | FXLock::Bottom);

    VerticalSplit = new SmartSplitter;
    // Fills the 5 points between the tabs' right edge at 310 and the pane's left at 315, and ends
    // at y 499 like the tabs.
    mWindow->AddControl(VerticalSplit, QStringLiteral("VerticalSplit"), QRect(310, 110, 5, 389),
                        FXLock::Top | FXLock::Bottom);
    VerticalSplit->DisableLiveDrag = true;
    VerticalSplit->doNotAttachEmbeddedControls = false;
    VerticalSplit->handleCount = 0;
    VerticalSplit->handleDimple = false;
    VerticalSplit->handleLarge = false;
    VerticalSplit->MinLimit = 0;
    VerticalSplit->MinLimitOffset = 250;
    VerticalSplit->MaxLimit = 0;
    // The bar stops where the preview's strip, its farthest control, keeps 446 points: at the
    // designed 310 in a window of the designed width.
    VerticalSplit->MaxLimitOffset = 446;
    VerticalSplit->StopAtMinOffset = true;
    VerticalSplit->StopAtMaxOffset = true;
    VerticalSplit->StayProportional = false;
    VerticalSplit->showWarningsDialogs = false;
    VerticalSplit->setFocusPolicy(Qt::NoFocus);

    ProgressWheel1 = new ProgressWheel;
    mWindow->AddControl(ProgressWheel1, QStringLiteral("ProgressWheel1"), QRect(726, 506, 16, 16),
                        FXLock::Right | FXLock::Bottom);
    // Hidden explicitly, so that showing the window does not bring up the wheel.
    ProgressWheel1->hide();
}

// Takes rect in window coordinates and calls icon once, at creation. The name also yields the help
// tag: ComposerZoomIn gets ComposerZoomInHelp, so renaming a button changes its help lookup too.
QToolButton* FXComposerWidgets::AddIconButton(const QString& name, const QRect& rect, QImage (*icon)(),
                                              QWidget* parent) {
    auto* button = new QToolButton;
    button->setIcon(QIcon(QPixmap::fromImage(icon())));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    const QString help = name + QStringLiteral("Help");
    // A parent other than the strip means page 1, whichever widget was passed; a button for
    // another page needs its own page number here.
    if (parent == ViewerToolbar)
        mWindow->AddControl(button, name, Within(rect, kViewerToolbar), kNone, help, parent);
    else
        AddPageControl(button, name, 1, rect, kNone, help);
    return button;
}

// Always puts the button into the preview's strip, so rect is in window coordinates and
// ViewerToolbar must already exist. Without keyboard focus, a click leaves the focus where it was.
FXPopupButton* FXComposerWidgets::AddPopupButton(const QString& name, const QRect& rect,
                                                 const QString& caption) {
    auto* button = new FXPopupButton;
    button->SetCaption(caption);
    button->setFocusPolicy(Qt::NoFocus);
    // Small text, as the viewer's; the zoom button shows the fit rows by their pictures.
    SetSmallText(button);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mWindow->AddControl(button, name, Within(rect, kViewerToolbar), kNone, name + QStringLiteral("Help"),
                        ViewerToolbar);
    return button;
}

// Page numbers start at 1, and a number without a page fails in Pages.at. The rectangle is in
// window coordinates, like those of the controls outside the tabs.
void FXComposerWidgets::AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect,
                                       FXLocks locks, const QString& helpTag) {
    // The tab bar's height depends on style and font, so it is measured rather than assumed. The
    // position is worked out once and does not follow a later change of that height.
    const int tabBar = ComposerTabs->tabBar()->sizeHint().height();
    // Horizontally the panel's -1 and the one-point frame cancel out, so x stays as written. With
    // a tab bar 30 high, for example, y 123 becomes 123 - 87 - 30 - 1 = 5.
    const QRect placed = rect.translated(-kTabs.left() - 1, -kTabs.top() - tabBar - 1);
    mWindow->AddControl(control, name, placed, locks, helpTag, Pages.at(page - 1));
}

QLabel* FXComposerWidgets::AddLabel(const QString& name, int page, const QRect& rect, const QString& text,
                                    FXLocks locks) {
    auto* label = new QLabel(text);
    AddPageControl(label, name, page, rect, locks);
    return label;
}

// The menu starts without rows; FillPopup supplies them later.
FXPopupMenu* FXComposerWidgets::AddPopupMenu(const QString& name, int page, const QRect& rect,
                                             FXLocks locks) {
    auto* popup = new FXPopupMenu;
    AddPageControl(popup, name, page, rect, locks);
    return popup;
}

// Replaces the rows but keeps the chosen row by position, not by text or tag, so it suits rows
// that keep their order, such as the same list in another language. Tags may be fewer than rows;
// the remaining rows get an invalid QVariant.
void FXComposerWidgets::FillPopup(FXPopupMenu* popup, const QStringList& rows, const QList<int>& tags) {
    const int selected = popup->currentIndex();
    // A choice past the new end falls back to the last row: row 4 of a menu refilled with three
    // rows becomes 2. No choice stays none, and an empty list gives -1.
    const int kept = selected < 0 ? -1 : qMin(selected, int(rows.size()) - 1);
    {
        // Refilled texts with the same row chosen are no change of the form.
        const QSignalBlocker silent(popup);
        popup->DeleteAllRows();
        for (int i = 0; i < rows.size(); ++i)
            popup->AddRow(rows.at(i), i < tags.size() ? QVariant(tags.at(i)) : QVariant());
        // When the row has to change, the menu is first left at -1 in silence. Otherwise a row
        // made current during the refill could already equal the kept one, and the change below
        // would go unreported.
        popup->setCurrentIndex(kept == selected ? kept : -1);
    }
    // Runs after the blocker has gone, so listeners learn that the former choice no longer exists.
    if (kept != selected)
        popup->setCurrentIndex(kept);
}

// Accepts any stored row: a negative one clears the choice, 7 in a menu of three rows chooses row
// 2, and in an empty menu the result is -1. Signals are not blocked, unlike during the refill in
// FillPopup.
void FXComposerWidgets::SelectRow(FXPopupMenu* popup, int row) {
    popup->setCurrentIndex(row < 0 ? -1 : qMin(row, popup->count() - 1));
}
