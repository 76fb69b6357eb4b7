#pragma once

#include "model/fax/FXUserFolderRegistry.h"

class App;

// The client's local folders as the registry: the application's "User Faxes" folder, its list of
// user folders, saved to the user folders file on every change, and its pending and sent faxes
// folders.
class FXClientUserFolderRegistry : public FXUserFolderRegistry {
public:
    explicit FXClientUserFolderRegistry(App& app) : mApp(app) {}

    QString UserFaxesFolder() const override;
    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override;
    void AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override;
    void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override;
    void UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;

private:
    App& mApp;
};
