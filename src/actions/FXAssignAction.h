#pragma once

#include "FXAction.h"

#include <QList>

#include <memory>

class FXAssignThread;
class FXIncomingFax;

// Hands incoming queue faxes, selected in the main window or shown in a viewer, to users of
// their server: one sheet per fax, then the assignments in order on a worker. Cancel in a sheet
// offers no further fax; those answered before it are still assigned.
class FXAssignAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Shown only in the main window, with an incoming queue selected.
    bool Event_ShouldHide() override;

private:
    // The sheet for the first of the faxes, then for the next after each OK; the assignments
    // answered so far start once every fax was answered or the user cancelled.
    void AskFor(const std::shared_ptr<FXAccount>& account, QList<std::shared_ptr<FXIncomingFax>> faxes,
                QList<std::shared_ptr<FXAssignThread>> threads);
    void Assign(const QList<std::shared_ptr<FXAssignThread>>& threads);
};
