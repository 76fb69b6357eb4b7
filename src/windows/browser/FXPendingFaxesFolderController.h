#pragma once

#include "FXOutgoingFolderController.h"

// The list of the application's pending faxes folder.
class FXPendingFaxesFolderController : public FXOutgoingFolderController {
public:
    FXPendingFaxesFolderController();
};
