/*
 * Drives the client's main window through application events and menu items: the account question
 * at opening, the update check at start, quitting, hiding and coming forward again, and the count
 * of unviewed faxes in the title. The tests share a fixture that sends the close event at the end
 * unless the test has sent it already. An item's state belongs to the last menu update, so the
 * tests refresh the menus before they read or dispatch an item.
 */
#include "AppFixture.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The using declaration makes SetHelperWindow callable from the tests, so one class serves both as
// an ordinary window and as a palette.
class OtherWindow : public FXWindow {
public:
    using FXWindow::SetHelperWindow;
};

class MainWindowApp : public AppFixture {
protected:
    // The close event precedes the base teardown and goes out once: after a test's own Close() the
    // flag is set and it is skipped here.
    void TearDown() override {
        if (!mClosed)
            mApp->Event_Close();
        AppFixture::TearDown();
    }
    void Close() {
        mApp->Event_Close();
        mClosed = true;
    }

    static QString PreferencesPath() {
        return QDir(TemporaryHome::Path()).filePath(QStringLiteral(".config/Norvane Fax/Client Preferences"));
    }
    // Refreshes the menus with no window as the target before it reads the item. Tests that
    // dispatch the item right afterwards rely on this refresh as well.
    static bool BrowserItemEnabled() {
        FXMenuBar* menus = FXMenuBar::Instance();
        menus->UpdateMenus(nullptr);
        return menus->Find(QStringLiteral("MenuBrowser"))->Enabled();
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller goes
    // on with the next line.
    static void Activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
    }

    bool mClosed = false;
};

} // namespace

TEST_F(MainWindowApp, OpensWithTheMainWindowAndAsksForAnAccountInASheetThatHoldsNothingUp) {
    mApp->Event_Open();
    FXBrowserWindow& window = FXBrowserWindow::Instance(mApp->Session());
    EXPECT_TRUE(window.isVisible());
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), AppServices::LocalizedString(QStringLiteral("CreateAccountQuestion")));
    EXPECT_EQ(alerts[0]->parentWidget(), &window);
    EXPECT_EQ(alerts[0]->windowModality(), Qt::WindowModal);

    // The client answers while the question waits: its menus run.
    FXBrowserWindow::Instance(mApp->Session()).hide();
    EXPECT_TRUE(BrowserItemEnabled());
    ASSERT_TRUE(
        FXMenuBar::Instance()->Dispatch(FXMenuBar::Instance()->Find(QStringLiteral("MenuBrowser")), nullptr));
    EXPECT_TRUE(window.isVisible());

    // The window's close at quit takes its question with it.
    Close();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

// The parameter is the value of the setting. Bool() yields false and true, so the one test body
// runs once with the check off and once with it on.
class StartUpUpdateCheck : public MainWindowApp, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpUpdateCheck, RunsOnAWorkerOnlyWhenTheSettingIsOnAndTellsNothingOfACurrentCopy) {
    const bool check = GetParam();
    FaxServerSimulator simulator;
    // The feed offers version 0.9, which the client takes as no newer than itself, so a check that
    // ran ends without an alert.
    simulator.MergeData({{"updates", QJsonObject{{"major_number", 0}, {"minor_number", 9}}}});
    // The settings are written before Open(), since the check they switch on or off belongs to the
    // start-up.
    QDir().mkpath(QFileInfo(PreferencesPath()).path());
    QFile settings(PreferencesPath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("<Preferences><CheckForUpdates>%1</CheckForUpdates><UpdateFeedURL>%2"
                                  "</UpdateFeedURL></Preferences>")
                       .arg(check ? "true" : "false", simulator.BaseUrl() + "/clientupdates.xml")
                       .toUtf8());
    settings.close();
    Open();
    // Read straight after Open(), before events are processed again. With the setting off, the
    // wait below is satisfied at once.
    EXPECT_EQ(mApp->MenuActions()->Commands().UpdateCheckRunning(), check) << "started, and running on";
    ASSERT_TRUE(WaitFor([&] { return !mApp->MenuActions()->Commands().UpdateCheckRunning(); }));
    // The missing alert is the same for both parameters; it is the count of requests that tells a
    // silent check from none.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/clientupdates.xml")), check ? 1 : 0);
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Setting, StartUpUpdateCheck, ::testing::Bool());

namespace {

// Answers true to CancelClose, which keeps the window open when a quit asks it to close.
class KeepingWindow : public FXWindow {
protected:
    bool CancelClose(bool) override { return true; }
};

} // namespace

TEST_F(MainWindowApp, FileQuitEndsTheClientUnlessAWindowKeepsOpen) {
    Open();
    FXMenuBar* menus = FXMenuBar::Instance();
    const auto quit = [menus] {
        menus->UpdateMenus(nullptr);
        return menus->Dispatch(menus->Find(QStringLiteral("MenuQuit")), nullptr);
    };
    {
        KeepingWindow keeping;
        keeping.show();
        // The choice is made from inside exec(), where a quit has a loop to end. The test itself
        // sends the 7 after the refused quit, so a 7 coming back shows that the quit did not end
        // the loop with 0.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(quit());
            EXPECT_TRUE(keeping.isVisible());
            EXPECT_FALSE(AppServices::Quitting()) << "the client goes on";
            EXPECT_FALSE(FXBrowserWindow::Instance(mApp->Session()).Closed()) << "a main window to show";
            QCoreApplication::exit(7);
        });
        EXPECT_EQ(mApp->exec(), 7);
        keeping.Close();
    }
    mApp->SetQuitting(false);
    // With the refusing window closed, the same choice has to end the loop by itself; no exit call
    // follows it here.
    QTimer::singleShot(0, [&] { EXPECT_TRUE(quit()); });
    EXPECT_EQ(mApp->exec(), 0);
}

TEST_F(MainWindowApp, WindowClientIsEnabledUnlessTheMainWindowIsInFront) {
    Open();
    FXBrowserWindow& main = FXBrowserWindow::Instance(mApp->Session());
    main.hide();
    EXPECT_TRUE(BrowserItemEnabled()) << "no window";

    Activate(main);
    EXPECT_FALSE(BrowserItemEnabled()) << "the main window in front";

    // The palette takes the activation from the main window, but as a helper window it does not
    // count as another window, so the item stays disabled.
    OtherWindow palette;
    palette.SetHelperWindow(true);
    Activate(palette);
    EXPECT_FALSE(BrowserItemEnabled()) << "only a palette in front of it";

    OtherWindow composer;
    Activate(composer);
    EXPECT_TRUE(BrowserItemEnabled()) << "another window in front";
    composer.Close();
    palette.Close();
}

TEST_F(MainWindowApp, FileCloseOnlyHidesTheMainWindowAndWindowClientBringsTheSameOneForward) {
    Open();
    FXBrowserWindow& main = FXBrowserWindow::Instance(mApp->Session());
    Activate(main);
    FXListBox* folders = main.FolderList();
    // Selects a folder the test can recognize later. Together with the compared addresses it shows
    // that the hidden window came back with its state, not a new one in its place.
    folders->SetListIndex(folders->RowCount() - 1);
    const auto folder = main.SelectedFolder();
    ASSERT_NE(folder, nullptr);
    FXMenuBar* menus = FXMenuBar::Instance();
    menus->UpdateMenus(&main);
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuClose")), &main));
    EXPECT_FALSE(main.isVisible());
    ASSERT_FALSE(main.Closed()) << "the user's close only hides it";

    ASSERT_TRUE(BrowserItemEnabled());
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuBrowser")), nullptr));
    EXPECT_EQ(&FXBrowserWindow::Instance(mApp->Session()), &main);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.SelectedFolder(), folder);

    // Behind another window it comes forward all the same.
    OtherWindow viewer;
    Activate(viewer);
    ASSERT_TRUE(BrowserItemEnabled());
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuBrowser")), &viewer));
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &main; }, 5000));
    EXPECT_TRUE(viewer.isVisible());
    viewer.Close();
}

TEST_F(MainWindowApp, TheTitleShowsTheCountOfUnviewedFaxesInAnyLanguage) {
    Open();
    FXBrowserWindow& window = FXBrowserWindow::Instance(mApp->Session());
    // Taken before a count is set. The [*] is Qt's placeholder for the modified mark, and the
    // count goes in front of it: "Fax[*]" with a count of 3 becomes "Fax (3)[*]", and a count of 0
    // gives the plain title back.
    const QString title = window.windowTitle();
    mApp->SetCountBadge(3);
    EXPECT_EQ(window.windowTitle(), QString(title).replace(QStringLiteral("[*]"), QStringLiteral(" (3)[*]")));
    window.Localize();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (3)[*]")))
        << window.windowTitle().toStdString();
    mApp->SetCountBadge(0);
    EXPECT_EQ(window.windowTitle(), title);
}

TEST_F(MainWindowApp, TheMainWindowCountsTheSelectedAccountsUnviewedFaxesOnTheBadge) {
    Open();
    const auto account = FXAccount::New();
    // Faxes 1 and 3 stay unviewed and fax 2 is viewed, which makes the 2 expected on the badge and
    // in the title.
    for (int id = 1; id <= 3; ++id) {
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetID(FXFaxID(id));
        fax->SetViewed(id == 2);
        account->IncomingQueue()->Append(fax);
    }
    mApp->ClientSession().AppendAccount(account);
    FXBrowserWindow& window = FXBrowserWindow::Instance(mApp->Session());
    FXListBox* folders = window.FolderList();
    // The account was appended to the session above, so the folder list has a row for it;
    // selecting that row brings its count to the badge.
    folders->SetListIndex(folders->Rows()->RowOf(account.get()));
    EXPECT_EQ(mApp->CountBadge(), QStringLiteral("2"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (2)[*]")))
        << window.windowTitle().toStdString();
}
