#pragma once

#include "model/fax/FXUserFolderRegistry.h"

class App;

// The client's user folders as the registry: the application's "User Faxes" folder and its list
// of user folders, saved to the user folders file on a removal.
class FXClientUserFolderRegistry : public FXUserFolderRegistry {
public:
    explicit FXClientUserFolderRegistry(App& app) : mApp(app) {}

    QString UserFaxesFolder() const override;
    void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;

private:
    App& mApp;
};
