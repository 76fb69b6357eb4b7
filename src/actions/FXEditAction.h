#pragma once

#include "FXAction.h"

#include <memory>

class FXComposerTarget;
class FXOutgoingFax;
class FXSessionContext;

// Edits what the window has selected: a pending fax in a composer (an open one brought forward),
// anything else the inspector shows.
class FXEditAction : public FXAction {
public:
    // A pending fax opens in a composer while an account of the session is online.
    FXEditAction(FXWindow* window, const FXSessionContext& session) : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Shown only in the main window, and there not for the incoming queue.
    bool Event_ShouldHide() override;

private:
    // The composer that edits this very fax, when one is open.
    static FXComposerTarget* ComposerOf(const std::shared_ptr<FXOutgoingFax>& fax);
    void EditPending(const QList<std::shared_ptr<FXObject>>& items);
    bool AnyAccountOnline() const;

    const FXSessionContext& mSession;
};
