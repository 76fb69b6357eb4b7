#include "FXComposerWindow.h"

#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneEditor.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

namespace {

const FXToolbarRow<FXComposerWindow> kButtons[] = {
    {"ComposerNewRecipient",
     6,
     "New Recipient",
     {NewContactIconS, NewContactIconSD, NewContactIconL, NewContactIconLD}},
    {"ComposerNewGroup", 61, "New Group", {NewGroupIconS, NewGroupIconSD, NewGroupIconL, NewGroupIconLD}},
    {"ComposerEdit", 116, "Edit", {EditIconS, EditIconSD, EditIconL, EditIconLD}},
    {"ComposerDelete", 171, "Delete", {DeleteIconS, DeleteIconSD, DeleteIconL, DeleteIconLD}},
    {"ComposerAddAttachment",
     227,
     "Add Attachment",
     {AddAttachmentIconS, AddAttachmentIconSD, AddAttachmentIconL, AddAttachmentIconLD}},
    {"ComposerDeleteAttachment",
     281,
     "Delete Attachment",
     {DeleteAttachmentIconS, DeleteAttachmentIconSD, DeleteAttachmentIconL, DeleteAttachmentIconLD}},
    {"ComposerSend", 336, "Send", {SendIconS, SendIconSD, SendIconL, SendIconLD}},
    {"ComposerAnnotate", 391, "Annotate", {AnnotateIconS, AnnotateIconSD, AnnotateIconL, AnnotateIconLD}},
    {"HelpButton", 446, "Help", {HelpIconS, HelpIconSD, HelpIconL, HelpIconLD}},
};

// The preview's strip, in window coordinates; its buttons are placed within it.
const QRect kViewerToolbar(313, 81, 443, 32);
const QRect kTabs(-1, 87, 311, 412);
const QRect kViewPane(315, 110, 433, 374);
const int kBandBelowToolbar = 25;

const FXLocks kNone = FXLock::None;
const FXLocks kLeft = FXLock::Left;
const FXLocks kBottom = FXLock::Bottom;
const FXLocks kLeftBottom = FXLock::Left | FXLock::Bottom;

QRect Within(const QRect& rect, const QRect& parent) {
    return rect.translated(-parent.topLeft());
}

void SetUpList(FXListBox* list) {
    list->SetColumnCount(4);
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

void SetSmallText(QWidget* control) {
    QFont font = control->font();
    font.setPixelSize(11);
    control->setFont(font);
}

} // namespace

void FXComposerWindow::Layout() {
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(762, 525);
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(762, 525 + bar);
    setMaximumSize(32000, 32000);
}

void FXComposerWindow::CreateControls() {
    CreateControls0();
    CreateControls1();
    CreateControls2();
    // The tabs and the preview's strip stand right below the toolbar; the band that their
    // places leave there goes to the tabs and the preview.
    ToolbarHeightChanged(-kBandBelowToolbar);
    // Send and the other commands answer their keys wherever the caret is.
    FXMenuBar::GiveShortcutsToMenu(this);
}

void FXComposerWindow::CreateControls0() {
    mViewerToolbar = new QWidget;
    mViewerToolbar->setAttribute(Qt::WA_TranslucentBackground);
    AddControl(mViewerToolbar, QStringLiteral("ViewerToolbar"), kViewerToolbar,
               FXLock::Left | FXLock::Top | FXLock::Right);
    mZoomPopup =
        AddPopupButton(QStringLiteral("ComposerZoomPopup"), QRect(576, 86, 50, 22), QStringLiteral("Zoom"));
    mPagesPopup =
        AddPopupButton(QStringLiteral("ComposerPagesPopup"), QRect(453, 86, 68, 22), QStringLiteral("Pages"));
    mPreviousPage = AddIconButton(QStringLiteral("ComposerPreviousPage"), QRect(525, 86, 24, 22),
                                  PreviousPageIcon, mViewerToolbar);
    mNextPage = AddIconButton(QStringLiteral("ComposerNextPage"), QRect(548, 86, 24, 22), NextPageIcon,
                              mViewerToolbar);
    mZoomIn =
        AddIconButton(QStringLiteral("ComposerZoomIn"), QRect(630, 86, 24, 22), ZoomInIcon, mViewerToolbar);
    mZoomOut =
        AddIconButton(QStringLiteral("ComposerZoomOut"), QRect(653, 86, 24, 22), ZoomOutIcon, mViewerToolbar);
    mRotateLeft = AddIconButton(QStringLiteral("ComposerRotateLeft"), QRect(681, 86, 24, 22), RotateLeftIcon,
                                mViewerToolbar);
    mRotateRight = AddIconButton(QStringLiteral("ComposerRotateRight"), QRect(704, 86, 24, 22),
                                 RotateRightIcon, mViewerToolbar);
    mRotate180 = AddIconButton(QStringLiteral("ComposerRotate180"), QRect(727, 86, 24, 22), Rotate180Icon,
                               mViewerToolbar);
    mAttachmentsPopup = AddPopupButton(QStringLiteral("ComposerAttachmentsPopup"), QRect(315, 86, 136, 22),
                                       QStringLiteral("Attachments"));

    CreateToolbar();

    mTabs = new QTabWidget;
    mTabs->setDocumentMode(false);
    mTabs->setUsesScrollButtons(false);
    AddControl(mTabs, QStringLiteral("ComposerTabs"), kTabs, FXLock::Top | FXLock::Bottom);
    for (const char* caption : {"Recipients", "Cover Page", "Options"}) {
        auto* page = new QWidget;
        mTabs->addTab(page, QLatin1String(caption));
        mPages << page;
        // A page changes size with the panel, also while another page is in front.
        Controls().InnerResized(page, kTabs.size());
    }
    mTabs->setCurrentIndex(0);
    mTabs->installEventFilter(this);

    AddLabel(QStringLiteral("ComposerPriorityLabel"), 2, QRect(15, 279, 99, 20), QStringLiteral("Priority:"));
    mSubjectField = new QLineEdit;
    AddPageControl(mSubjectField, QStringLiteral("SubjectField"), 2, QRect(126, 252, 172, 22), kLeft);
    AddLabel(QStringLiteral("ComposerSubjectLabel"), 2, QRect(15, 253, 99, 20), QStringLiteral("Subject:"));
    mPriority = AddPopupMenu(QStringLiteral("Priority"), 2, QRect(126, 279, 172, 20), kLeft);
    AddLabel(QStringLiteral("ComposerCoverPageLabel"), 2, QRect(15, 201, 99, 20),
             QStringLiteral("Cover Page:"));
    mCoverPage = AddPopupMenu(QStringLiteral("CoverPage"), 2, QRect(126, 201, 172, 20), kLeft);
    mFineResolution = new QCheckBox(QStringLiteral("Fine resolution"));
    AddPageControl(mFineResolution, QStringLiteral("ComposerFineResolution"), 2, QRect(35, 227, 160, 20),
                   kLeft);
    mCommentsField = new FXEditArea;
    mCommentsField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mCommentsField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AddPageControl(mCommentsField, QStringLiteral("CommentsField"), 2, QRect(5, 357, 298, 45),
                   FXLock::Left | FXLock::Top | FXLock::Bottom);
}

void FXComposerWindow::CreateControls1() {
    mAccountPopup = AddPopupMenu(QStringLiteral("AccountPopup"), 2, QRect(126, 123, 172, 20), kLeft);
    AddLabel(QStringLiteral("ComposerAccountLabel"), 2, QRect(15, 123, 99, 20), QStringLiteral("Account:"));
    mPrivate = new QCheckBox(QStringLiteral("Private"));
    AddPageControl(mPrivate, QStringLiteral("ComposerPrivate"), 2, QRect(15, 305, 145, 20), kLeft);
    AddLabel(QStringLiteral("ComposerSendModeLabel"), 2, QRect(15, 175, 99, 20), QStringLiteral("Send As:"));
    mSendModePopup = AddPopupMenu(QStringLiteral("SendModePopup"), 2, QRect(126, 175, 172, 20), kLeft);
    for (int i = 0; i < 3; ++i) {
        mBillingFields[i] = new QLineEdit;
        AddPageControl(mBillingFields[i], QStringLiteral("BillingField%1").arg(i + 1), 2,
                       QRect(126, 410 + 29 * i, 172, 22), kLeftBottom);
    }
    for (int i = 0; i < 3; ++i)
        mBillingLabels[i] =
            AddLabel(QStringLiteral("ComposerBilling%1Label").arg(i + 1), 2, QRect(15, 411 + 29 * i, 99, 20),
                     QStringLiteral("Billing %1:").arg(i + 1), kBottom);

    mContactsList = new FXListBox;
    AddPageControl(mContactsList, QStringLiteral("ContactsList"), 1, QRect(5, 304, 298, 187),
                   FXLock::Left | FXLock::Top | FXLock::Bottom);
    SetUpList(mContactsList);
    mRecipientsList = new FXListBox;
    AddPageControl(mRecipientsList, QStringLiteral("RecipientsList"), 1, QRect(5, 123, 298, 125), kLeft);
    SetUpList(mRecipientsList);
    for (FXListBox* list : {mContactsList, mRecipientsList})
        list->installEventFilter(this);

    mSenderPopup = AddPopupMenu(QStringLiteral("SenderPopup"), 2, QRect(126, 149, 172, 20), kLeft);
    AddLabel(QStringLiteral("ComposerSenderLabel"), 2, QRect(15, 149, 99, 20), QStringLiteral("Sender:"));
    mQuickRecipient = AddIconButton(QStringLiteral("ComposerQuickRecipient"), QRect(237, 253, 22, 22),
                                    QuickRecipientIcon, mPages[0]);
    mAddRecipient = AddIconButton(QStringLiteral("ComposerAddRecipient"), QRect(169, 253, 22, 22),
                                  AddRecipientIcon, mPages[0]);
    mRemoveRecipient = AddIconButton(QStringLiteral("ComposerRemoveRecipient"), QRect(203, 253, 22, 22),
                                     DeleteRecipientIcon, mPages[0]);
    mCommentsLabel = AddLabel(QStringLiteral("ComposerCommentsLabel"), 2, QRect(15, 331, 99, 20),
                              QStringLiteral("Comments:"));
    AddLabel(QStringLiteral("ComposerScheduleLabel"), 3, QRect(15, 175, 200, 20),
             QStringLiteral("Schedule:"));
    AddLabel(QStringLiteral("ComposerFaxLineLabel"), 3, QRect(15, 123, 99, 20), QStringLiteral("Fax Line:"));
    AddLabel(QStringLiteral("ComposerPhoneCardLabel"), 3, QRect(15, 149, 99, 20),
             QStringLiteral("Phone Card:"));
    mFaxLinePopup = AddPopupMenu(QStringLiteral("FaxLinePopup"), 3, QRect(126, 123, 172, 20), kNone);
    mPhoneCardField = new FXEditField;
    AddPageControl(mPhoneCardField, QStringLiteral("PhoneCardField"), 3, QRect(126, 148, 172, 22), kNone);
    mSendNow = new QRadioButton(QStringLiteral("Send now"));
    AddPageControl(mSendNow, QStringLiteral("ComposerSendNow"), 3, QRect(35, 201, 200, 20), kNone);
    mSendLater = new QRadioButton(QStringLiteral("Send later"));
    AddPageControl(mSendLater, QStringLiteral("ComposerSendLater"), 3, QRect(35, 227, 200, 20), kNone);
    // Neither is chosen until the form is filled; a group would select one by itself.
    mSendNow->setAutoExclusive(false);
    mSendLater->setAutoExclusive(false);
    AddLabel(QStringLiteral("ComposerScheduledTimeLabel"), 3, QRect(50, 253, 64, 20),
             QStringLiteral("Time:"));
    mScheduledTimeField = new QTimeEdit(QTime(0, 0));
    mScheduledTimeField->setDisplayFormat(QStringLiteral("h:mm AP"));
    AddPageControl(mScheduledTimeField, QStringLiteral("ScheduledTimeField"), 3, QRect(126, 252, 100, 22),
                   kNone);
    AddLabel(QStringLiteral("ComposerScheduledDateLabel"), 3, QRect(50, 283, 64, 20),
             QStringLiteral("Date:"));
    mScheduledDateField = new QCalendarWidget;
    mScheduledDateField->setFirstDayOfWeek(Qt::Sunday);
    mScheduledDateField->setGridVisible(false);
    mScheduledDateField->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mScheduledDateField->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    SetSmallText(mScheduledDateField);
    AddPageControl(mScheduledDateField, QStringLiteral("ScheduledDateField"), 3, QRect(126, 282, 180, 160),
                   kNone);
}

void FXComposerWindow::CreateControls2() {
    mFilterField = AddPopupMenu(QStringLiteral("ComposerFilterField"), 1, QRect(6, 254, 130, 18), kNone);
    SetSmallText(mFilterField);
    mFilterValue = new FXEditField;
    SetSmallText(mFilterValue);
    AddPageControl(mFilterValue, QStringLiteral("ComposerFilterValue"), 1, QRect(148, 280, 152, 20),
                   FXLock::Left | FXLock::Right);
    mFilterCondition =
        AddPopupMenu(QStringLiteral("ComposerFilterCondition"), 1, QRect(6, 279, 130, 18), kNone);
    SetSmallText(mFilterCondition);

    mViewPane = new FXPicturePane;
    AddControl(mViewPane, QStringLiteral("ViewPane"), kViewPane,
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mViewPane->BackColor = QColor(0x99, 0x99, 0x99);
    mViewPane->HasPictureBorder = true;
    mViewPane->InsetLeft = mViewPane->InsetTop = mViewPane->InsetRight = mViewPane->InsetBottom = 5;
    mViewPane->SetPasteNum(0);
    mViewPane->setFocusPolicy(Qt::StrongFocus);
    mViewPaneEditor = new FXPicturePaneEditor;
    AddControl(mViewPaneEditor, QStringLiteral("ViewPaneEditor"), Within(QRect(450, 243, 80, 22), kViewPane),
               kNone, {}, mViewPane);
    mViewPaneEditor->hide();
    mViewPane->SetEditor(mViewPaneEditor);

    mScrollBar1 = new FXPicturePaneScrollBar(Qt::Horizontal);
    AddControl(mScrollBar1, QStringLiteral("ScrollBar1"), QRect(313, 483, 434, 16),
               FXLock::Left | FXLock::Right | FXLock::Bottom);
    mScrollBar2 = new FXPicturePaneScrollBar(Qt::Vertical);
    AddControl(mScrollBar2, QStringLiteral("ScrollBar2"), QRect(747, 111, 16, 372),
               FXLock::Top | FXLock::Right | FXLock::Bottom);
    for (FXPicturePaneScrollBar* bar : {mScrollBar1, mScrollBar2}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setTracking(true);
    }
    mViewPane->SetHorizontalScrollBar(mScrollBar1);
    mViewPane->SetVerticalScrollBar(mScrollBar2);

    mProgressText = new QLabel(QStringLiteral("Status bar"));
    mProgressText->setAutoFillBackground(true);
    AddControl(mProgressText, QStringLiteral("ProgressText"), QRect(8, 507, 699, 14),
               FXLock::Left | FXLock::Right | FXLock::Bottom);

    mVerticalSplit = new SmartSplitter;
    AddControl(mVerticalSplit, QStringLiteral("VerticalSplit"), QRect(310, 110, 5, 389),
               FXLock::Top | FXLock::Bottom);
    mVerticalSplit->DisableLiveDrag = true;
    mVerticalSplit->doNotAttachEmbeddedControls = false;
    mVerticalSplit->handleCount = 0;
    mVerticalSplit->handleDimple = false;
    mVerticalSplit->handleLarge = false;
    mVerticalSplit->MinLimit = 0;
    mVerticalSplit->MinLimitOffset = 250;
    mVerticalSplit->MaxLimit = 0;
    // The bar stops where the preview's strip, its farthest control, keeps 446 points: at the
    // designed 310 in a window of the designed width.
    mVerticalSplit->MaxLimitOffset = 446;
    mVerticalSplit->StopAtMinOffset = true;
    mVerticalSplit->StopAtMaxOffset = true;
    mVerticalSplit->StayProportional = false;
    mVerticalSplit->showWarningsDialogs = false;
    mVerticalSplit->setFocusPolicy(Qt::NoFocus);

    mProgressWheel = new ProgressWheel;
    AddControl(mProgressWheel, QStringLiteral("ProgressWheel1"), QRect(726, 506, 16, 16),
               FXLock::Right | FXLock::Bottom);
    mProgressWheel->hide();
}

void FXComposerWindow::CreateToolbar() {
    mToolbar = AddToolbar(QStringLiteral("ComposerToolbar"), QRect(0, 0, 762, 60), QSize(50, 50), kButtons,
                          mButtons);
    // The window's toolbar before the first localization, which texts its menu.
    SetToolbar(mToolbar);
}

QToolButton* FXComposerWindow::AddIconButton(const QString& name, const QRect& rect, QImage (*icon)(),
                                             QWidget* parent) {
    auto* button = new QToolButton;
    button->setIcon(QIcon(QPixmap::fromImage(icon())));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    const QString help = name + QStringLiteral("Help");
    if (parent == mViewerToolbar)
        AddControl(button, name, Within(rect, kViewerToolbar), kNone, help, parent);
    else
        AddPageControl(button, name, 1, rect, kNone, help);
    return button;
}

FXPopupButton* FXComposerWindow::AddPopupButton(const QString& name, const QRect& rect,
                                                const QString& caption) {
    auto* button = new FXPopupButton;
    button->SetCaption(caption);
    button->setFocusPolicy(Qt::NoFocus);
    // Small text, as the viewer's; the zoom button shows the fit rows by their pictures.
    SetSmallText(button);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddControl(button, name, Within(rect, kViewerToolbar), kNone, name + QStringLiteral("Help"),
               mViewerToolbar);
    return button;
}

void FXComposerWindow::AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect,
                                      FXLocks locks, const QString& helpTag) {
    const int tabBar = mTabs->tabBar()->sizeHint().height();
    const QRect placed = rect.translated(-kTabs.left() - 1, -kTabs.top() - tabBar - 1);
    AddControl(control, name, placed, locks, helpTag, mPages.at(page - 1));
}

QLabel* FXComposerWindow::AddLabel(const QString& name, int page, const QRect& rect, const QString& text,
                                   FXLocks locks) {
    auto* label = new QLabel(text);
    AddPageControl(label, name, page, rect, locks);
    return label;
}

FXPopupMenu* FXComposerWindow::AddPopupMenu(const QString& name, int page, const QRect& rect, FXLocks locks) {
    auto* popup = new FXPopupMenu;
    AddPageControl(popup, name, page, rect, locks);
    return popup;
}

FXToolbarButton* FXComposerWindow::ToolbarButton(const QString& name) const {
    for (FXToolbarButton* button : mButtons)
        if (button->objectName() == name)
            return button;
    throw NilObjectException(QStringLiteral("The toolbar has no button %1").arg(name));
}

QLabel* FXComposerWindow::Label(const QString& name) const {
    auto* label = findChild<QLabel*>(name);
    if (!label)
        throw NilObjectException(QStringLiteral("The composer has no label %1").arg(name));
    return label;
}

FXMenuItem* FXComposerWindow::MenuEntry(const QString& name) const {
    return MenuBar() ? MenuBar()->Find(name) : nullptr;
}

bool FXComposerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mTabs && event->type() == QEvent::Resize)
        for (QWidget* page : mPages)
            Controls().InnerResized(page, mTabs->size());
    // The room a list gains or loses beside the splitter goes to its name column.
    if ((watched == mContactsList || watched == mRecipientsList) && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().isValid()) {
            QHeaderView* header = static_cast<FXListBox*>(watched)->header();
            const int delta = resize->size().width() - resize->oldSize().width();
            header->resizeSection(0, std::max(header->minimumSectionSize(), header->sectionSize(0) + delta));
        }
    }
    return FXWindow::eventFilter(watched, event);
}
