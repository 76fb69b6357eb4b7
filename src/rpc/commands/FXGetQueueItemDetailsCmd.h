#pragma once

#include "rpc/FXCommand.h"

class FXFax;

// "cmdGetQueueItemDetails": the server's full record of one queue item written into the fax
// member by member (subject, sender, the first recipient's name, company, number and address,
// date, flags, pages, status and reason).
class FXGetQueueItemDetailsCmd : public FXCommand {
public:
    FXGetQueueItemDetailsCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax);

protected:
    void Execute() override;

private:
    std::shared_ptr<FXFax> mFax;
};
