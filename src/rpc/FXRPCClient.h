#pragma once

#include "rpc/xmlrpc/XMLRPC_Client.h"

class FXServer;

// The XML-RPC client of one account's server, for one call: it keeps the reply or the error
// where the command base reads them. Never reused across calls; the session context makes it.
class FXRPCClient : public XMLRPC_Client {
public:
    // Points the client at the server's endpoint, over TLS when the server's address asks for
    // it; no server raises NilObjectException.
    explicit FXRPCClient(const FXServer* server);

    int32_t LastErrorCode() const { return mLastErrorCode; }
    QString LastErrorMessage() const { return mLastErrorMessage; }
    XMLRPC_ValuePtr LastResponse() const { return mLastResponse; }
    // Whether the last error was the server's fault answer.
    bool LastErrorWasFault() const { return mLastErrorWasFault; }

protected:
    void Error(int32_t code, const QString& message) override;
    void FaultReceived(int32_t code, const QString& message) override;
    void ResponseReceived(const QString& methodName, const XMLRPC_ValuePtr& result) override;
    QString UserAgent() override;

private:
    int32_t mLastErrorCode = 0;
    QString mLastErrorMessage;
    bool mLastErrorWasFault = false;
    XMLRPC_ValuePtr mLastResponse;
};
