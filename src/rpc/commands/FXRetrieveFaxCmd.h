#pragma once

#include "rpc/FXCommand.h"

class FXFax;
class FXProgressMonitor;

// "cmdRetrieveFax": a queue item's cover page and attachments (or, for an outgoing fax while
// "ViewFaxReceipt" is on, its receipt) fetched into the temporary folder. All or nothing: a
// file that cannot be fetched or written, or holds no page that can be read, removes what the
// run wrote and records nothing. An attachment counts the pages that the reply claims for it,
// at most as many as its file holds.
class FXRetrieveFaxCmd : public FXCommand {
public:
    // monitor may be none; it receives the percentage only.
    FXRetrieveFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax,
                     FXProgressMonitor* monitor);

protected:
    void Execute() override;

private:
    struct Fetched;

    void Retrieve(const XMLRPC_Dictionary& reply, std::vector<Fetched>& fetched);
    void Record(const std::vector<Fetched>& fetched);

    std::shared_ptr<FXFax> mFax;
    FXProgressMonitor* mProgressMonitor;
};
