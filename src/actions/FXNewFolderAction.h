#pragma once

#include "FXAction.h"

class FXSessionContext;

// Makes a user folder where the user names it in a save dialog, "User Faxes" offered first,
// and lists it with the local folders. A name that is taken on disk or by a listed folder is
// refused, since two user folders would share one index; a folder that cannot be made is
// shown and not listed. The application's action: it works for no window.
class FXNewFolderAction : public FXAction {
public:
    // The folder is listed among the session's user folders.
    explicit FXNewFolderAction(const FXSessionContext& session) : mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }

private:
    // After the dialog: makes and lists the folder, or refuses the name.
    void MakeFolder(const QString& directory);

    const FXSessionContext& mSession;
};
