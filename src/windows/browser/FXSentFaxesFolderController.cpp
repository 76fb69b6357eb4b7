/*
 * Binds the outgoing folder list to the session's sent faxes folder; beyond these constructor
 * arguments it adds nothing to its base class.
 */
#include "FXSentFaxesFolderController.h"

#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

FXSentFaxesFolderController::FXSentFaxesFolderController(const FXSessionContext& session)
    : FXOutgoingFolderController(session.UserFolders().SentFaxesFolder(), QStringLiteral("SentFaxes"),
                                 QStringLiteral("FXSentFaxesFolderController"), session) {}
