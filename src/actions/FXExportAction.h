#pragma once

#include "FXAction.h"

// Writes, to a text file the user names in a sheet of the window, the application's address
// book as tab-delimited text (from the main window, while an address book is selected) or the
// report of a report window. A failure of the export is shown.
class FXExportAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
};
