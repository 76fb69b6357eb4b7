#pragma once

#include "model/fax/FXFaxID.h"

#include <QString>

#include <memory>

class FXAccount;
class FXFax;
class FXProgressMonitor;
class FXSessionContext;

// Opens a viewer on one queue fax that a request from outside the main window names by
// account, queue and fax ID: logs the account in when needed and fetches the queue
// changes once when the fax is not yet listed. Every outcome but the viewer is a dialog.
class FXViewFaxThread {
public:
    // userDataFolder holds the "~ViewFax" marker of a pending request; loginMonitor (the main
    // window) shows the progress of a login. The account is one of the session's.
    FXViewFaxThread(QString accountName, QString queue, FXFaxID faxID, QString userDataFolder,
                    FXProgressMonitor* loginMonitor, const FXSessionContext& session);

    // Runs on a worker: it logs in and asks the server. A failure other than a refused login
    // is raised to the caller. False when the request ended at its account: missing or offline,
    // and the user was told so, or its password dialog cancelled.
    bool Run();

private:
    std::shared_ptr<FXAccount> FindAccount() const;
    enum class Login { Online, Offline, Cancelled };
    // Offline when the account stays so after a login, its own or one under way elsewhere;
    // cancelled when the user cancelled the password dialog.
    Login BringOnline(const std::shared_ptr<FXAccount>& account) const;
    // The listed fax of that ID, when it may be viewed.
    std::shared_ptr<FXFax> FindFax(const FXAccount& account, bool incoming) const;
    static void Tell(const QString& messageKey, const QString& explanationKey, const QString& argument);

    QString mAccountName;
    QString mQueue;
    FXFaxID mFaxID;
    QString mUserDataFolder;
    FXProgressMonitor* mLoginMonitor;
    const FXSessionContext& mSession;
};
