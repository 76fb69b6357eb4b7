#include "FXSentFaxesFolderController.h"

#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"

FXSentFaxesFolderController::FXSentFaxesFolderController()
    : FXOutgoingFolderController(FXUserFolderRegistry::Current().SentFaxesFolder(),
                                 QStringLiteral("SentFaxes"), QStringLiteral("FXSentFaxesFolderController")) {
}
