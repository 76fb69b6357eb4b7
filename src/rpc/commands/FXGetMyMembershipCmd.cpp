#include "FXGetMyMembershipCmd.h"

#include "FXGetAllGroupsCmd.h"
#include "base/ExceptionExtensions.h"
#include "model/FXUser.h"

void FXGetMyMembershipCmd::Execute() {
    try {
        // Its own failure text: a refused membership request is not a privileges failure.
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetMyMembership")),
                                       QStringLiteral("CmdGetMyMembershipFailedMessage"));
        UserRecord().Groups() = FXGetAllGroupsCmd::ParseGroups(*reply);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
