#pragma once

#include "rpc/FXCommand.h"

// "cmdGetServerAddressBook": the server's address book text ("ExtendedURI" when the reply has
// it, else "URI") fetched over the file channel and loaded as the account's server contacts. A
// failed fetch leaves the contacts as they were.
class FXGetServerAddressBookCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
