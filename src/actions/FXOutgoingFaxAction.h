#pragma once

#include "FXAction.h"

#include "FXOutgoingFaxThread.h"

#include <QList>
#include <QString>

#include <functional>

#include <memory>

class FXAccount;
class FXOutgoingFax;

// The base of hold, release, resend and reject: each works on the outgoing-queue faxes selected in the
// main window or shown in a viewer, sends one request per fax and updates the queues.
class FXOutgoingFaxAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    // The main window: its outgoing queue selected and every selected item a fax the rule
    // allows; a viewer: its fax an outgoing one the rule allows.
    bool Event_ShouldEnable() override;

    // Whether the main window shows the folders of sent and to-be-sent faxes: an outgoing
    // queue, the pending or the sent folder, and with orAccount also an account's own row or
    // no folder at all.
    bool ShowsOutgoingFolders(bool orAccount) const;
    // Whether the operation applies to the fax (Holdable and the like).
    virtual bool Applies(const FXOutgoingFax& fax) const = 0;
    // The request per fax; it runs on the worker and must not reach the action.
    virtual FXOutgoingFaxThread::Request Request() const = 0;
    virtual QString ProgressKey() const = 0;
    // The action's class name for the error's record.
    virtual QString Name() const = 0;
    // Whether a viewer the operation ran from closes after it succeeded.
    virtual bool ClosesViewer() const { return false; }
    // Asks the user what the operation needs, on the UI thread before the worker starts, and
    // runs confirmed only once the user said yes; anything else ends the operation with nothing
    // sent. By default nothing is asked.
    virtual void Confirm(const std::shared_ptr<FXAccount>& /*account*/, std::function<void()> confirmed) {
        confirmed();
    }
};
