/*
 * Opens the selected faxes in viewers and decides whether the command is available. Both handlers
 * start from the browser target and do nothing, or answer no, without one. Performing searches the
 * open windows for each fax before a new viewer is requested. Enabling goes by the kind of folder
 * first and inspects the faxes only in the outgoing queue and the sent folder.
 */
#include "FXViewAction.h"

#include "FXBrowserTarget.h"
#include "FXDocumentOpener.h"
#include "FXViewerTarget.h"
#include "base/ExceptionExtensions.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "platform/RunLock.h"

namespace {
// The frontmost viewer on this very fax object; an equal copy of it does not count.
FXViewerTarget* OpenViewerOf(const FXFax* fax) {
    for (FXWindow* window : FXWindow::Windows()) {
        auto* viewer = dynamic_cast<FXViewerTarget*>(window);
        if (viewer && viewer->Fax().get() == fax)
            return viewer;
    }
    return nullptr;
}
} // namespace

void FXViewAction::Event_Perform() {
    try {
        FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
        if (!browser)
            return;
        for (const auto& item : browser->GetSelectedItems()) {
            const auto fax = std::dynamic_pointer_cast<FXFax>(item);
            // An item that is not a fax is passed over, so the faxes after it still open.
            if (!fax)
                continue;
            if (FXViewerTarget* viewer = OpenViewerOf(fax.get()))
                viewer->Show();
            else
                FXDocumentOpener::OpenViewer(browser->SelectedAccount(), fax, browser->GetAllObjects());
            // Others get a turn between two faxes, so the windows may change meanwhile;
            // OpenViewerOf therefore goes through the window list afresh for each fax.
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXViewAction::Event_ShouldEnable() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return false;
    const QList<std::shared_ptr<FXObject>> items = browser->SelectedItems();
    if (items.isEmpty())
        return false;
    // With no folder selected this is null: each cast below then gives null and the answer is no.
    const FXObject* folder = browser->SelectedFolder().get();
    if (dynamic_cast<const FXIncomingQueue*>(folder) || dynamic_cast<const FXLocalIncomingFolder*>(folder))
        return true;
    if (!dynamic_cast<const FXOutgoingQueue*>(folder) && !dynamic_cast<const FXSentFaxesFolder*>(folder))
        return false;
    // One unsuitable item decides for the whole selection: of three faxes with one not viewable,
    // the answer is no.
    for (const auto& item : items) {
        const auto* fax = dynamic_cast<const FXOutgoingFax*>(item.get());
        if (!fax || !fax->Viewable())
            return false;
    }
    return true;
}
