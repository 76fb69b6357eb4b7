/*
 * Builds the toolbar, the strip of tools below it, the picture pane with its scroll bars and the
 * progress line, and connects them to the window's entry methods. Those entries hold no logic of
 * their own: page steps go to mPages, zooming to mZoom, rotation straight to the pane and fax
 * steps to StepToFax. Toolbar settings pass through the base class first and are then stored under
 * the name "Viewer". Ctrl with the left or right arrow key steps between faxes in the same way as
 * the two buttons.
 */
#include "FXViewerWindow.h"

#include "FXViewerCommandsController.h"
#include "FXViewerPagesController.h"
#include "FXViewerPrintController.h"
#include "FXViewerZoomController.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"
#include "ui/pageview/FXToolCursors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

namespace {

// The toolbar's buttons; the commands controller runs them.
const FXToolbarRow<FXViewerWindow> kButtons[] = {
    {"ViewerSave", 5, nullptr, {SaveToFileIconS, SaveToFileIconSD, SaveToFileIconL, SaveToFileIconLD}},
    {"ViewerPrint", 44, nullptr, {PrintIconS, PrintIconSD, PrintIconL, PrintIconLD}},
    {"ViewerDelete", 83, nullptr, {DeleteIconS, DeleteIconSD, DeleteIconL, DeleteIconLD}},
    {"ViewerResend", 122, nullptr, {ResendIconS, ResendIconSD, ResendIconL, ResendIconLD}},
    {"ViewerForward", 161, nullptr, {ForwardIconS, ForwardIconSD, ForwardIconL, ForwardIconLD}},
    {"ViewerAssign", 200, nullptr, {AssignIconS, AssignIconSD, AssignIconL, AssignIconLD}},
    {"ViewerHold", 239, nullptr, {HoldIconS, HoldIconSD, HoldIconL, HoldIconLD}},
    {"ViewerReject", 278, nullptr, {RejectIconS, RejectIconSD, RejectIconL, RejectIconLD}},
    {"HelpButton", 317, nullptr, {HelpIconS, HelpIconSD, HelpIconL, HelpIconLD}},
};

// The tool strip's buttons are added without locks, unlike the pane, the scroll bars and the
// progress line, which name the edges they are locked to.
const FXLocks kNone = FXLock::None;

} // namespace

// Rectangles are in window coordinates: the toolbar takes the top 44 pixels, the strip starts at
// 48 and the pane at 74. The pages popup and the fax buttons are created last, yet their places
// are within the strip: the popup fills 147 to 212, between the attachments popup and the
// previous-page button.
void FXViewerWindow::CreateControls0() {
    CreateToolbar();
    mAttachmentsPopup = AddPopupButton(QStringLiteral("ViewerAttachmentsPopup"), QRect(4, 48, 139, 22),
                                       QStringLiteral("Attachments"));
    ConnectEntry(mAttachmentsPopup, &FXPopupButton::Action, &FXViewerWindow::ViewerAttachmentsPopup_Action);
    // Buttons of one group overlap by a pixel so that their borders meet: this one spans 216 to
    // 240 and the next starts at 239. The zoom and rotate groups follow the same pattern.
    mPreviousPage = AddIconButton(QStringLiteral("ViewerPreviousPage"), QRect(216, 48, 24, 22),
                                  PreviousPageIcon, &FXViewerWindow::ViewerPreviousPage_Action);
    mNextPage = AddIconButton(QStringLiteral("ViewerNextPage"), QRect(239, 48, 24, 22), NextPageIcon,
                              &FXViewerWindow::ViewerNextPage_Action);
    mZoomPopup =
        AddPopupButton(QStringLiteral("ViewerZoomPopup"), QRect(267, 48, 110, 22), QStringLiteral("Zoom"));
    ConnectEntry(mZoomPopup, &FXPopupButton::Action, &FXViewerWindow::ViewerZoomPopup_Action);
    mZoomIn = AddIconButton(QStringLiteral("ViewerZoomIn"), QRect(381, 48, 24, 22), ZoomInIcon,
                            &FXViewerWindow::ViewerZoomIn_Action);
    mZoomOut = AddIconButton(QStringLiteral("ViewerZoomOut"), QRect(404, 48, 24, 22), ZoomOutIcon,
                             &FXViewerWindow::ViewerZoomOut_Action);
    mRotateLeft = AddIconButton(QStringLiteral("ViewerRotateLeft"), QRect(432, 48, 24, 22), RotateLeftIcon,
                                &FXViewerWindow::ViewerRotateLeft_Action);
    mRotateRight = AddIconButton(QStringLiteral("ViewerRotateRight"), QRect(455, 48, 24, 22), RotateRightIcon,
                                 &FXViewerWindow::ViewerRotateRight_Action);
    mRotate180 = AddIconButton(QStringLiteral("ViewerRotate180"), QRect(478, 48, 24, 22), Rotate180Icon,
                               &FXViewerWindow::ViewerRotate180_Action);

    mViewPane = new FXPicturePane;
    AddControl(mViewPane, QStringLiteral("ViewPane"), QRect(0, 74, 575, 466),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mViewPane->BackColor = QColor(0x99, 0x99, 0x99);
    mViewPane->HasPictureBorder = true;
    mViewPane->InsetLeft = mViewPane->InsetTop = mViewPane->InsetRight = mViewPane->InsetBottom = 5;
    mViewPane->SetPasteNum(0);
    // The pane accepts focus by click and by Tab, while the strip's buttons refuse it, so using a
    // tool does not take the keyboard away from the pane.
    mViewPane->setFocusPolicy(Qt::StrongFocus);
    connect(mViewPane, &FXPicturePane::Paint, this, [this](QPainter& painter) {
        // A one-pixel line of the pane's own grey along its top edge.
        painter.setPen(QColor(0x99, 0x99, 0x99));
        painter.drawLine(0, 0, mViewPane->width() - 1, 0);
    });
    // The pane starts, and stays, in its pan tool.
    mViewPane->SetCursorHandler(FXToolCursors::ForPane(*mViewPane, FXCursors::Shared(), false));

    // The bars are placed against the pane's edges: its right edge is 0 + 575 = 575, where this
    // bar begins, and its bottom is 74 + 466 = 540, where the horizontal one begins. Each runs a
    // pixel past the other's near edge, so no gap shows at the corner. A change to the pane's
    // rectangle has to be carried over to both.
    mVerticalScrollBar = new FXPicturePaneScrollBar(Qt::Vertical);
    AddControl(mVerticalScrollBar, QStringLiteral("VerticalScrollBar"), QRect(575, 74, 16, 467),
               FXLock::Top | FXLock::Right | FXLock::Bottom);
    mHorizontalScrollBar = new FXPicturePaneScrollBar(Qt::Horizontal);
    AddControl(mHorizontalScrollBar, QStringLiteral("HorizontalScrollBar"), QRect(-1, 540, 577, 16),
               FXLock::Left | FXLock::Right | FXLock::Bottom);
    for (FXPicturePaneScrollBar* bar : {mVerticalScrollBar, mHorizontalScrollBar}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        // With tracking on, the value changes while the slider is being dragged, not only when it
        // is let go.
        bar->setTracking(true);
    }

    // The text is a placeholder until a progress message replaces it.
    mProgressText = new QLabel(QStringLiteral("Status bar"));
    AddControl(mProgressText, QStringLiteral("ProgressText"), QRect(8, 556, 435, 14),
               FXLock::Left | FXLock::Right | FXLock::Bottom);
    mProgressBar = new QProgressBar;
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(0);
    mProgressBar->setTextVisible(false);
    AddControl(mProgressBar, QStringLiteral("ProgressBar1"), QRect(460, 557, 100, 12),
               FXLock::Right | FXLock::Bottom);

    mPagesPopup =
        AddPopupButton(QStringLiteral("ViewerPagesPopup"), QRect(147, 48, 65, 22), QStringLiteral("Pages"));
    ConnectEntry(mPagesPopup, &FXPopupButton::Action, &FXViewerWindow::ViewerPagesPopup_Action);
    mPreviousFax = AddIconButton(QStringLiteral("ViewerPreviousFax"), QRect(506, 48, 24, 22), PreviousFaxIcon,
                                 &FXViewerWindow::ViewerPreviousFax_Action);
    mNextFax = AddIconButton(QStringLiteral("ViewerNextFax"), QRect(529, 48, 24, 22), NextFaxIcon,
                             &FXViewerWindow::ViewerNextFax_Action);
}

void FXViewerWindow::CreateToolbar() {
    mToolbar = AddToolbar(QStringLiteral("ViewerToolbar"), QRect(0, 0, 590, 44), QSize(34, 34), kButtons);
    // Made the window's toolbar before the first localization, which texts its menu.
    SetToolbar(mToolbar);
}

// The picture is fetched once, at creation. The name also serves as the stem of the help key:
// "ViewerZoomIn" gives "ViewerZoomInHelp", so renaming a button means renaming its localized text
// too.
QToolButton* FXViewerWindow::AddIconButton(const QString& name, const QRect& rect, QImage (*icon)(),
                                           void (FXViewerWindow::*entry)()) {
    auto* button = new QToolButton;
    button->setIcon(QIcon(QPixmap::fromImage(icon())));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    AddControl(button, name, rect, kNone, name + QStringLiteral("Help"));
    ConnectEntry(button, &QToolButton::clicked, entry);
    return button;
}

// Makes the button but connects nothing. The caller connects Action itself, because the entries
// differ: the attachments and pages popups pass an item number, the zoom popup passes none.
FXPopupButton* FXViewerWindow::AddPopupButton(const QString& name, const QRect& rect,
                                              const QString& caption) {
    auto* button = new FXPopupButton;
    button->SetCaption(caption);
    button->setFocusPolicy(Qt::NoFocus);
    AddControl(button, name, rect, kNone, name + QStringLiteral("Help"));
    return button;
}

// Gives null while the window has no menu bar, so callers test the result before using it.
FXMenuItem* FXViewerWindow::MenuEntry(const QString& name) const {
    return MenuBar() ? MenuBar()->Find(name) : nullptr;
}

// The toolbar is laid out last, after the captions have been set in the new language, because
// their widths may differ. The controllers must exist before the first call.
void FXViewerWindow::Localize() {
    FXWindow::Localize();
    mCommands->Localize();
    UpdateTitle();
    mPages->Localize();
    mZoom->Localize();
    LayoutToolbar();
}

void FXViewerWindow::SetToolbarMode(int mode) {
    FXWindow::SetToolbarMode(mode);
    StoreToolbarMode(QStringLiteral("Viewer"), mode);
}

void FXViewerWindow::SetToolbarSmallSize(bool value) {
    FXWindow::SetToolbarSmallSize(value);
    StoreToolbarFlag(QStringLiteral("Viewer"), "ToolbarSmallSize", value);
}

void FXViewerWindow::SetToolbarVisible(bool value) {
    FXWindow::SetToolbarVisible(value);
    // Visibility is read back from the base instead of trusting the argument, so the menu's check
    // mark and the stored flag agree with what the toolbar really does.
    const bool visible = ToolbarVisible();
    if (FXMenuItem* item = MenuViewToolbar())
        item->SetChecked(visible);
    // Showing or hiding the toolbar changes the room left for the pane, which is told so here.
    mViewPane->Resized();
    StoreToolbarFlag(QStringLiteral("Viewer"), "ToolbarVisible", visible);
}

void FXViewerWindow::ViewerAttachmentsPopup_Action(int item) {
    mPages->ViewAttachment(item);
}

void FXViewerWindow::ViewerPagesPopup_Action(int item) {
    mPages->ViewPage(item);
}

void FXViewerWindow::ViewerPreviousPage_Action() {
    mPages->ViewPreviousPage();
}

void FXViewerWindow::ViewerNextPage_Action() {
    mPages->ViewNextPage();
}

void FXViewerWindow::ViewerZoomPopup_Action() {
    mZoom->ViewZoom();
}

void FXViewerWindow::ViewerZoomIn_Action() {
    mZoom->ViewZoomIn();
}

void FXViewerWindow::ViewerZoomOut_Action() {
    mZoom->ViewZoomOut();
}

void FXViewerWindow::ViewerRotateLeft_Action() {
    mViewPane->RotateLeft();
}

void FXViewerWindow::ViewerRotateRight_Action() {
    mViewPane->RotateRight();
}

void FXViewerWindow::ViewerRotate180_Action() {
    mViewPane->Rotate180();
}

void FXViewerWindow::ViewerPreviousFax_Action() {
    StepToFax(-1);
}

void FXViewerWindow::ViewerNextFax_Action() {
    StepToFax(1);
}

void FXViewerWindow::ViewerPrint_Action() {
    mFiles->DoPrint();
}

void FXViewerWindow::ViewerResend_Action() {
    mCommands->Run(FXViewerCommandsController::Resend);
}

// Returns true if the key was one of the two shortcuts, even when the matching button is disabled.
// The key is then used up and does not reach the base class as something else.
bool FXViewerWindow::Event_KeyDown(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    QToolButton* button = nullptr;
    int offset = 0;
    if (event->key() == Qt::Key_Left) {
        button = mPreviousFax;
        offset = -1;
    } else if (event->key() == Qt::Key_Right) {
        button = mNextFax;
        offset = 1;
    } else {
        return false;
    }
    // The button's state is the test for whether a step is possible, so ViewEnableTools governs
    // the shortcut as well as the click.
    if (button->isEnabled()) {
        button->setDown(true);
        // repaint draws at once, whereas update would wait for the event loop and the pressed look
        // might never be seen before StepToFax starts.
        button->repaint();
        StepToFax(offset);
        button->setDown(false);
    }
    return true;
}

// taken becomes true only if Event_KeyDown returned true; in the other cases the base class gets
// the event.
void FXViewerWindow::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    Guard([&] { taken = Event_KeyDown(event); });
    if (taken)
        event->accept();
    else
        FXWindow::keyPressEvent(event);
}
