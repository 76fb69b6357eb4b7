/*
 * Sends the logout request and sets the account offline whether it succeeds or throws.
 */
#include "FXLogoutCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"

void FXLogoutCmd::Execute() {
    try {
        try {
            SendRequest(SessionMessage(QStringLiteral("cmdLogout")),
                        QStringLiteral("CmdLogoutFailedMessage"));
        } catch (...) {
            Account().SetOnline(false);
            // Rethrown after the account is offline, so that the caller still learns of the
            // failure.
            throw;
        }
        Account().SetOnline(false);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
