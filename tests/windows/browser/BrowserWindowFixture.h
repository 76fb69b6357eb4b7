#pragma once

#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/UiThread.h"
#include "rpc/FXSessionContext.h"
#include "windows/browser/FXBrowserWindow.h"

#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"

#include <memory>

// The local folders of the application as a browser test holds them: the pending and sent
// faxes and one user folder.
class BrowserFolders : public FXUserFolderRegistry {
public:
    explicit BrowserFolders(FXSessionContext& session) : mSession(session) {
        filed->SetName(QStringLiteral("Filed"));
        filed->SetJavaPath(TemporaryHome::Path() + QStringLiteral("/User Faxes/Filed/"));
        userFolders << filed;
        session.SetUserFolders(this);
    }
    ~BrowserFolders() override { mSession.SetUserFolders(nullptr); }

    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override { return userFolders; }
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return pending; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override { return sent; }

    std::shared_ptr<FXPendingFaxesFolder> pending =
        std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
    std::shared_ptr<FXSentFaxesFolder> sent = std::make_shared<FXSentFaxesFolder>(TemporaryHome::Path());
    std::shared_ptr<FXLocalIncomingFolder> filed = std::make_shared<FXLocalIncomingFolder>();
    QList<std::shared_ptr<FXLocalIncomingFolder>> userFolders;

private:
    FXSessionContext& mSession;
};

// What the main window needs of the program, around the test's services: fresh preferences
// (defaults only, as with no preferences file), the application object, the session's local
// folders and the address book. The window is made on demand, so a test can set preferences
// first.
class BrowserSetup {
public:
    BrowserSetup(TestServices& services, FXSessionContext& session) : session(session), folders(session) {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
    }
    // The window's work ends before any of its parts goes.
    ~BrowserSetup() { FXWindow::Delete(window.release()); }
    BrowserSetup(const BrowserSetup&) = delete;
    BrowserSetup& operator=(const BrowserSetup&) = delete;

    // The window, opened (shown) on first use.
    FXBrowserWindow& Window() {
        if (!window) {
            window = std::make_unique<FXBrowserWindow>(session);
            window->show();
        }
        return *window;
    }

    const FXSessionContext& session;
    FXPreferences preferences;
    TestApplication application;
    BrowserFolders folders;
    std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(TemporaryHome::Path() + QStringLiteral("/Contacts.nvb"));
    std::unique_ptr<FXBrowserWindow> window;
};
