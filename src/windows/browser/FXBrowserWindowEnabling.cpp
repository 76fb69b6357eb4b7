/*
 * Brings the toolbar, the all-users check box and the filter controls into line with the window's
 * actions and selected folder. EnableControls is the entry point and can be called at any time,
 * since it works from current state and applies only differences in visibility and button faces.
 * The Apply helpers report whether a button's visibility or face changed, and the toolbar is laid
 * out once at the end if one of them did.
 */
#include "FXBrowserWindow.h"

#include "actions/FXAction.h"
#include "actions/FXApplicationActions.h"
#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXSearchField.h"
#include "ui/chrome/FXSegmentedControl.h"
#include "ui/chrome/FXToolbarButton.h"

#include <QCheckBox>

// One face of a button that runs one of two commands.
struct FXBrowserWindow::ButtonFace {
    const char* menuText;
    const char* caption;
    const char* help;
    // Functions rather than images, so that building the tables makes no picture; ApplyTwoFaces
    // calls them when the face switches.
    QImage (*large)();
    QImage (*small)();
};

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

} // namespace

// Returns true only when the visibility really changed, which is what tells the caller that a new
// layout is due.
bool FXBrowserWindow::ApplyVisible(QWidget* control, bool visible) {
    // Asks for visibility relative to the parent, because isVisible() is false for everything in a
    // hidden window and would report a change on each call.
    if (control->isVisibleTo(control->parentWidget()) == visible)
        return false;
    control->setVisible(visible);
    return true;
}

bool FXBrowserWindow::ApplyPlain(FXToolbarButton* button, FXAction* action) {
    // An application command that is not registered (a window opened without the client's
    // actions) is shown and cannot be chosen.
    if (!action) {
        button->setEnabled(false);
        return ApplyVisible(button, true);
    }
    // An application command answers for this window, not for whichever is in front.
    button->setEnabled(action->EnabledFor(this));
    return ApplyVisible(button, action->VisibleFor(this));
}

bool FXBrowserWindow::ApplyTwoFaces(FXToolbarButton* button, const QString& menuName, FXAction* first,
                                    const ButtonFace& firstFace, FXAction* second,
                                    const ButtonFace& secondFace) {
    // The first command wins when both are enabled. With hold disabled and release enabled the
    // button shows release; with neither enabled there is no face, and the button is disabled but
    // keeps the caption and pictures it last had.
    const ButtonFace* face = first->Enabled() ? &firstFace : second->Enabled() ? &secondFace : nullptr;
    bool changed = false;
    if (face) {
        MenuItem(menuName)->SetCaption(Text(face->menuText));
        button->setEnabled(true);
        // The face is kept by the caption's key, so an unchanged face costs no lookups and
        // no layout, whether or not the pictures could be read.
        if (button->property("FXFace").toString() != QLatin1String(face->caption)) {
            // A button that never had a face has no such property, which reads as an empty string
            // and differs from the caption keys used here, so the first face is applied in full.
            button->setProperty("FXFace", QLatin1String(face->caption));
            button->Caption = Text(face->caption);
            button->setToolTip(Text(face->help));
            button->SetLargeIcon(face->large());
            button->SetSmallIcon(face->small());
            changed = true;
        }
    } else {
        button->setEnabled(false);
    }
    // ApplyVisible must stand on the left: with changed first, the short circuit would skip the
    // visibility update whenever the face had just switched.
    return ApplyVisible(button, first->Visible() || second->Visible()) || changed;
}

void FXBrowserWindow::EnableControls() {
    // Closed at quit: the window holds no actions any more.
    if (!mLoginAction)
        return;
    static const ButtonFace login{"MenuLogin", "BrowserLogin", "BrowserLoginHelp", LoginIconL, LoginIconS};
    static const ButtonFace logout{"MenuLogout", "BrowserLogout", "BrowserLogoutHelp", LogoutIconL,
                                   LogoutIconS};
    static const ButtonFace hold{"MenuHold", "BrowserHold", "BrowserHoldHelp", HoldIconL, HoldIconS};
    static const ButtonFace release{"MenuRelease", "BrowserRelease", "BrowserReleaseHelp", ReleaseIconL,
                                    ReleaseIconS};
    // The result is gathered with |= below, which evaluates its right side even when the flag is
    // already true, so no button is passed over.
    bool toolbarChanged =
        ApplyTwoFaces(ToolbarButton(QStringLiteral("BrowserLogin")), QStringLiteral("MenuLogin"),
                      mLoginAction.get(), login, mLogoutAction.get(), logout);
    const std::pair<const char*, FXAction*> before[] = {
        {"BrowserNewFax", FXApplicationActions::Find(QStringLiteral("MenuNewFax"))},
        {"BrowserView", mViewAction.get()},
        {"BrowserAssign", mAssignAction.get()},
        {"BrowserEdit", mEditAction.get()},
        {"BrowserFile", mFileAction.get()},
    };
    for (const auto& [name, action] : before)
        toolbarChanged |= ApplyPlain(ToolbarButton(QLatin1String(name)), action);
    toolbarChanged |= ApplyTwoFaces(ToolbarButton(QStringLiteral("BrowserHold")), QStringLiteral("MenuHold"),
                                    mHoldAction.get(), hold, mReleaseAction.get(), release);
    // The application's commands, which the window reaches by their menu items.
    FXAction* const newContact = FXApplicationActions::Find(QStringLiteral("MenuNewContact"));
    FXAction* const newGroup = FXApplicationActions::Find(QStringLiteral("MenuNewGroup"));
    const std::pair<const char*, FXAction*> after[] = {
        {"BrowserNewContact", newContact},      {"BrowserRefresh", mRefreshAction.get()},
        {"BrowserNewGroup", newGroup},          {"BrowserForward", mForwardAction.get()},
        {"BrowserResend", mResendAction.get()}, {"BrowserReject", mRejectAction.get()},
        {"BrowserDelete", mDeleteAction.get()},
    };
    for (const auto& [name, action] : after)
        toolbarChanged |= ApplyPlain(ToolbarButton(QLatin1String(name)), action);
    if (toolbarChanged)
        LayoutToolbar();

    {
        // BrowserShowAllUsers_Action returns early while the window is adjusting, so ticking the
        // box here neither writes the setting back nor populates the account again.
        AdjustingScope adjusting(mAdjusting);
        const bool queue = dynamic_cast<FXIncomingQueue*>(mSelectedFolder.get()) ||
                           dynamic_cast<FXOutgoingQueue*>(mSelectedFolder.get());
        // The account is tested before its user, and allowed implies an account, which is why the
        // line that sets the tick can use it without another test.
        const bool allowed = queue && mSelectedAccount && mSelectedAccount->User() &&
                             mSelectedAccount->User()->AllowShowAllUsers();
        ApplyVisible(mShowAllUsers, allowed);
        mShowAllUsers->setChecked(allowed && mSelectedAccount->ShowAllUsers());
    }

    // An account or an empty selection offers no filter fields, so the filter controls and the
    // view selection are hidden for both.
    const bool filtered = mSelectedFolder && !std::dynamic_pointer_cast<FXAccount>(mSelectedFolder);
    for (QWidget* control :
         std::initializer_list<QWidget*>{mFilterField, mFilterCondition, mFilterValue, mViewSelection})
        ApplyVisible(control, filtered);
}
