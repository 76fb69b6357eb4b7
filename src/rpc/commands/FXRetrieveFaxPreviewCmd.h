#pragma once

#include "rpc/FXCommand.h"

class FXFax;

// "cmdRetrieveFax" for the one image the main window previews: "PreviewURI", or "ReceiptURI"
// for an outgoing fax while "ViewFaxReceipt" is on. The fax's PreviewFile names the file only
// once it has been fetched and written whole.
class FXRetrieveFaxPreviewCmd : public FXCommand {
public:
    FXRetrieveFaxPreviewCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax);

protected:
    void Execute() override;

private:
    std::shared_ptr<FXFax> mFax;
};
