#pragma once

#include "FXAction.h"

#include <memory>

class FXComposerTarget;
class FXOutgoingFax;

// Edits what the window has selected: a pending fax in a composer (an open one brought forward),
// anything else the inspector shows.
class FXEditAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Shown only in the main window, and there not for the incoming queue.
    bool Event_ShouldHide() override;

private:
    // The composer that edits this very fax, when one is open.
    static FXComposerTarget* ComposerOf(const std::shared_ptr<FXOutgoingFax>& fax);
    void EditPending(const QList<std::shared_ptr<FXObject>>& items);
};
