/*
 * Keeps the outcome of one call for the code that started it: the last reply, or the last error's
 * code and message with a flag that marks a server fault.
 */
#include "FXRPCClient.h"

#include "base/AppServices.h"
#include "base/FXVersion.h"
#include "model/FXServer.h"
#include "platform/PlatformExceptions.h"

FXRPCClient::FXRPCClient(const FXServer* server) {
    if (!server)
        throw NilObjectException(QStringLiteral("The account has no server"));
    SetServer(server->Endpoint());
    SetSecure(server->Secure());
}

void FXRPCClient::Error(int32_t code, const QString& message) {
    mLastErrorCode = code;
    mLastErrorMessage = message;
    mLastErrorWasFault = false;
}

void FXRPCClient::FaultReceived(int32_t code, const QString& message) {
    Error(code, message);
    // Must follow Error, which clears the flag for every error it records.
    mLastErrorWasFault = true;
}

void FXRPCClient::ResponseReceived(const QString&, const XMLRPC_ValuePtr& result) {
    mLastResponse = result;
}

QString FXRPCClient::UserAgent() {
    return AppServices::UserAgent();
}
