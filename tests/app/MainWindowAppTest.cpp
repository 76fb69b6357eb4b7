#include "AppFixture.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "support/EventWait.h"
#include "ui/base/FXWindow.h"
#include "ui/browser/FXBrowserWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class OtherWindow : public FXWindow {
public:
    using FXWindow::SetHelperWindow;
};

class MainWindowApp : public AppFixture {
protected:
    void TearDown() override {
        if (!mClosed)
            mApp->Event_Close();
    }
    void Close() {
        mApp->Event_Close();
        mClosed = true;
    }

    static bool BrowserItemEnabled() {
        FXMenuBar* menus = FXMenuBar::Instance();
        menus->UpdateMenus(nullptr);
        return menus->Find(QStringLiteral("MenuBrowser"))->Enabled();
    }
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
    FXBrowserWindow& window = FXBrowserWindow::Instance();
    EXPECT_TRUE(window.isVisible());
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), AppServices::LocalizedString(QStringLiteral("CreateAccountQuestion")));
    EXPECT_EQ(alerts[0]->parentWidget(), &window);
    EXPECT_EQ(alerts[0]->windowModality(), Qt::WindowModal);

    // The client answers while the question waits: its menus run.
    FXBrowserWindow::Instance().hide();
    EXPECT_TRUE(BrowserItemEnabled());
    ASSERT_TRUE(
        FXMenuBar::Instance()->Dispatch(FXMenuBar::Instance()->Find(QStringLiteral("MenuBrowser")), nullptr));
    EXPECT_TRUE(window.isVisible());

    // The window's close at quit takes its question with it.
    Close();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

TEST_F(MainWindowApp, WindowClientIsEnabledUnlessTheMainWindowIsInFront) {
    Open();
    FXBrowserWindow& main = FXBrowserWindow::Instance();
    main.hide();
    EXPECT_TRUE(BrowserItemEnabled()) << "no window";

    Activate(main);
    EXPECT_FALSE(BrowserItemEnabled()) << "the main window in front";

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

TEST_F(MainWindowApp, TheTitleShowsTheCountOfUnviewedFaxesInAnyLanguage) {
    Open();
    FXBrowserWindow& window = FXBrowserWindow::Instance();
    const QString title = window.windowTitle();
    mApp->SetCountBadge(3);
    EXPECT_EQ(window.windowTitle(), QString(title).replace(QStringLiteral("[*]"), QStringLiteral(" (3)[*]")));
    window.Localize();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (3)[*]")))
        << window.windowTitle().toStdString();
    mApp->SetCountBadge(0);
    EXPECT_EQ(window.windowTitle(), title);
}
