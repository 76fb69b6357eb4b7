#pragma once

#include "base/FXVersion.h"
#include "rpc/FXCommand.h"

#include <optional>

// "cmdGetSession": opens a session for the account, tells the server which client asks and
// learns the server's version, name, platform and inactivity limit.
class FXGetSessionCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

    static constexpr int kClientTooNew = 3;
    static constexpr int kClientTooOld = 4;

protected:
    void Execute() override;

private:
    // What the reply says of the server; the inactivity limit only where it says so.
    struct ServerFacts {
        FXVersion version;
        QString api;
        QString name;
        int platform = 0;
        QString platformVersion;
        int compatibility = 0;
        std::optional<bool> inactivityLimitEnabled;
        std::optional<int> inactivityLimitMinutes;
    };
    static ServerFacts ReadServer(const XMLRPC_Dictionary& reply, int compatibility);
    void StoreServer(const ServerFacts& facts);
    // A refused session is ended on the server before the refusal is raised.
    void CloseRefusedSession();
};
