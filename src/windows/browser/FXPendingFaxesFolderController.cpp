#include "FXPendingFaxesFolderController.h"

#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

FXPendingFaxesFolderController::FXPendingFaxesFolderController(const FXSessionContext& session)
    : FXOutgoingFolderController(session.UserFolders().PendingFaxesFolder(), QStringLiteral("PendingFaxes"),
                                 QStringLiteral("FXPendingFaxesFolderController"), session) {}
