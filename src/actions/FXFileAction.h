#pragma once

#include "FXAction.h"

#include <QList>

#include <memory>

class FXIncomingFax;
class FXLocalIncomingFolder;
class FXSessionContext;

// Files the faxes selected in an incoming queue of the main window into a user folder the user
// picks, or into a first one the user names when there is none yet. The server's items stay.
class FXFileAction : public FXAction {
public:
    // The faxes go into the user folders of the session.
    FXFileAction(FXWindow* window, const FXSessionContext& session) : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;
    // Shown only in the main window, with an incoming queue or a user folder selected.
    bool Event_ShouldHide() override;

private:
    // After the user's OK: files the faxes on a worker; nothing without a folder.
    void FileInto(const std::shared_ptr<FXAccount>& account,
                  const QList<std::shared_ptr<FXIncomingFax>>& faxes,
                  const std::shared_ptr<FXLocalIncomingFolder>& folder);

    const FXSessionContext& mSession;
};
