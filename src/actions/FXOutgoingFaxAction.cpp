/*
 * Carries the shared course of the outgoing-fax commands: read the selection, let the subclass
 * confirm, run one FXOutgoingFaxThread on a worker, then perhaps close the viewer. Subclasses
 * supply the rule, the request and the names through virtual methods, which are called on the UI
 * side before the worker starts.
 */
#include "FXOutgoingFaxAction.h"

#include "FXBrowserTarget.h"
#include "FXViewerTarget.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"

#include <QPointer>

void FXOutgoingFaxAction::Event_Perform() {
    try {
        const auto [account, items] = TargetSelection();
        if (!account || items.isEmpty())
            return;
        const QList<std::shared_ptr<FXOutgoingFax>> faxes = FaxesIn<FXOutgoingFax>(items, "outgoing");
        // The account is captured by an initializer because it is a structured binding, which
        // C++17 does not let a lambda capture by its plain name.
        Confirm(account, [this, account = account, faxes] {
            QPointer<FXWindow> window = TargetWindow();
            const bool closeAfter = ClosesViewer() && TargetAs<FXViewerTarget>();
            // The lambda shares ownership of the thread object, which keeps it alive until the
            // work is over. The record's name is derived from Name(): "FXHoldAction" becomes
            // "FXHoldThread.Run".
            auto thread = std::make_shared<FXOutgoingFaxThread>(
                account, faxes, window.data(), Request(), ProgressKey(),
                Name().replace(QStringLiteral("Action"), QStringLiteral("Thread")) + QStringLiteral(".Run"));
            StartWorker([thread] { thread->Run(); },
                        [closeAfter, window](const std::exception_ptr& failure) {
                            // A failure leaves here, so the viewer stays open; the guarded pointer
                            // is null if the window was destroyed meanwhile.
                            FXWorker::Raise(failure);
                            if (closeAfter && window)
                                window->Close();
                        });
        });
    } catch (...) {
        ExceptionExtensions::CascadeAs(Name() + QStringLiteral(".Perform"));
    }
}

// All or nothing: of three selected faxes, one that the rule rejects disables the command. A null
// item fails the cast and gives false as well.
bool FXOutgoingFaxAction::Event_ShouldEnable() {
    QList<std::shared_ptr<FXObject>> items;
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        if (!dynamic_cast<FXOutgoingQueue*>(browser->SelectedFolder().get()))
            return false;
        items = browser->SelectedItems();
    } else if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>()) {
        items = {viewer->Fax()};
    }
    if (items.isEmpty())
        return false;
    for (const auto& item : items) {
        const auto* fax = dynamic_cast<const FXOutgoingFax*>(item.get());
        if (!fax || !Applies(*fax))
            return false;
    }
    return true;
}

// Without orAccount an empty selection gives false, since every cast of a null folder yields null.
bool FXOutgoingFaxAction::ShowsOutgoingFolders(bool orAccount) const {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    if (!browser)
        return false;
    const std::shared_ptr<FXObject> folder = browser->SelectedFolder();
    if (dynamic_cast<FXOutgoingQueue*>(folder.get()) || dynamic_cast<FXPendingFaxesFolder*>(folder.get()) ||
        dynamic_cast<FXSentFaxesFolder*>(folder.get()))
        return true;
    return orAccount && (!folder || dynamic_cast<FXAccount*>(folder.get()));
}
