#pragma once

#include "FXAction.h"

// The application's new-address-book command: after the user confirms and names the file, the
// current book is saved and the application's book starts over on the new file.
class FXNewAddressBookAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }

private:
    void ChooseFile();
    static void StartBook(const QString& file);
};
