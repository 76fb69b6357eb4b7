#pragma once

#include "FXOutgoingFolderController.h"

class FXSessionContext;

// The list of the application's pending faxes folder.
class FXPendingFaxesFolderController : public FXOutgoingFolderController {
public:
    explicit FXPendingFaxesFolderController(const FXSessionContext& session);
};
