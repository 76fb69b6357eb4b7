#pragma once

#include "rpc/FXCommand.h"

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
    void StoreServer(const XMLRPC_Dictionary& reply, int compatibility);
    // A refused session is ended on the server before the refusal is raised.
    void CloseRefusedSession();
};
