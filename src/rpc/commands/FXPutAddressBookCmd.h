#pragma once

#include "rpc/FXCommand.h"

// "cmdPutClientAddressBook": the user's local address book file posted whole to the "URI" of
// the reply. A book without a file, or a file that is missing or unreadable, is a failure: the
// caller must not report the publication as done.
class FXPutAddressBookCmd : public FXCommand {
public:
    using FXCommand::FXCommand;

protected:
    void Execute() override;
};
