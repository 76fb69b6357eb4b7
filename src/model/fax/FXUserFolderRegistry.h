#pragma once

#include <QString>

#include <memory>

class FXLocalIncomingFolder;

// The application's user folders as model and action code reach them: where they are kept, and
// taking one off the list. The program installs its own; until then, and in tests that install
// none, there is no "User Faxes" folder and nothing can be removed.
class FXUserFolderRegistry {
public:
    static FXUserFolderRegistry& Current();
    // None goes back to the built-in registry.
    static void SetCurrent(FXUserFolderRegistry* registry);

    virtual ~FXUserFolderRegistry() = default;

    // The "User Faxes" folder, inside which the user folders' directories lie; empty for none.
    virtual QString UserFaxesFolder() const { return {}; }
    // Takes the folder off the list (the notice "UserFolderRemoved") and saves the list. The
    // built-in registry raises NilObjectException.
    virtual void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
};
