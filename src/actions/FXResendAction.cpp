/*
 * Supplies the resend step: the fax decides whether it applies, and the request hands it to the
 * server call.
 */
#include "FXResendAction.h"

#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"

bool FXResendAction::Applies(const FXOutgoingFax& fax) const {
    return fax.Resendable();
}

FXOutgoingFaxThread::Request FXResendAction::Request() const {
    return [](FXAccountRequests& requests, const std::shared_ptr<FXOutgoingFax>& fax) {
        requests.ResendFax(fax);
    };
}
