#pragma once

#include <array>
#include <functional>
#include <memory>

class FXAction;
class FXViewerPrintController;
class FXViewerWindow;

// The viewer's commands, each run from its toolbar button and its menu item: save and print,
// the contextual help, and the queue operations on the fax in view (delete, resend, forward,
// assign, hold or release, reject, block), each an action of the window's own. Keeps the
// operations' buttons, the hold button's look and their menu items in step with the fax.
class FXViewerCommandsController {
public:
    enum Operation { Delete, Assign, Reject, Block, Hold, Release, Resend, Forward, OperationCount };

    // The actions take the window as their target; files prints and saves what it shows.
    FXViewerCommandsController(FXViewerWindow& window, const FXViewerPrintController& files);
    ~FXViewerCommandsController();

    // Runs the operation unless it no longer applies to the fax in view: a button or item
    // enabled for an earlier state of the fax must not act on this one. Hold releases a fax
    // that only release applies to.
    void Run(Operation operation);
    // The operations' buttons and the hold button's look; the toolbar is laid out again only
    // when the look changed.
    void EnableControls();
    void EnableMenuItems();
    // The hold button keeps its look, in the new language.
    void Localize();
    // Lets the actions go, and their hold on the window with them; nothing follows the fax
    // afterwards.
    void Close();

private:
    // A command of the toolbar button and the menu item with these names, either one none.
    void Bind(const char* button, const char* item, std::function<void()> run);
    bool Enabled(Operation operation) const;
    bool Closed() const { return !mActions[Delete]; }
    // The hold button's look and the hold item's text for the fax in view; true when the look
    // changed.
    bool ApplyHoldLook();
    void SetHoldLook(bool hold);

    FXViewerWindow& mWindow;
    std::array<std::unique_ptr<FXAction>, OperationCount> mActions;
    bool mHoldLook = true;
};
