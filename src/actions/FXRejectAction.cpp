/*
 * Asks for a reason first, then builds requests that reject each fax with it.
 */
#include "FXRejectAction.h"

#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "ui/dialogs/FXRejectWindow.h"

#include <QPointer>

bool FXRejectAction::Applies(const FXOutgoingFax& fax) const {
    return fax.Rejectable();
}

void FXRejectAction::Confirm(const std::shared_ptr<FXAccount>& account, std::function<void()> confirmed) {
    auto* sheet = new FXRejectWindow(account);
    sheet->EndWithSession(account);
    // The answer comes from the sheet's close, while the sheet still holds the reason.
    ShowSheet(sheet, [this, sheet = QPointer<FXRejectWindow>(sheet), confirmed = std::move(confirmed)] {
        // Stored before confirmed() runs, because Request copies mReason at the moment it is
        // called.
        mReason = sheet->Reason();
        confirmed();
    });
}

FXOutgoingFaxThread::Request FXRejectAction::Request() const {
    // The request carries its own copy of the reason and does not reach back into the action.
    return [reason = mReason](FXAccountRequests& requests, const std::shared_ptr<FXOutgoingFax>& fax) {
        requests.RejectFax(fax, reason);
    };
}
