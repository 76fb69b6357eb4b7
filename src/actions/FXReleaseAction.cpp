/*
 * Supplies the release step for outgoing faxes: the fax itself says whether it applies, and the
 * request passes it to the server call.
 */
#include "FXReleaseAction.h"

#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"

bool FXReleaseAction::Applies(const FXOutgoingFax& fax) const {
    return fax.Releaseable();
}

FXOutgoingFaxThread::Request FXReleaseAction::Request() const {
    return [](FXAccountRequests& requests, const std::shared_ptr<FXOutgoingFax>& fax) {
        requests.ReleaseFax(fax);
    };
}

bool FXReleaseAction::Event_ShouldHide() {
    return !ShowsOutgoingFolders(false);
}
