#include "FXRPCClient.h"

#include "base/AppServices.h"
#include "base/FXVersion.h"
#include "platform/PlatformExceptions.h"
#include "model/FXServer.h"

#include <mutex>

namespace {
std::mutex gTimingMutex;
XMLRPC_Client::Timing gTiming;
} // namespace

FXRPCClient::FXRPCClient(const FXServer* server) {
    if (!server)
        throw NilObjectException(QStringLiteral("The account has no server"));
    SetServer(server->Endpoint());
    SetSecure(server->Secure());
    SetTiming(SharedTiming());
}

void FXRPCClient::SetSharedTiming(const Timing& timing) {
    std::lock_guard guard(gTimingMutex);
    gTiming = timing;
}

XMLRPC_Client::Timing FXRPCClient::SharedTiming() {
    std::lock_guard guard(gTimingMutex);
    return gTiming;
}

void FXRPCClient::Error(int32_t code, const QString& message) {
    mLastErrorCode = code;
    mLastErrorMessage = message;
}

void FXRPCClient::ResponseReceived(const QString&, const XMLRPC_ValuePtr& result) {
    mLastResponse = result;
}

QString FXRPCClient::UserAgent() {
    return AppServices::UserAgent();
}
