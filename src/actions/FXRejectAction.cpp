#include "FXRejectAction.h"

#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "ui/dialogs/FXRejectWindow.h"

#include <QPointer>

bool FXRejectAction::Applies(const FXOutgoingFax& fax) const {
    return fax.Rejectable();
}

bool FXRejectAction::Confirmed(const std::shared_ptr<FXAccount>& account, FXWindow* window) {
    // The sheet deletes itself once closed, from a later turn of the event loop; a window that
    // closes meanwhile takes it along.
    const QPointer<FXRejectWindow> sheet = new FXRejectWindow(account);
    sheet->RunModalWithin(window);
    if (!sheet || sheet->Canceled())
        return false;
    mReason = sheet->Reason();
    return true;
}

FXOutgoingFaxThread::Request FXRejectAction::Request() const {
    return [reason = mReason](FXAccountRequests& requests, const std::shared_ptr<FXOutgoingFax>& fax) {
        requests.RejectFax(fax, reason);
    };
}
