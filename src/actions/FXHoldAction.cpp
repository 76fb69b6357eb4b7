#include "FXHoldAction.h"

#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"

bool FXHoldAction::Applies(const FXOutgoingFax& fax) const {
    return fax.Holdable();
}

FXOutgoingFaxThread::Request FXHoldAction::Request() const {
    return [](FXAccountRequests& requests, const std::shared_ptr<FXOutgoingFax>& fax) {
        requests.HoldFax(fax);
    };
}

bool FXHoldAction::Event_ShouldHide() {
    return !ShowsOutgoingFolders(true);
}
