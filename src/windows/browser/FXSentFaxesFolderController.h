#pragma once

#include "FXOutgoingFolderController.h"

class FXSessionContext;

// The list of the application's sent faxes folder.
class FXSentFaxesFolderController : public FXOutgoingFolderController {
public:
    explicit FXSentFaxesFolderController(const FXSessionContext& session);
};
