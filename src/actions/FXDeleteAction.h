#pragma once

#include "FXAction.h"

#include <QList>

#include <memory>

class FXAccount;
class FXObject;
class FXSessionContext;

// The one delete command: the main window's selected folder or items, a composer's selected
// address book entries, a viewer's fax. A viewer closes once its fax is deleted.
class FXDeleteAction : public FXAction {
public:
    // Accounts and folders are deleted from the session's lists.
    FXDeleteAction(FXWindow* window, const FXSessionContext& session) : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;

private:
    // Every item deletable, and each server address book entry deletable by the account's user.
    static bool AllDeletable(const QList<std::shared_ptr<FXObject>>& items,
                             const std::shared_ptr<FXAccount>& account);
    // The deletable items among what the target has selected, and the account for server
    // address book entries.
    QList<std::shared_ptr<FXObject>> Collect(std::shared_ptr<FXAccount>& account) const;

    const FXSessionContext& mSession;
};
