#pragma once

#include "rpc/FXCommand.h"

// "cmdAddToBlockList": puts a sender's name and fax number on the server's block list.
class FXAddToBlockListCmd : public FXCommand {
public:
    FXAddToBlockListCmd(std::shared_ptr<FXAccount> account, QString name, QString faxNumber);

protected:
    void Execute() override;

private:
    QString mName;
    QString mFaxNumber;
};
