#pragma once

#include "FXAction.h"

#include <QPointer>

class FXContact;

// The application's new-contact command: the new-contact dialog for the front window, the
// contact stored in the local address book or, on the server of the window's account, as an
// entry of its address book; a composer in front also takes it as a recipient.
class FXNewContactAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }
    // Shown on the main window's address book only.
    bool Event_ShouldHide() override;

private:
    // The recipient of a composer that is still open.
    static void AppendTo(const QPointer<FXWindow>& composer, const std::shared_ptr<FXContact>& contact);
};
