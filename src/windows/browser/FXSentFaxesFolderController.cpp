#include "FXSentFaxesFolderController.h"

#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

FXSentFaxesFolderController::FXSentFaxesFolderController()
    : FXOutgoingFolderController(FXSessionContext::Current().UserFolders().SentFaxesFolder(),
                                 QStringLiteral("SentFaxes"), QStringLiteral("FXSentFaxesFolderController")) {
}
