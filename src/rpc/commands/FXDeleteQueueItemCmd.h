#pragma once

#include "rpc/FXCommand.h"

class FXFax;

// "cmdDeleteQueueItem": removes an item from its server queue. The caller removes it from the
// local queue afterwards. A fax that is in neither queue is refused before anything is sent.
class FXDeleteQueueItemCmd : public FXCommand {
public:
    FXDeleteQueueItemCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax);

protected:
    void Execute() override;

private:
    std::shared_ptr<FXFax> mFax;
};
