/*
 * Gives windows built on QMainWindow their common behaviour: controls laid out in a content widget
 * by mControls, a toolbar that pushes them down, status bar progress, stored geometry and closing.
 * Showing a window leads to Localize and Open, then to a check of its place on the screen. Closing
 * ends in closeEvent, which Close enters with mClosing set to pass over veto and hiding. Progress
 * setters hand their work to the UI thread, where a count of updates under way holds back a Close.
 * Workers must end before their window is deleted, so a delete-on-close window waits for them.
 */
#include "FXWindow.h"

#include "base/AppServices.h"
#include "base/FXErrorBoundary.h"
#include "model/FXPreferences.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/chrome/HCMenu.h"
#include "widgets/FXWindowBasics.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>

namespace {

// Shared by all windows. Until SetHelpOpener fills it, ShowHelp does nothing.
std::function<void(const QString&)> gHelpOpener;

// A window with this value as its x or y is taken for minimized, and its position is not stored.
const int kMinimizedCoordinate = -32000;

// The toolbar modes as the preferences name them.
const char* const kToolbarModes[] = {"IconAndCaption", "IconOnly", "CaptionOnly"};

} // namespace

// Marks a progress update under way: a Close that arrives meanwhile waits for its end.
class FXWindow::ProgressScope {
public:
    // A count, not a flag, because updates can nest: the inner scope's end must not let a queued
    // Close through while the outer one still works on the controls.
    explicit ProgressScope(FXWindow* window) : mWindow(window) { ++mWindow->mSettingProgress; }
    ~ProgressScope() {
        if (--mWindow->mSettingProgress == 0)
            mWindow->CloseIfQueued();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    FXWindow* mWindow;
};

FXPreferences* FXWindow::Preferences() {
    return AppServices::Preferences();
}

void FXWindow::SetHelpOpener(std::function<void(const QString&)> opener) {
    gHelpOpener = std::move(opener);
}

void FXWindow::Guard(const std::function<void()>& entry) {
    FXErrorBoundary::Guard(entry);
}

namespace {
// UI thread only, as the windows themselves.
QList<FXWindow*>& WindowOrder() {
    // Made at first use, so it exists before the first window adds itself. The constructor
    // appends, activation moves to the front and the destructor removes.
    static QList<FXWindow*> windows;
    return windows;
}
} // namespace

QList<FXWindow*> FXWindow::Windows() {
    // Returns a copy, so a caller can loop over it while windows are activated or deleted. The
    // pointers are not guarded: one deleted during the loop dangles.
    return WindowOrder();
}

FXWindow::FXWindow(QWidget* parent)
    : QMainWindow(parent), mContent(new QWidget), mControls(mContent),
      mToolbarMenu(std::make_unique<HCMenu>()) {
    setCentralWidget(mContent);
    // The positions are fixed: 0 to 2 are the modes, 3 the separator, 4 the small size. Localize,
    // CheckToolbarMenu and ShowToolbarMenu address the items by these numbers, so a new item means
    // changing all three.
    for (const QString& text : {QString(), QString(), QString(), QStringLiteral("-"), QString()})
        mToolbarMenu->AddItem(text);
    // Every window answers these two; a window may bind them again.
    mMenuHandlers.Bind(QStringLiteral("MenuClose"), [this] { return _MenuClose_Action(); });
    mMenuHandlers.Bind(QStringLiteral("MenuContextualHelp"), [this] { return _MenuContextualHelp_Action(); });
    // The content's resize events reach eventFilter this way, which is what keeps the controls at
    // their locked edges.
    mContent->installEventFilter(this);
    WindowOrder().append(this);
}

FXWindow::~FXWindow() {
    WindowOrder().removeOne(this);
    // Work that a deleter left running could still reach the subclass, which is gone already:
    // the base's own parts at least outlive it.
    if (WorkersRunning())
        AppServices::Log(QStringLiteral("A window was deleted while its work ran: ") + mName);
    EndWork();
    if (mMenuBar)
        mMenuBar->Uninstall(this);
}

void FXWindow::SetName(const QString& name) {
    mName = name;
    setObjectName(name);
}

void FXWindow::AddControl(QWidget* control, const QString& name, const QRect& rect, FXLocks locks,
                          const QString& helpTag, QWidget* parentControl) {
    // The object name is more than a label: ToolbarButton finds its button by it.
    control->setObjectName(name);
    if (!helpTag.isEmpty()) {
        FXWindowBasics::SetHelpTag(control, helpTag);
        control->setToolTip(helpTag);
    }
    mControls.Add(control, rect, locks, parentControl);
}

void FXWindow::SetContentSize(int width, int height) {
    // The size given is that of the content, so the menu bar's height comes on top: 600 by 400
    // with a bar of 22 makes a window of 600 by 422. Without a bar nothing is added.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    mControls.SetSize(QSize(width, height));
    resize(width, height + bar);
}

// Closes without asking CancelClose or CanHide. During a progress update it only notes the wish,
// and the last ProgressScope to end takes it up through CloseIfQueued.
void FXWindow::Close() {
    if (mSettingProgress > 0) {
        // Never wait here: the update under way may be further up this very stack.
        mCloseQueued = true;
        return;
    }
    // Must be set before close(), since closeEvent runs inside that call and reads it to skip the
    // veto and the hiding.
    mClosing = true;
    mClosed = true;
    QMainWindow::close();
}

FXWorker* FXWindow::StartWorker(std::function<void()> work, FXWorker::Completion completion,
                                FXWorker::Ending ending) {
    FXWorker* worker = FXWorker::Start(this, std::move(work), std::move(completion), std::move(ending));
    // Each worker's end is reported, though it matters only once closeEvent has put off the
    // deletion.
    connect(worker, &FXWorker::Ended, this, &FXWindow::DeleteWhenWorkersEnded);
    return worker;
}

bool FXWindow::WorkersRunning() const {
    return FXWorker::AnyRunning(this);
}

void FXWindow::EndWork() {
    FXWorker::EndWork(this);
}

void FXWindow::Delete(FXWindow* window) {
    if (!window)
        return;
    // Has to happen while the object is still whole. In ~FXWindow the subclass's members are
    // already destroyed, and running work could still use them.
    window->EndWork();
    delete window;
}

void FXWindow::DeleteWhenWorkersEnded() {
    // With two workers left, the first end finds the other running and does nothing; the second
    // one deletes. deleteLater is used because this runs inside a signal that may still have work
    // to do in its sender.
    if (mDeleteWhenWorkersEnd && !WorkersRunning())
        deleteLater();
}

void FXWindow::CloseIfQueued() {
    if (!mCloseQueued)
        return;
    // Cleared before the timer is set, so one request leads to one Close. The timer lets the
    // update's stack unwind first, and with this window as its context it is dropped if the window
    // is deleted meanwhile.
    mCloseQueued = false;
    QTimer::singleShot(0, this, [this] { Close(); });
}

void FXWindow::Minimize() {
    showMinimized();
}

void FXWindow::SetDocumentModified(bool value) {
    if (value == mDocumentModified)
        return;
    mDocumentModified = value;
    setWindowModified(value);
}

void FXWindow::Localize() {
    mTitle = AppServices::LocalizedString(mName);
    // Qt shows its modified mark where "[*]" stands; without the placeholder setWindowModified
    // would have nothing to show in the title. mTitle stays free of it.
    setWindowTitle(mTitle + QStringLiteral("[*]"));
    for (const FXControlLayout::Control& control : mControls.Controls()) {
        QWidget* widget = control.widget;
        if (!widget)
            continue;
        const QString caption = FXWindowBasics::Localize(widget);
        // An empty result leaves the button with the caption it had.
        if (auto* toolbarButton = qobject_cast<FXToolbarButton*>(widget); toolbarButton && !caption.isEmpty())
            toolbarButton->Caption = caption;
    }
    // The menu is there from the start; a window gets its toolbar only as it opens, after this.
    const char* keys[] = {"ToolbarIconAndTextMac", "ToolbarIconOnly", "ToolbarTextOnly", nullptr,
                          "ToolbarUseSmallSize"};
    // The keys stand in the order of the menu's items; the null one at 3 skips the separator.
    for (int i = 0; i < 5; ++i)
        if (keys[i])
            mToolbarMenu->Items[i]->Text = AppServices::LocalizedString(QLatin1String(keys[i]));
    // New captions can change the height the toolbar prefers, so the layout follows them.
    LayoutToolbar();
    update();
}

bool FXWindow::ModelChanged(FXObject* /*source*/, const QString& /*hint*/) {
    return false;
}

void FXWindow::OnUiThread(std::function<void()> update) {
    platform::UiThread::Post(this, std::move(update));
}

void FXWindow::SetProgressAnimated(bool animated) {
    // The tests for the control and for mClosed belong inside the posted function: the window may
    // have closed between the call on a worker and its run on the UI thread.
    OnUiThread([this, animated] {
        SetWheelAnimated(animated);
        if (!mStatusBarProgress || mClosed)
            return;
        // Declared before the lock on purpose. Locals are destroyed in reverse order, so the lock
        // is free again by the time the scope's end looks for a queued Close.
        ProgressScope scope(this);
        std::lock_guard lock(mProgressLock);
        if (animated) {
            // A range of 0 to 0 is Qt's busy display. A bar that is already busy is not set again.
            if (mStatusBarProgress->maximum() != 0 || mStatusBarProgress->value() > 0)
                mStatusBarProgress->setRange(0, 0);
            if (mStatusBarProgress->isHidden())
                mStatusBarProgress->show();
        } else if (!mStatusBarProgress->isHidden()) {
            mStatusBarProgress->hide();
        }
    });
}

void FXWindow::SetProgressMessage(const QString& message) {
    OnUiThread([this, message] {
        if (!mStatusBarMessage || mClosed)
            return;
        ProgressScope scope(this);
        // Kept only when the window has a status label and is still open; otherwise
        // ProgressMessage goes on returning the former text.
        mProgressMessage = message;
        ShowStatusText();
        update();
    });
}

// Zero or less hides the bar and the wheel, a positive value shows them. Qt ignores a value beyond
// the range, so 120 leaves the bar at its last value.
void FXWindow::SetProgressValue(int percent) {
    OnUiThread([this, percent] {
        SetWheelAnimated(percent > 0);
        if (!mStatusBarProgress || mClosed)
            return;
        ProgressScope scope(this);
        std::lock_guard lock(mProgressLock);
        if (percent > 0) {
            // A bar left busy by SetProgressAnimated has the range 0 to 0 and needs its scale back
            // before the value is set.
            if (mStatusBarProgress->maximum() != 100 || mStatusBarProgress->minimum() != 0)
                mStatusBarProgress->setRange(0, 100);
            if (mStatusBarProgress->value() != percent)
                mStatusBarProgress->setValue(percent);
            if (mStatusBarProgress->isHidden())
                mStatusBarProgress->show();
        } else if (!mStatusBarProgress->isHidden()) {
            mStatusBarProgress->hide();
        }
    });
}

void FXWindow::SetStaticMessage(const QString& message) {
    OnUiThread([this, message] {
        if (!mStatusBarMessage || mClosed)
            return;
        ProgressScope scope(this);
        std::lock_guard lock(mProgressLock);
        mStaticMessage = message;
        ShowStatusText();
    });
}

void FXWindow::SetWheelAnimated(bool animated) {
    OnUiThread([this, animated] {
        ProgressScope scope(this);
        std::lock_guard lock(mProgressLock);
        if (mStatusBarWheel && !mClosed)
            mStatusBarWheel->setVisible(animated);
    });
}

// A progress message wins over the static one: with "Loading" and "12 items" the label shows
// "Loading", and once the progress message is set to empty it shows "12 items". Callers check that
// the label exists.
void FXWindow::ShowStatusText() {
    const QString text =
        mProgressMessage.isEmpty() && !mStaticMessage.isEmpty() ? mStaticMessage : mProgressMessage;
    if (mStatusBarMessage->text() != text)
        mStatusBarMessage->setText(text);
}

QPushButton* FXWindow::MakeButton(const QString& caption, bool isDefault) {
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

QPushButton* FXWindow::AddButton(const QString& name, const QRect& rect, const QString& caption,
                                 FXLocks locks, bool isDefault) {
    QPushButton* button = MakeButton(caption, isDefault);
    AddControl(button, name, rect, locks);
    return button;
}

// Links neighbours in pairs: for a, b, c it sets a to b, then b to c. Qt wants both widgets of a
// pair in the same window, so add the controls first.
void FXWindow::SetTabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

FXToolbar* FXWindow::AddToolbar(const QString& name, const QRect& rect) {
    auto* toolbar = new FXToolbar;
    AddControl(toolbar, name, rect, FXLock::Left | FXLock::Right);
    toolbar->setFocusPolicy(Qt::NoFocus);
    return toolbar;
}

FXToolbarButton* FXWindow::AddToolbarButton(FXToolbar* toolbar, const QString& name, const QRect& rect,
                                            const FXToolbarPictures& pictures, const QString& caption) {
    auto* button = new FXToolbarButton;
    button->setFocusPolicy(Qt::NoFocus);
    const QString help = name == QStringLiteral("HelpButton") ? QString() : name + QStringLiteral("Help");
    // Naming the toolbar as parent control keeps ToolbarHeightChanged from moving the button,
    // which already moves with its toolbar.
    AddControl(button, name, rect, FXLock::None, help, toolbar);
    button->SetSmallIcon(pictures.small());
    button->SmallDisabledIcon = pictures.smallDisabled();
    button->SetLargeIcon(pictures.large());
    button->LargeDisabledIcon = pictures.largeDisabled();
    button->Caption = caption;
    return button;
}

FXToolbarButton* FXWindow::ToolbarButton(const QString& name) const {
    // Searches children at any depth by object name, so it finds a button from AddToolbarButton
    // wherever it sits below the window.
    if (FXToolbarButton* button = findChild<FXToolbarButton*>(name))
        return button;
    throw NilObjectException(QStringLiteral("The toolbar has no button %1").arg(name));
}

void FXWindow::SetToolbar(FXToolbar* toolbar) {
    mToolbar = toolbar;
    if (!mToolbar)
        return;
    // Mode and size may have been set before there was a toolbar; the remembered values are handed
    // over here. The height is not adjusted until the next LayoutToolbar.
    mToolbar->SetMode(mToolbarMode);
    mToolbar->SetSmallSize(mToolbarSmallSize);
    ConnectEntry(mToolbar.data(), &FXToolbar::ContextualClick, &FXWindow::ShowToolbarMenu);
    CheckToolbarMenu();
}

void FXWindow::CheckToolbarMenu() {
    // A mode outside 0 to 2 leaves all three unchecked.
    for (int i = 0; i < 3; ++i)
        mToolbarMenu->Items[i]->Checked = i == mToolbarMode;
    mToolbarMenu->Items[4]->Checked = mToolbarSmallSize;
}

void FXWindow::ShowToolbarMenu(const QPoint& globalPosition) {
    // The shown menu belongs to this window: closed with it, it answers nothing.
    mToolbarMenu->Open(globalPosition.x(), globalPosition.y(), this, [this](HCMenu& chosen) {
        if (&chosen != mToolbarMenu.get())
            return;
        Guard([&] {
            // The separator, 3, and values outside the menu change nothing. The setters are
            // virtual, so a choice made here also runs a subclass's override.
            const int item = chosen.SelectedItem;
            if (item >= 0 && item <= 2)
                SetToolbarMode(item);
            else if (item == 4)
                SetToolbarSmallSize(!ToolbarSmallSize());
        });
    });
}

// Fits the toolbar's stored height to its contents and passes the difference on: from 40 to 56,
// the other controls get a delta of 16. While the toolbar is hidden only its own rectangle
// changes, and SetToolbarVisible later moves the controls by that new height.
void FXWindow::LayoutToolbar() {
    if (!mToolbar)
        return;
    mToolbar->Layout();
    QRect rect = mControls.Rect(mToolbar);
    const int old = rect.height();
    rect.setHeight(mToolbar->PreferredHeight());
    mControls.SetRect(mToolbar, rect);
    if (!mToolbar->isHidden() && rect.height() != old)
        ToolbarHeightChanged(rect.height() - old);
}

void FXWindow::ToolbarHeightChanged(int delta) {
    for (const FXControlLayout::Control& control : mControls.Controls()) {
        QWidget* widget = control.widget;
        if (!widget || widget == mToolbar || control.parentControl)
            continue;
        QRect rect = control.rect;
        const bool top = control.locks.testFlag(FXLock::Top);
        const bool bottom = control.locks.testFlag(FXLock::Bottom);
        // With a delta of 16, a control locked at the top goes from y 50 to 66, and so does one
        // locked at neither edge. One locked only at the bottom stays.
        if (top || !bottom)
            rect.moveTop(rect.top() + delta);
        // moveTop kept the height, so the delta is taken off to hold the bottom edge: y 50 and
        // height 300 become 66 and 284, ending at 350 both times.
        if (top && bottom)
            rect.setHeight(rect.height() - delta);
        mControls.SetRect(widget, rect);
    }
}

// The toolbar's own state counts while it exists. The copy in the field answers once it is gone,
// since mToolbar then turns null.
int FXWindow::ToolbarMode() {
    if (mToolbar)
        mToolbarMode = mToolbar->Mode();
    return mToolbarMode;
}

void FXWindow::SetToolbarMode(int mode) {
    // Remembered even without a toolbar; SetToolbar applies it later.
    mToolbarMode = mode;
    CheckToolbarMenu();
    if (!mToolbar)
        return;
    mToolbar->SetMode(mode);
    LayoutToolbar();
}

bool FXWindow::ToolbarSmallSize() {
    if (mToolbar)
        mToolbarSmallSize = mToolbar->SmallSize();
    return mToolbarSmallSize;
}

void FXWindow::SetToolbarSmallSize(bool value) {
    mToolbarSmallSize = value;
    CheckToolbarMenu();
    if (!mToolbar)
        return;
    mToolbar->SetSmallSize(value);
    LayoutToolbar();
}

bool FXWindow::ToolbarVisible() {
    // isHidden tells of the toolbar itself. isVisible would also be false while the whole window
    // is not shown.
    if (mToolbar)
        mToolbarVisible = !mToolbar->isHidden();
    return mToolbarVisible;
}

void FXWindow::SetToolbarVisible(bool value) {
    mToolbarVisible = value;
    // Only a real change moves the other controls: a repeated call would move them twice.
    if (!mToolbar || mToolbar->isHidden() == !value)
        return;
    mToolbar->setVisible(value);
    // The stored height is what the controls make room for: a toolbar of 48 moves them by -48 when
    // hidden and by 48 when shown again.
    const int height = mControls.Rect(mToolbar).height();
    ToolbarHeightChanged(value ? height : -height);
}

void FXWindow::ApplyToolbarPreferences(const QString& prefix) {
    if (!Preferences())
        return;
    // The three values are read before a setter runs, so an override that writes preferences
    // cannot change what is applied here.
    const bool visible = Preferences()->BooleanSetting(prefix + QStringLiteral("ToolbarVisible"));
    const QString mode = Preferences()->StringSetting(prefix + QStringLiteral("ToolbarMode"));
    const bool smallSize = Preferences()->BooleanSetting(prefix + QStringLiteral("ToolbarSmallSize"));
    if (!visible)
        SetToolbarVisible(false);
    // A text that matches none of the names leaves the mode as it is. Likewise, a stored true for
    // visible or false for small size changes nothing.
    for (int index = 0; index < 3; ++index)
        if (mode == QLatin1String(kToolbarModes[index]))
            SetToolbarMode(index);
    if (smallSize)
        SetToolbarSmallSize(true);
}

void FXWindow::StoreToolbarMode(const QString& prefix, int mode) {
    // Stored by name, not number: mode 1 is written as "IconOnly".
    if (mode >= 0 && mode <= 2 && Preferences())
        Preferences()->SetSetting(prefix + QStringLiteral("ToolbarMode"), QLatin1String(kToolbarModes[mode]));
}

void FXWindow::StoreToolbarFlag(const QString& prefix, const char* name, bool value) {
    if (Preferences())
        Preferences()->SetSetting(prefix + QLatin1String(name), value);
}

void FXWindow::LoadPreferredBounds(const QString& key) {
    LoadBounds(key, true, true);
}

void FXWindow::LoadPreferredPosition(const QString& key) {
    LoadBounds(key, true, false);
}

void FXWindow::LoadPreferredSize(const QString& key) {
    LoadBounds(key, false, true);
}

// The list holds x, y, width and height, with -1 for an entry not stored. From -1, -1, 800, 600
// the window takes the size and keeps its position. The two flags choose which half is considered
// at all.
void FXWindow::LoadBounds(const QString& key, bool position, bool size) {
    if (!Preferences())
        return;
    QList<int> stored = Preferences()->IntegerArraySetting(key);
    // A short list counts as entries not stored.
    while (stored.size() < 4)
        stored.append(-1);
    // The parameter named size hides the method, hence the qualified call.
    QRect frame(pos(), QWidget::size());
    if (position && stored[0] != -1)
        frame.moveLeft(stored[0]);
    if (position && stored[1] != -1)
        frame.moveTop(stored[1]);
    if (size && stored[2] != -1)
        frame.setWidth(stored[2]);
    if (size && stored[3] != -1)
        frame.setHeight(stored[3]);

    // A geometry stored on a screen that is gone is brought back onto the nearest one.
    frame = FXWindowBasics::OnScreen(frame);
    // A stored position holds whatever it is, the screen's corner (where a window not yet shown
    // stands) too; a window given no place of its own is placed by the window system.
    const bool placed = position && (stored[0] != -1 || stored[1] != -1);
    if (placed || frame.topLeft() != pos())
        move(frame.topLeft());
    resize(frame.size());
}

void FXWindow::SavePreferredBounds(const QString& key) {
    // A minimized or empty window has no geometry worth restoring, so the values stored earlier
    // stay.
    if (isMinimized() || x() == kMinimizedCoordinate || y() == kMinimizedCoordinate || width() == 0 ||
        height() == 0)
        return;
    StoreBounds(key, {x(), y(), width(), height()});
}

void FXWindow::SavePreferredPosition(const QString& key) {
    if (isMinimized() || x() == kMinimizedCoordinate || y() == kMinimizedCoordinate)
        return;
    // The -1 entries tell LoadBounds to leave the size alone.
    StoreBounds(key, {x(), y(), -1, -1});
}

void FXWindow::SavePreferredSize(const QString& key) {
    if (isMinimized() || width() == 0 || height() == 0)
        return;
    StoreBounds(key, {-1, -1, width(), height()});
}

void FXWindow::StoreBounds(const QString& key, const QList<int>& bounds) {
    if (Preferences())
        Preferences()->SetSetting(key, bounds);
}

void FXWindow::Event_EnableMenuItems() {
    if (mMenuBar) {
        // Either item may be absent from a bar; the help item is then passed over.
        FXMenuItem* help = mMenuBar->Child(QStringLiteral("MenuHelp"));
        FXMenuItem* item = help ? help->Child(QStringLiteral("MenuContextualHelp")) : nullptr;
        if (item) {
            item->SetCaption(mContextualHelpText.isEmpty()
                                 ? AppServices::LocalizedString(QStringLiteral("MenuContextualHelp"))
                                 : mContextualHelpText);
            item->SetEnabled(!mContextualHelpPath.isEmpty());
        }
    }
    // Comes last, so a subclass can overrule the state just given to the help item.
    EnableMenuItems();
}

void FXWindow::SetMenuBar(FXMenuBar* bar) {
    if (mMenuBar == bar)
        return;
    // The former bar is taken out before the new one goes in. A null bar stops after that.
    if (mMenuBar)
        mMenuBar->Uninstall(this);
    mMenuBar = bar;
    if (!bar)
        return;
    // Read before the bar is installed, because the bar takes its room from the content. The
    // window then grows by the bar's height and the content keeps its size.
    const QSize content = mControls.Size().isValid() ? mControls.Size() : mContent->size();
    setMenuBar(bar->Install(this));
    resize(content.width(), content.height() + menuWidget()->sizeHint().height());
}

bool FXWindow::_MenuClose_Action() {
    // The user's close, as by the close box: a window that hides when closed only hides.
    QMainWindow::close();
    return true;
}

bool FXWindow::_MenuContextualHelp_Action() {
    ShowContextualHelp();
    return true;
}

void FXWindow::ShowContextualHelp() {
    if (!mContextualHelpPath.isEmpty())
        ShowHelp(mContextualHelpPath);
}

void FXWindow::ShowHelp(const QString& path) {
    if (gHelpOpener)
        gHelpOpener(path);
}

bool FXWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Removing first keeps a window from standing in the list twice.
        WindowOrder().removeOne(this);
        WindowOrder().prepend(this);
    }
    if (event->type() == QEvent::Move && mPlacing) {
        // Only the first move after a showing is checked. Were the flag left set, a window the
        // user drags partly off the screen would be pulled back.
        mPlacing = false;
        // After the window system's own adjustments to the placement.
        KeepOnScreenLater();
    }
    // A handler that failed has had its say: the event goes no further.
    bool handled = true;
    Guard([&] { handled = QMainWindow::event(event); });
    return handled;
}

void FXWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Localize comes before Open, so Open finds the title and captions in place.
    mBasics.Showing([this] {
        Localize();
        Open();
    });
    // The window system places a window once it shows, where the stored bounds could not be
    // kept on a screen beforehand: it may run off the bottom with its title bar. One that leaves
    // the window where it stood moves nothing, so the showing itself is checked too.
    mPlacing = true;
    KeepOnScreenLater();
}

void FXWindow::KeepOnScreenLater() {
    // A timer's function does not pass through this window's event(), so it needs a Guard of its
    // own.
    QTimer::singleShot(0, this, [this] { Guard([this] { KeepOnScreen(); }); });
}

void FXWindow::KeepOnScreen() {
    const QRect frame = frameGeometry();
    const QRect kept = FXWindowBasics::OnScreen(frame);
    if (kept == frame)
        return;
    // resize takes the size without the frame, so the frame's share is subtracted. With a frame of
    // 800 by 630 around a window of 800 by 600 and room for 800 by 580, the window gets 800 by
    // 550.
    const QSize fitting = kept.size() - (frame.size() - size());
    // A window designed larger than the screen (the composer on a small one) gives up what the
    // screen lacks of its minimum size: else its bottom stays out of reach.
    setMinimumSize(minimumSize().boundedTo(fitting));
    // Has to follow the lowered minimum, or Qt would hold the window at the old one.
    resize(fitting);
    move(kept.topLeft());
}

void FXWindow::closeEvent(QCloseEvent* event) {
    // Reached with mClosing unset from the close box, the menu or Qt itself. The subclass may then
    // veto, which leaves the window open, or have it merely hidden, in which case Closing does not
    // run and mClosed is not set.
    if (!mClosing) {
        // While the application quits, a close is neither vetoed by hiding nor kept alive.
        const bool quitting = AppServices::Quitting();
        if (CancelClose(quitting)) {
            event->ignore();
            return;
        }
        if (!quitting) {
            // Hidden before CanHide is asked: if the answer is no, the close simply goes on with
            // the window out of sight.
            hide();
            if (CanHide()) {
                event->ignore();
                return;
            }
        }
    }
    // Reset so that a later close by the user asks the subclass again.
    mClosing = false;
    // A failing Closing is reported, and the window closes all the same.
    Guard([this] { Closing(); });
    mClosed = true;
    event->accept();
    // Its work is of no use any more; a window deleted on close waits for the work to end.
    FXWorker::CancelWork(this);
    // Its sheets and questions go with it, so that work waiting for an answer gets one.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only visible child windows are meant; the menu bar, the content and other embedded
        // children stay as they are.
        if (!child->isWindow() || !child->isVisible())
            continue;
        // reject ends a dialog with the answer Rejected, so code waiting for its result goes on.
        if (auto* dialog = qobject_cast<QDialog*>(child))
            dialog->reject();
        else
            child->close();
    }
    if (testAttribute(Qt::WA_DeleteOnClose) && WorkersRunning()) {
        // Qt looks at this attribute after closeEvent returns. Clearing it here prevents a
        // deletion while workers run, and DeleteWhenWorkersEnded takes that over.
        setAttribute(Qt::WA_DeleteOnClose, false);
        mDeleteWhenWorkersEnd = true;
    }
}

bool FXWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mContent && event->type() == QEvent::Resize) {
        // The controls are moved first, so Resized sees them in their new places. The hook has its
        // own Guard because this event is sent to the content, not through the window's event().
        mControls.Resized(mContent->size());
        Guard([this] { Resized(); });
    }
    return QMainWindow::eventFilter(watched, event);
}
