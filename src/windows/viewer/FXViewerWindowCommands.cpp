/*
 * Turns button clicks into fax actions and keeps the buttons, tools and menu items in step with
 * what those actions allow. Entries for the fax commands ask the action again at the moment of the
 * click, through RunIfEnabled or HoldOrRelease. EnableControls, ViewEnableTools and
 * EnableMenuItems work the other way and copy the current state to the widgets. Stepping to
 * another fax replaces mFax, starts a download and makes the window a monitor of the new fax
 * afterwards.
 */
#include "FXViewerWindow.h"

#include "actions/FXAction.h"
#include "base/AppServices.h"
#include "model/fax/FXFax.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"

#include <QToolButton>

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

} // namespace

void FXViewerWindow::RunIfEnabled(FXAction* action) {
    // A button or item enabled for an earlier state of the fax must not act on this one.
    if (action && action->Enabled())
        action->Run();
}

// Hold and release share one button and one menu item. Hold is asked first, in the same order as
// in ApplyHoldLook, so the action that runs matches the caption shown.
void FXViewerWindow::HoldOrRelease() {
    if (mHoldAction && mHoldAction->Enabled())
        mHoldAction->Run();
    else if (mReleaseAction && mReleaseAction->Enabled())
        mReleaseAction->Run();
}

void FXViewerWindow::ViewerDelete_Action() {
    RunIfEnabled(mDeleteAction.get());
}

void FXViewerWindow::ViewerResend_Action() {
    RunIfEnabled(mResendAction.get());
}

void FXViewerWindow::ViewerForward_Action() {
    RunIfEnabled(mForwardAction.get());
}

void FXViewerWindow::ViewerAssign_Action() {
    RunIfEnabled(mAssignAction.get());
}

void FXViewerWindow::ViewerHold_Action() {
    HoldOrRelease();
}

void FXViewerWindow::ViewerReject_Action() {
    RunIfEnabled(mRejectAction.get());
}

void FXViewerWindow::HelpButton_Action() {
    ShowContextualHelp();
}

void FXViewerWindow::ViewerPreviousFax_Action() {
    ViewPreviousFax();
}

void FXViewerWindow::ViewerNextFax_Action() {
    ViewNextFax();
}

// Stores the look in mHoldLook along with the button's caption, tip and icons. ApplyHoldLook
// compares against that field, so a change of look that went past this method would be missed
// there.
void FXViewerWindow::SetHoldLook(bool hold) {
    mHoldLook = hold;
    FXToolbarButton* button = ToolbarButton(QStringLiteral("ViewerHold"));
    button->Caption = Text(hold ? "ViewerHold" : "ViewerRelease");
    button->setToolTip(Text(hold ? "ViewerHoldHelp" : "ViewerReleaseHelp"));
    button->SetLargeIcon(hold ? HoldIconL() : ReleaseIconL());
    button->SetSmallIcon(hold ? HoldIconS() : ReleaseIconS());
    // Caption is assigned directly above, so the repaint is requested here.
    button->update();
}

// Returns true only if the button's look changed, which tells EnableControls to lay the toolbar
// out again. Both actions must exist by now; the caller checks that through mDeleteAction.
bool FXViewerWindow::ApplyHoldLook() {
    FXToolbarButton* button = ToolbarButton(QStringLiteral("ViewerHold"));
    bool hold = true;
    if (mHoldAction->Enabled()) {
        hold = true;
    } else if (mReleaseAction->Enabled()) {
        hold = false;
    } else {
        // Neither applies: the look and the item's text stay as they were.
        button->setEnabled(false);
        return false;
    }
    // The menu text is set on each pass that finds an enabled action, even with an unchanged look,
    // because mHoldLook records the toolbar button only.
    if (FXMenuItem* item = MenuHold())
        item->SetCaption(Text(hold ? "MenuHold" : "MenuRelease"));
    button->setEnabled(true);
    // The look is remembered, not read from the pictures, which may be missing.
    if (mHoldLook == hold)
        return false;
    SetHoldLook(hold);
    return true;
}

// mDeleteAction stands for the whole set of actions in this test, so they have to be created and
// dropped together.
void FXViewerWindow::EnableControls() {
    // Before the actions exist and after the window has closed there is nothing to follow.
    if (!mDeleteAction)
        return;
    const std::pair<const char*, FXAction*> plain[] = {
        {"ViewerDelete", mDeleteAction.get()},
        {"ViewerResend", mResendAction.get()},
        {"ViewerForward", mForwardAction.get()},
        {"ViewerAssign", mAssignAction.get()},
    };
    for (const auto& [name, action] : plain)
        ToolbarButton(QLatin1String(name))->setEnabled(action->Enabled());
    const bool lookChanged = ApplyHoldLook();
    ToolbarButton(QStringLiteral("ViewerReject"))->setEnabled(mRejectAction->Enabled());
    if (lookChanged)
        LayoutToolbar();
}

// Compares pointers, not contents: a second object for the same fax does not count as listed. The
// result is -1 if the fax is not in the list.
int FXViewerWindow::FaxPosition() const {
    for (int index = 0; index < mFullFaxList.size(); ++index)
        if (mFullFaxList[index].get() == mFax.get())
            return index;
    return -1;
}

void FXViewerWindow::ViewEnableTools() {
    const bool shown = !mViewPane->Image().isNull();
    const int position = FaxPosition();
    const int faxes = int(mFullFaxList.size());
    const bool listed = shown && faxes >= 2 && position >= 0;
    const double scale = mViewPane->ActualScale();
    // Pages and faxes count from 0. With three pages, mPage 2 turns the next-page button off,
    // since 2 + 1 < 3 fails; position 0 of three faxes leaves only the next-fax button on. The
    // zoom limits are exclusive: at scale 2 zooming in is off, at 0.25 zooming out is.
    const std::pair<QWidget*, bool> tools[] = {
        {mAttachmentsPopup, shown},
        {mPagesPopup, shown},
        {mNextPage, shown && mPage + 1 < PageCount()},
        {mPreviousPage, shown && mPage > 0},
        {mPreviousFax, listed && position > 0},
        {mNextFax, listed && position < faxes - 1},
        {mZoomPopup, shown},
        {mZoomIn, shown && scale < 2},
        {mZoomOut, shown && scale > 0.25},
        {mRotateLeft, shown},
        {mRotateRight, shown},
        {mRotate180, shown},
    };
    for (const auto& [control, enabled] : tools)
        control->setEnabled(enabled);
}

void FXViewerWindow::EnableMenuItems() {
    if (!mDeleteAction)
        return;
    const std::pair<FXMenuItem*, bool> items[] = {
        {EditClear(), mDeleteAction->Enabled()},
        {MenuAssign(), mAssignAction->Enabled()},
        {MenuReject(), mRejectAction->Enabled()},
        {MenuBlock(), mBlockAction->Enabled()},
        {MenuHold(), mHoldAction->Enabled() || mReleaseAction->Enabled()},
        {MenuForward(), mForwardAction->Enabled()},
        {MenuResend(), mResendAction->Enabled()},
    };
    // A lookup can give null, for instance while there is no menu bar, and such an entry is
    // skipped.
    for (const auto& [item, enabled] : items)
        if (item)
            item->SetEnabled(enabled);
}

void FXViewerWindow::ViewMessage(const QString& message) {
    // A fetch that ends after the window closed leaves it alone.
    if (Closed())
        return;
    mViewPane->SetMessage(message);
}

void FXViewerWindow::ViewNextFax() {
    StepToFax(1);
}

void FXViewerWindow::ViewPreviousFax() {
    StepToFax(-1);
}

// Does nothing during a download, at either end of the list, or if the current fax is not listed.
void FXViewerWindow::StepToFax(int offset) {
    if (mDownloading)
        return;
    const int position = FaxPosition();
    const int target = position + offset;
    if (position < 0 || target < 0 || target >= mFullFaxList.size())
        return;
    // The monitor has to leave the old fax before mFax is overwritten, since the next line gives
    // up this window's pointer to it.
    if (mFax)
        mFax->RemoveMonitor(this);
    mFax = mFullFaxList[target];
    UpdateTitle();
    // While the new fax is fetched the window follows no fax; afterwards the commands follow
    // the new one at once, not only at its next change.
    StartDownload([this] {
        if (mFax)
            mFax->AppendMonitor(this);
        EnableControls();
    });
}
