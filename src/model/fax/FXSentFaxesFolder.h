#pragma once

#include "FXLocalOutgoingFolder.h"

// The copies of the faxes handed to the server, in "Sent Faxes" of the user data folder.
class FXSentFaxesFolder : public FXLocalOutgoingFolder {
public:
    // parent is the application's user data folder.
    explicit FXSentFaxesFolder(const QString& parent);
};
