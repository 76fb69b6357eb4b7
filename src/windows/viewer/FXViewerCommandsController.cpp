/*
 * Binds toolbar buttons and menu items to closures, and enables or runs the queue operations by
 * asking their action objects. One table pairs an operation with its button and item: the
 * constructor walks it to bind, EnableControls and EnableMenuItems walk it again to enable, so all
 * three stay in step. Hold and release share one row, and Run chooses between them when the
 * command arrives. Close empties the action array, which doubles as the closed flag: Enabled then
 * answers false and the methods that update the controls return at once.
 */
#include "FXViewerCommandsController.h"

#include "FXViewerPrintController.h"
#include "FXViewerWindow.h"
#include "actions/FXAssignAction.h"
#include "actions/FXBlockAction.h"
#include "actions/FXDeleteAction.h"
#include "actions/FXForwardAction.h"
#include "actions/FXHoldAction.h"
#include "actions/FXRejectAction.h"
#include "actions/FXReleaseAction.h"
#include "actions/FXResendAction.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

// The queue operations' button and menu item; block has no button. Release runs from the hold
// button and item.
const struct OperationRow {
    const char* button;
    const char* item;
    FXViewerCommandsController::Operation operation;
} kOperations[] = {
    {"ViewerDelete", "EditClear", FXViewerCommandsController::Delete},
    {"ViewerResend", "MenuResend", FXViewerCommandsController::Resend},
    {"ViewerForward", "MenuForward", FXViewerCommandsController::Forward},
    {"ViewerAssign", "MenuAssign", FXViewerCommandsController::Assign},
    {"ViewerHold", "MenuHold", FXViewerCommandsController::Hold},
    {"ViewerReject", "MenuReject", FXViewerCommandsController::Reject},
    {nullptr, "MenuBlock", FXViewerCommandsController::Block},
};

} // namespace

FXViewerCommandsController::FXViewerCommandsController(FXViewerWindow& window,
                                                       const FXViewerPrintController& files)
    : mWindow(window) {
    // Slots are indexed by the enumerators, so the order here is free. An operation left without
    // an action would have a null slot, which Enabled reports as not applying and Run ignores.
    mActions[Delete] = std::make_unique<FXDeleteAction>(&window);
    mActions[Assign] = std::make_unique<FXAssignAction>(&window);
    mActions[Reject] = std::make_unique<FXRejectAction>(&window);
    mActions[Block] = std::make_unique<FXBlockAction>(&window);
    mActions[Hold] = std::make_unique<FXHoldAction>(&window);
    mActions[Release] = std::make_unique<FXReleaseAction>(&window);
    mActions[Resend] = std::make_unique<FXResendAction>(&window);
    mActions[Forward] = std::make_unique<FXForwardAction>(&window);

    // These closures refer to the window and files without owning them, so both must outlive the
    // bindings.
    Bind("ViewerSave", "MenuSaveAs", [&files] { files.DoSave(); });
    Bind("ViewerPrint", "MenuPrint", [&files] { files.DoPrint(); });
    Bind("HelpButton", nullptr, [&window] { window._MenuContextualHelp_Action(); });
    for (const OperationRow& row : kOperations) {
        std::function<void()> run = [this, operation = row.operation] {
            Run(operation);
        };
        if (row.operation == Block)
            // Only the block command adds its own entry to the error's record.
            run = [run] {
                // This run is the copy captured before the assignment, so the call reaches the
                // plain closure and not this wrapper again.
                try {
                    run();
                } catch (...) {
                    ExceptionExtensions::CascadeAs(QStringLiteral("FXViewerWindow.MenuBlock"));
                }
            };
        Bind(row.button, row.item, std::move(run));
    }
}

// The header only declares FXAction, and destroying the array of unique_ptr needs the complete
// type, so the destructor is defined here.
FXViewerCommandsController::~FXViewerCommandsController() = default;

// The window is the connection's context object, so Qt drops the connection when the window is
// destroyed. A button's command runs inside Guard; an exception from a menu command passes on to
// the caller of the handler.
void FXViewerCommandsController::Bind(const char* button, const char* item, std::function<void()> run) {
    if (button)
        QObject::connect(mWindow.ToolbarButton(QLatin1String(button)), &FXToolbarButton::Action, &mWindow,
                         [run] { FXWindow::Guard(run); });
    // Each answers true once it ran, so no other handler takes the command.
    if (item)
        mWindow.MenuHandlers().Bind(QLatin1String(item), [run] {
            run();
            return true;
        });
}

bool FXViewerCommandsController::Enabled(Operation operation) const {
    // The null test comes first because Close leaves the slots empty while buttons and items stay
    // bound.
    return mActions[operation] && mActions[operation]->Enabled();
}

void FXViewerCommandsController::Run(Operation operation) {
    if (operation == Hold && !Enabled(Hold))
        operation = Release;
    // Tested after the swap: for a held fax Hold becomes Release and runs, and when neither
    // applies this stops the command.
    if (Enabled(operation))
        mActions[operation]->Run();
}

void FXViewerCommandsController::SetHoldLook(bool hold) {
    // Remembered so that ApplyHoldLook can tell a change from a repeat and Localize can set the
    // same look again.
    mHoldLook = hold;
    FXToolbarButton* button = mWindow.ToolbarButton(QStringLiteral("ViewerHold"));
    button->Caption = Text(hold ? "ViewerHold" : "ViewerRelease");
    button->setToolTip(Text(hold ? "ViewerHoldHelp" : "ViewerReleaseHelp"));
    button->SetLargeIcon(hold ? HoldIconL() : ReleaseIconL());
    button->SetSmallIcon(hold ? HoldIconS() : ReleaseIconS());
    button->update();
}

bool FXViewerCommandsController::ApplyHoldLook() {
    FXToolbarButton* button = mWindow.ToolbarButton(QStringLiteral("ViewerHold"));
    bool hold = true;
    if (Enabled(Hold)) {
        hold = true;
    } else if (Enabled(Release)) {
        hold = false;
    } else {
        // Neither applies: the look and the item's text stay as they were.
        button->setEnabled(false);
        return false;
    }
    // The text is set before the early return below. On the first call for a fax that can be held,
    // mHoldLook is already true, so the method answers false, yet the item has its caption.
    if (FXMenuItem* item = mWindow.MenuHold())
        item->SetCaption(Text(hold ? "MenuHold" : "MenuRelease"));
    button->setEnabled(true);
    // The look is remembered, not read from the pictures, which may be missing.
    if (mHoldLook == hold)
        return false;
    SetHoldLook(hold);
    return true;
}

void FXViewerCommandsController::EnableControls() {
    // After the window has closed there is nothing to follow.
    if (Closed())
        return;
    bool lookChanged = false;
    for (const OperationRow& row : kOperations) {
        if (!row.button)
            continue;
        if (row.operation == Hold)
            lookChanged = ApplyHoldLook();
        else
            mWindow.ToolbarButton(QLatin1String(row.button))->setEnabled(Enabled(row.operation));
    }
    if (lookChanged)
        mWindow.LayoutToolbar();
}

void FXViewerCommandsController::EnableMenuItems() {
    if (Closed())
        return;
    // The hold item stays enabled when only release applies, since Run turns the command into a
    // release. Its caption is not set here but in ApplyHoldLook and Localize.
    for (const OperationRow& row : kOperations)
        if (FXMenuItem* item = mWindow.MenuEntry(QLatin1String(row.item)))
            item->SetEnabled(Enabled(row.operation) || (row.operation == Hold && Enabled(Release)));
}

void FXViewerCommandsController::Localize() {
    if (Closed())
        return;
    // Passing the remembered value fetches the texts again without changing the look. Unlike
    // EnableControls, this neither lays out the toolbar nor changes what is enabled.
    SetHoldLook(mHoldLook);
    FXMenuItem* item = mWindow.MenuHold();
    if (item && Enabled(Hold))
        item->SetCaption(Text("MenuHold"));
    else if (item && Enabled(Release))
        item->SetCaption(Text("MenuRelease"));
}

void FXViewerCommandsController::Close() {
    // Calling this twice does no harm. Save, print and help do not go through Run, so emptying the
    // slots does not switch them off.
    for (std::unique_ptr<FXAction>& action : mActions)
        action.reset();
}
