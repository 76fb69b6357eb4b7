#pragma once

#include "FXOutgoingFolderController.h"

// The list of the application's sent faxes folder.
class FXSentFaxesFolderController : public FXOutgoingFolderController {
public:
    FXSentFaxesFolderController();
};
