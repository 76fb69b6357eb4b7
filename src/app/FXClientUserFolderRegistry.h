#pragma once

#include "model/fax/FXUserFolderRegistry.h"

class FXClientSession;

// The client's local folders as the registry: the session's "User Faxes" folder, its list of user
// folders, saved to the user folders file on every change, and its pending and sent faxes folders.
class FXClientUserFolderRegistry : public FXUserFolderRegistry {
public:
    explicit FXClientUserFolderRegistry(FXClientSession& session) : mSession(session) {}

    QString UserFaxesFolder() const override;
    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override;
    void AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override;
    void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override;
    void UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>& folder) override;

private:
    FXClientSession& mSession;
};
