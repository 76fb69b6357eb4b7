#pragma once

#include "FXHelpPages.h"

#include <QObject>
#include <QUrl>

class FXMenuHandlers;

// The application's menu commands that need no window of their own: the update check, page
// setup, the user manual, the system address book and the maker's web pages; and the help
// pages, which every window's help command opens.
class FXApplicationCommands : public QObject {
    Q_OBJECT

public:
    // The user manual and the help folder lie in applicationFolder.
    explicit FXApplicationCommands(const QString& applicationFolder);
    // A check still running is cancelled and waited for.
    ~FXApplicationCommands() override;

    // Binds the commands among the application's handlers and opens the windows' help here.
    void Bind(FXMenuHandlers& handlers);
    // The system address book's item does not enable itself: it is always there to open.
    void EnableMenuItems() const;

    // Help ▸ Check for Update (manualCheck), or the check at start-up, which speaks only of a
    // newer release: the check runs on a worker and the command returns at once. While one
    // runs, another is not started.
    bool CheckForUpdate(bool manualCheck = true);
    bool UpdateCheckRunning() const;
    // File ▸ Page Setup: the platform's dialog on the application's page setup, which keeps
    // what the user confirms. Without a printer the user is told that one is needed.
    bool PageSetup();
    // "User Manual.pdf" in the application folder, else the help alert with its full path.
    bool UserManual();
    // The folder of vCards that serves as the system address book, made when missing, shown
    // in the file manager.
    bool SystemAddressBook();

    // The maker's pages on the site that "MakerWebSiteURL" names.
    static QUrl HomePage();
    static QUrl DownloadPage();
    static QUrl FAQ();

    const FXHelpPages& HelpPages() const { return mHelpPages; }

private:
    QString mApplicationFolder;
    FXHelpPages mHelpPages;
    // Whether the windows' help reaches mHelpPages, which must not outlive this object.
    bool mOpensHelp = false;
};
