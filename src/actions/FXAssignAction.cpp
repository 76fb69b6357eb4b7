/*
 * Collects the incoming faxes of the target window, asks for a recipient fax by fax, and assigns
 * them together at the end. Event_Perform gathers account and faxes, AskFor shows one sheet and
 * calls itself for the rest, and Assign runs the collected FXAssignThread objects on a single
 * worker. The answers travel by value from sheet to sheet, so no member holds a half-finished
 * round.
 */
#include "FXAssignAction.h"

#include "FXAssignThread.h"
#include "FXBrowserTarget.h"
#include "FXViewerTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/RunLock.h"
#include "ui/dialogs/FXAssignWindow.h"

#include <QPointer>

namespace {

bool AllAssignable(const QList<std::shared_ptr<FXObject>>& items) {
    // Without this an empty selection would pass the loop and enable the command.
    if (items.isEmpty())
        return false;
    for (const auto& item : items) {
        // The cast gives null for an empty pointer too, so a viewer without a fax disables the
        // command.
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
                // Reads the list afresh, while Event_ShouldEnable works from the stored selection.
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
        AskFor(account, FaxesIn<FXIncomingFax>(items, "incoming"), {});
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Recursion over the remaining faxes. With A and B, OK on A calls again with B and one thread, OK
// on B calls with no fax and two threads, and Assign gets both; Cancel on B assigns A alone.
void FXAssignAction::AskFor(const std::shared_ptr<FXAccount>& account,
                            QList<std::shared_ptr<FXIncomingFax>> faxes,
                            QList<std::shared_ptr<FXAssignThread>> threads) {
    if (faxes.isEmpty()) {
        Assign(threads);
        return;
    }
    const std::shared_ptr<FXIncomingFax> fax = faxes.takeFirst();
    auto* sheet = new FXAssignWindow(account, fax);
    sheet->EndWithSession(account);
    ShowSheet(
        sheet,
        [this, account, fax, faxes, threads, sheet = QPointer<FXAssignWindow>(sheet)]() mutable {
            // This callback's copy of threads grows, hence mutable; the cancel callback keeps its
            // own copy without this fax.
            threads << std::make_shared<FXAssignThread>(account, fax, sheet->Sender(), sheet->SenderNumber(),
                                                        sheet->Recipient(), sheet->Subject(), TargetWindow());
            AskFor(account, faxes, threads);
        },
        [this, account, window = QPointer<FXWindow>(TargetWindow()), threads] {
            // The user's Cancel keeps the answers given; a session or window that went, or the
            // program's end, sends nothing.
            if (account->Online() && window && !window->Closed() && !AppServices::Quitting())
                Assign(threads);
        });
}

void FXAssignAction::Assign(const QList<std::shared_ptr<FXAssignThread>>& threads) {
    if (threads.isEmpty())
        return;
    // The list is captured by value, so the shared pointers keep the threads alive until the
    // worker is done with them.
    StartWorker(
        [threads] {
            for (const auto& thread : threads) {
                // An exception leaving Run ends the loop, and the assignments after it do not
                // start.
                thread->Run();
                platform::Yield();
            }
        },
        [](const std::exception_ptr& failure) { FXWorker::Raise(failure); });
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
