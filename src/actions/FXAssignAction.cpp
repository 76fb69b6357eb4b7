#include "FXAssignAction.h"

#include "FXAssignThread.h"
#include "FXBrowserTarget.h"
#include "FXViewerTarget.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/RunLock.h"
#include "ui/dialogs/FXAssignWindow.h"

#include <QPointer>

namespace {

bool AllAssignable(const QList<std::shared_ptr<FXObject>>& items) {
    if (items.isEmpty())
        return false;
    for (const auto& item : items) {
        const auto* fax = dynamic_cast<const FXIncomingFax*>(item.get());
        if (!fax || !fax->Assignable())
            return false;
    }
    return true;
}

} // namespace

void FXAssignAction::Event_Perform() {
    try {
        std::shared_ptr<FXAccount> account;
        QList<std::shared_ptr<FXObject>> items;
        if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
            if (browser->SelectedAccount() &&
                dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get())) {
                account = browser->SelectedAccount();
                items = browser->GetSelectedItems();
            }
        } else if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>()) {
            if (viewer->Account() && std::dynamic_pointer_cast<FXIncomingFax>(viewer->Fax())) {
                account = viewer->Account();
                items = {viewer->Fax()};
            }
        }
        if (!account || items.isEmpty())
            return;
        const QList<std::shared_ptr<FXIncomingFax>> faxes = FaxesIn<FXIncomingFax>(items, "incoming");
        QPointer<FXWindow> window = TargetWindow();
        QList<std::shared_ptr<FXAssignThread>> threads;
        for (const auto& fax : faxes) {
            // The sheet deletes itself once closed, from a later turn of the event loop; a
            // window that closes meanwhile takes it along.
            const QPointer<FXAssignWindow> sheet = new FXAssignWindow(account, fax);
            sheet->RunModalWithin(window);
            if (!sheet || sheet->Canceled() || !window)
                break;
            threads << std::make_shared<FXAssignThread>(account, fax, sheet->Sender(), sheet->SenderNumber(),
                                                        sheet->Recipient(), sheet->Subject(), window.data());
        }
        if (threads.isEmpty())
            return;
        StartWorker(
            [threads] {
                for (const auto& thread : threads) {
                    thread->Run();
                    platform::Yield();
                }
            },
            [](const std::exception_ptr& failure) { FXWorker::Raise(failure); });
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXAssignAction.Perform"));
    }
}

bool FXAssignAction::Event_ShouldEnable() {
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        if (!dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get()))
            return false;
        return AllAssignable(browser->SelectedItems());
    }
    if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>())
        return AllAssignable({viewer->Fax()});
    return false;
}

bool FXAssignAction::Event_ShouldHide() {
    FXBrowserTarget* browser = TargetAs<FXBrowserTarget>();
    return !browser || !dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get());
}
