#include "FXPendingFaxesFolderController.h"

#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"

FXPendingFaxesFolderController::FXPendingFaxesFolderController()
    : FXOutgoingFolderController(FXUserFolderRegistry::Current().PendingFaxesFolder(),
                                 QStringLiteral("PendingFaxes"),
                                 QStringLiteral("FXPendingFaxesFolderController")) {}
