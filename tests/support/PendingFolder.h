#pragma once

#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"
#include "support/TemporaryHome.h"

#include <memory>

// The application's pending faxes folder under the test's home. The session's for the object's
// lifetime.
class PendingFolder : public FXUserFolderRegistry {
public:
    explicit PendingFolder(FXSessionContext& session) : mSession(session) { session.SetUserFolders(this); }
    ~PendingFolder() override { mSession.SetUserFolders(nullptr); }

    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return pending; }

    std::shared_ptr<FXPendingFaxesFolder> pending =
        std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());

private:
    FXSessionContext& mSession;
};
