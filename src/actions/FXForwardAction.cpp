#include "FXForwardAction.h"

#include "FXBrowserTarget.h"
#include "FXForwardThread.h"
#include "FXViewerTarget.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "rpc/FXSessionContext.h"

void FXForwardAction::Event_Perform() {
    try {
        auto [account, items] = TargetSelection();
        if (items.isEmpty())
            return;
        const QList<std::shared_ptr<FXFax>> faxes = FaxesIn<FXFax>(items, "forwardable");
        // A fax of no server queue goes out through the window's account, else the first one.
        if (!account) {
            const QList<std::shared_ptr<FXAccount>> accounts = mSession.Accounts().Accounts();
            if (!accounts.isEmpty())
                account = accounts.first();
        }
        auto thread = std::make_shared<FXForwardThread>(faxes, TargetWindow(), account, mSession);
        StartWorker([thread] { thread->Run(); }, FXWorker::Raise);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXForwardAction::Event_ShouldEnable() {
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        const std::shared_ptr<FXObject> folder = browser->SelectedFolder();
        const bool outgoingQueue = dynamic_cast<FXOutgoingQueue*>(folder.get()) != nullptr;
        if (!outgoingQueue && !dynamic_cast<FXIncomingQueue*>(folder.get()) &&
            !dynamic_cast<FXSentFaxesFolder*>(folder.get()) &&
            !dynamic_cast<FXLocalIncomingFolder*>(folder.get()))
            return false;
        const QList<std::shared_ptr<FXObject>> items = browser->SelectedItems();
        if (items.isEmpty())
            return false;
        // A confidential queued fax cannot be viewed, so its pages cannot be forwarded either.
        if (outgoingQueue) {
            for (const auto& item : items) {
                const auto* fax = dynamic_cast<const FXOutgoingFax*>(item.get());
                if (fax && fax->Confidential())
                    return false;
            }
        }
        return true;
    }
    if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>())
        return viewer->Fax() != nullptr;
    return false;
}
