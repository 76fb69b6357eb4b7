/*
 * Makes the inspector on first use, gives it its size and place, and swaps the object on view.
 * SetTarget and Show both send ChangeTarget through Steps().Deliver, so that a hold can put it
 * off. ChangeTarget empties the panes, then hands the object to the one pane that fits its type,
 * or shows no panel. The panes share mControls and mApply, and an enabled Apply button is the sign
 * of pending edits: a target change disables it, and a hold disables it and gives its state back.
 */
#include "FXInspectorWindow.h"

#include "FXInspectorAccountPane.h"
#include "FXInspectorContactPane.h"
#include "FXInspectorFolderPane.h"
#include "FXInspectorGroupPane.h"
#include "FXInspectorIncomingFaxPane.h"
#include "FXInspectorOutgoingFaxPane.h"
#include "actions/FXClaimedFaxNote.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace {

// OpenOnce loads the position and moveEvent saves it under this same key; a changed key would lose
// sight of the positions already stored.
const QString kBoundsKey = QStringLiteral("InspectorBounds");

// Returns the pointer by reference, so that Instance can fill it and the destructor can empty it.
FXInspectorWindow*& TheInspector() {
    static FXInspectorWindow* inspector = nullptr;
    return inspector;
}

} // namespace

// The pointer is filled before Localize and OpenOnce run, so Existing already finds the window
// during both. The session counts on the call that makes the window and is ignored on later ones.
FXInspectorWindow* FXInspectorWindow::Instance(const FXSessionContext& session) {
    FXInspectorWindow*& inspector = TheInspector();
    if (!inspector) {
        inspector = new FXInspectorWindow(session);
        inspector->Localize();
        inspector->OpenOnce();
    }
    return inspector;
}

FXInspectorWindow* FXInspectorWindow::Existing() {
    return TheInspector();
}

// Members are built in the order the header declares them: mControls and mApply come first because
// each pane is given both. The pane constructors run before Layout and CreateControls are called
// in the body. mPanes holds plain pointers to the panes that the unique_ptr members own, for the
// steps that treat them alike.
FXInspectorWindow::FXInspectorWindow(const FXSessionContext& session)
    : mApply(
          *this, [this] { SetTitle(mTarget); }, [this](bool held) { HoldChanged(held); }),
      mAccountPane(std::make_unique<FXInspectorAccountPane>(mControls, mApply, kAccountPanel, session)),
      mOutgoingFaxPane(std::make_unique<FXInspectorOutgoingFaxPane>(mControls, mApply, kOutgoingFaxPanel)),
      mContactPane(std::make_unique<FXInspectorContactPane>(mControls, mApply, kContactPanel,
                                                            [this] { ContactGone(); })),
      mGroupPane(std::make_unique<FXInspectorGroupPane>(mControls, mApply, kGroupPanel)),
      mFolderPane(std::make_unique<FXInspectorFolderPane>(mControls, mApply, kFolderPanel, session)),
      mIncomingFaxPane(std::make_unique<FXInspectorIncomingFaxPane>(mControls, mApply, kIncomingFaxPanel)),
      mPanes{mAccountPane.get(), mOutgoingFaxPane.get(), mContactPane.get(),
             mGroupPane.get(),   mFolderPane.get(),      mIncomingFaxPane.get()} {
    Layout();
    CreateControls();
}

FXInspectorWindow::~FXInspectorWindow() {
    // Existing gives null from here on, and a later Instance call makes a new window instead of
    // handing out a deleted one.
    if (TheInspector() == this)
        TheInspector() = nullptr;
    // The panes go before the controls: a control's last signals, as its focus leaves, reach
    // none of them.
    for (QWidget* control : mControls.All())
        control->disconnect(this);
}

// The panes hold the objects, and the window only asks them. ChangeTarget clears every pane before
// it fills one, so the getters of the other kinds do not answer with an object shown earlier.
std::shared_ptr<FXAccount> FXInspectorWindow::Account() const {
    return mAccountPane->Account();
}

std::shared_ptr<FXContact> FXInspectorWindow::Contact() const {
    return mContactPane->Contact();
}

std::shared_ptr<FXAccount> FXInspectorWindow::ContactAccount() const {
    return mContactPane->ContactAccount();
}

std::shared_ptr<FXOutgoingFax> FXInspectorWindow::OutgoingFax() const {
    return mOutgoingFaxPane->OutgoingFax();
}

std::shared_ptr<FXIncomingFax> FXInspectorWindow::IncomingFax() const {
    return mIncomingFaxPane->IncomingFax();
}

std::shared_ptr<FXContactGroup> FXInspectorWindow::Group() const {
    return mGroupPane->Group();
}

std::shared_ptr<FXLocalIncomingFolder> FXInspectorWindow::Folder() const {
    return mFolderPane->Folder();
}

void FXInspectorWindow::Open() {
    OpenOnce();
}

void FXInspectorWindow::OpenOnce() {
    // Both Instance and the Open override come here; the flag lets the sizing and placing happen
    // once, whichever is first.
    if (mOpened)
        return;
    mOpened = true;
    QFont small = font();
    small.setPixelSize(11);
    for (QTabWidget* panel : mControls.Panels())
        panel->setFont(small);
    SetTitle(mTarget);
    mHelpButton->setEnabled(false);
    mApply.Button()->setEnabled(false);
    // The account panel's rectangle serves for all panels, so that they lie on top of each other
    // and the window keeps one size whichever shows.
    const QRect panels = Controls().Rect(mControls.Panel(kAccountPanel));
    for (QTabWidget* panel : mControls.Panels()) {
        panel->hide();
        Controls().SetRect(panel, panels);
    }
    const QRect apply = Controls().Rect(mApply.Button());
    // The left margin is repeated on the right: panels at left 10 with a width of 400 give a
    // window 420 wide. The height ends 20 below the Apply button.
    const int width = panels.left() + panels.width() + panels.left();
    const int height = apply.top() + apply.height() + 20;
    mPlacing = true;
    SetContentSize(width, height);
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The first place is the upper right of the usable screen area: a window 420 wide on an
        // area from 0 to 1920 goes to x 1480, which leaves 20 free. LoadPreferredPosition comes
        // afterwards, so that a stored position has the last word.
        const QRect available = screen->availableGeometry();
        move(available.left() + available.width() - width - 20, available.top() + 60);
    }
    LoadPreferredPosition(kBoundsKey);
    mPlacing = false;
}

void FXInspectorWindow::SetTarget(const std::shared_ptr<FXAccount>& account,
                                  const std::shared_ptr<FXObject>& target) {
    // The object on view handed again, as a window's focus does: the user's edits stay. While
    // the steps are held (a caution's focus comes back) it also takes the place of a change kept.
    if (target && target == mHanded && account == mHandedAccount) {
        // The empty change pushes out a kept one, so a target handed in between is not shown at
        // the release when the focus has come back to the object on view.
        if (Steps().Held())
            Steps().Deliver([] {});
        return;
    }
    Steps().Deliver([this, account, target] { ChangeTarget(account, target); });
}

void FXInspectorWindow::HoldChanged(bool held) {
    // Only the panel on view needs disabling, as the others are hidden. With no panel showing the
    // index is -1, and only the button is handled.
    const int shown = ShownPanel();
    if (shown >= 0)
        mControls.Panel(shown)->setEnabled(!held);
    QPushButton* apply = mApply.Button();
    if (held) {
        mApplyBeforeHold = apply->isEnabled();
        apply->setEnabled(false);
    } else {
        // Release calls this before it runs a kept change, so the state given back here is
        // overruled when ChangeTarget disables Apply.
        apply->setEnabled(mApplyBeforeHold);
    }
}

void FXInspectorWindow::ChangeTarget(const std::shared_ptr<FXAccount>& account,
                                     const std::shared_ptr<FXObject>& target) {
    // SetTarget compares against these two and not against mTarget, which for a grouped contact
    // holds the contact inside it.
    mHanded = target;
    mHandedAccount = account;
    mApply.Button()->setEnabled(false);
    // The new target's values are no edits, however the change ends.
    const auto populating = mApply.Populate();
    // Every pane is cleared, not just the one on view, so that no getter goes on answering with
    // the object before.
    for (FXInspectorPane* pane : std::as_const(mPanes))
        pane->Clear();
    mApply.SetShown(nullptr);
    SetTitle(target);
    std::shared_ptr<FXObject> shown = target;
    if (auto accountTarget = std::dynamic_pointer_cast<FXAccount>(target)) {
        mAccountPane->SetAccount(accountTarget);
    } else if (auto contact = std::dynamic_pointer_cast<FXContact>(target)) {
        // A false answer means the contact cannot be shown. ContactGone then resets the target,
        // and the early return keeps the last lines from setting it again.
        if (!mContactPane->SetContact(account, contact)) {
            ContactGone();
            return;
        }
    } else if (auto grouped = std::dynamic_pointer_cast<FXGroupedContact>(target)) {
        // A grouped contact is shown and edited as the contact it stands for, so that contact
        // becomes the target. One without a contact is treated as gone.
        shown = grouped->Contact();
        if (!shown || !mContactPane->SetContact(account, grouped->Contact())) {
            ContactGone();
            return;
        }
    } else if (auto outgoing = std::dynamic_pointer_cast<FXOutgoingFax>(target);
               outgoing && !(outgoing->Remote() && outgoing->Confidential())) {
        // Its send changes and deletes its files meanwhile.
        if (FXClaimedFaxNote::Refuse({outgoing}, this))
            ShowNoProperties();
        else
            mOutgoingFaxPane->SetOutgoingFax(outgoing);
    } else if (auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(target)) {
        mIncomingFaxPane->SetIncomingFax(incoming);
    } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(target)) {
        mGroupPane->SetGroup(group);
    } else if (auto folder = std::dynamic_pointer_cast<FXLocalIncomingFolder>(target)) {
        mFolderPane->SetFolder(folder);
    } else {
        // Reached for a null target, for a type without a pane, and for an outgoing fax that is
        // both remote and confidential: that fax fails the condition of its own branch and matches
        // no later one.
        ShowNoProperties();
    }
    // Set last, so mTarget still names the previous object while the panes are being filled. A fax
    // refused above becomes the target too, though no panel shows it.
    mTarget = shown;
    SetContextualHelp();
}

void FXInspectorWindow::ShowNoProperties() {
    mControls.ShowPanel(-1);
    mApply.SetShown(nullptr);
}

void FXInspectorWindow::ContactGone() {
    // Nothing stale stays on view.
    ShowNoProperties();
    // The pane is emptied as well as hidden, so that Contact() no longer gives the lost entry.
    // mHanded stays as it is: SetTarget with the same object and account does nothing, while Show
    // takes it anew.
    mContactPane->Clear();
    mTarget.reset();
    SetTitle(nullptr);
    SetContextualHelp();
}

// A null target fails every cast and gets the plain title without arguments.
void FXInspectorWindow::SetTitle(const std::shared_ptr<FXObject>& target) {
    QString key = QStringLiteral("InspectorTitle");
    QStringList arguments;
    if (auto account = std::dynamic_pointer_cast<FXAccount>(target)) {
        key = QStringLiteral("InspectorAccountTitle");
        arguments << account->Name();
    } else if (auto outgoing = std::dynamic_pointer_cast<FXOutgoingFax>(target)) {
        key = QStringLiteral("InspectorOutgoingFaxTitle");
        arguments << outgoing->Subject();
    } else if (auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(target)) {
        key = QStringLiteral("InspectorIncomingFaxTitle");
        arguments << incoming->Subject();
    } else if (auto contact = std::dynamic_pointer_cast<FXContact>(target)) {
        key = QStringLiteral("InspectorContactTitle");
        arguments << contact->Value(QStringLiteral("FullName")).toString();
    } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(target)) {
        key = QStringLiteral("InspectorGroupTitle");
        arguments << group->Name();
    } else if (auto folder = std::dynamic_pointer_cast<FXLocalIncomingFolder>(target)) {
        key = QStringLiteral("InspectorFolderTitle");
        arguments << folder->Name();
    }
    setWindowTitle(AppServices::LocalizedString(key, arguments));
}

void FXInspectorWindow::Show() {
    try {
        FXWindow* front = nullptr;
        // Takes the first visible window in the list that is neither the inspector nor a helper
        // window, since the inspector itself has no selection to offer.
        for (FXWindow* window : FXWindow::Windows())
            if (window != this && window->isVisible() && !window->HelperWindow()) {
                front = window;
                break;
            }
        QList<std::shared_ptr<FXObject>> selection;
        std::shared_ptr<FXAccount> account;
        if (auto* browser = qobject_cast<FXBrowserWindow*>(front)) {
            selection = browser->GetFocusedObjects();
            account = browser->ContactAccount();
        } else if (auto* composer = qobject_cast<FXComposerWindow*>(front)) {
            selection = composer->SelectedContacts();
            account = composer->Account();
        }
        // Taken anew, also when it is the object shown before.
        const std::shared_ptr<FXObject> target = selection.size() == 1 ? selection.first() : nullptr;
        // The inspector shows one object at a time: with none or several selected, or with a front
        // window that is neither browser nor composer, both target and account are null and the
        // window opens without properties.
        if (selection.size() != 1)
            account.reset();
        // Goes past SetTarget, whose check for the same object would keep the old values. During a
        // hold the window still comes up, and the change follows at the release.
        Steps().Deliver([this, account, target] { ChangeTarget(account, target); });
        show();
        raise();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXInspectorWindow::moveEvent(QMoveEvent* event) {
    FXWindow::moveEvent(event);
    // The moves made in OpenOnce are left out, or the default place would be stored over the
    // user's own before it is loaded.
    if (!mPlacing && isVisible())
        Guard([this] { SavePreferredPosition(kBoundsKey); });
}

void FXInspectorWindow::keyPressEvent(QKeyEvent* event) {
    // Return presses Apply wherever the focus is, as a default button does in a dialog.
    QPushButton* apply = mApply.Button();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && apply->isEnabled()) {
        apply->click();
        return;
    }
    // With Apply disabled, Return is handled like any other key. Qt brings a key press here only
    // if the focused widget did not accept it.
    FXWindow::keyPressEvent(event);
}
