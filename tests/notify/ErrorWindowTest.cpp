/*
 * Drives the error window through real mouse clicks and checks what it shows, when it closes and
 * what it tells the user. One window exists at a time: asking for the instance makes it if there
 * is none, and after closing the next request makes a new one. Opening the client goes through a
 * hand-over whose other end is a stub client, so the tests decide whether the client is missing,
 * slow, willing or refusing. Windows that were closed are noted and deleted at the end of each
 * test.
 */
#include "NoticeFixtures.h"
#include "StubClient.h"

#include "model/FXAccount.h"
#include "notify/FXClientHandOver.h"
#include "notify/FXErrorWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace NoticeFixtures;

class ErrorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetText(QStringLiteral("FXErrorWindow"), QStringLiteral("Norvane Fax"));
        services.SetText(QStringLiteral("NotifierTryAgainHelp"), QStringLiteral("try later"));
        services.SetText(QStringLiteral("NotifierClientNotFoundMessage"), QStringLiteral("no client"));
        services.SetText(QStringLiteral("NotifierClientRefusedMessage"), QStringLiteral("refused"));
    }
    // Existence is asked first because asking for the instance would create a window. One window
    // can be in the list twice, but the guarded pointers turn null when it is deleted, and
    // deleting null does nothing.
    void TearDown() override {
        if (FXErrorWindow::Exists())
            closedWindows << FXErrorWindow::Instance();
        // A closed window is deleted once the program's event loop gets back to it; a test's
        // own loops never are that loop.
        for (const QPointer<FXErrorWindow>& window : std::as_const(closedWindows))
            delete window.data();
        // The client program is a setting of the whole process, so it is emptied lest the next
        // test start this one's.
        FXClientHandOver::SetClientProgram({});
    }

    // Closes the window through the button, at once or once its work ended; answers how often
    // it told that it closed.
    int CloseThrough(QAbstractButton* button) {
        // The window is fetched before the click, since afterwards the same call would make a new
        // one. The guarded pointer also tells later whether the window has been deleted.
        QPointer<FXErrorWindow> window = FXErrorWindow::Instance();
        closedWindows << window;
        // The spy has to listen before the click, because the signal can be sent while the click
        // is still being handled.
        QSignalSpy closed(window.data(), &FXErrorWindow::Closed);
        QTest::mouseClick(button, Qt::LeftButton);
        // Waiting sees just signals sent from then on. If the window closed within the click, a
        // wait would run to its limit and fail.
        if (closed.isEmpty()) {
            EXPECT_TRUE(closed.wait(20000)) << "the window never closed";
        }
        EXPECT_FALSE(FXErrorWindow::Exists());
        // A closed window may already be deleted or may still await its deletion, so either is
        // accepted as long as it is not visible.
        EXPECT_TRUE(!window || !window->isVisible());
        return int(closed.size());
    }

    TestServices services;
    QList<QPointer<FXErrorWindow>> closedWindows;
    // The fixture's default account is the user ann at fax.example, and the second differs in both
    // server and user, so a field left unchanged is noticed.
    const std::shared_ptr<FXAccount> main = Account(QStringLiteral("Main"));
    const std::shared_ptr<FXAccount> other =
        Account(QStringLiteral("Other"), QStringLiteral("fax2.example"), QStringLiteral("bob"));
};

TEST_F(ErrorWindowTest, APresentationWhileShownOnlyChangesTheAccount) {
    FXErrorWindow* window = FXErrorWindow::Instance();
    EXPECT_FALSE(window->isVisible());
    window->Present(main);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ServerField()->text(), QStringLiteral("fax.example"));
    EXPECT_EQ(window->UserField()->text(), QStringLiteral("ann"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Fax"));
    EXPECT_EQ(window->NotifierTryAgain()->toolTip(), QStringLiteral("try later"));
    const QPoint place = window->pos();

    // The window is moved as a user might move it. If the second presentation placed the window
    // anew, the position compared at the end would differ.
    window->move(place - QPoint(10, 10));
    FXErrorWindow::Instance()->Present(other);
    EXPECT_EQ(FXErrorWindow::Instance(), window);
    EXPECT_EQ(window->ServerField()->text(), QStringLiteral("fax2.example"));
    // The account's row shows the user it logs in as.
    EXPECT_EQ(window->UserField()->text(), QStringLiteral("bob"));
    EXPECT_EQ(window->ErrorAccount(), other);
    EXPECT_EQ(window->pos(), place - QPoint(10, 10));
}

TEST_F(ErrorWindowTest, ANewLanguageKeepsTheAccountOnShow) {
    FXErrorWindow* window = FXErrorWindow::Instance();
    window->Present(main);
    services.SetText(QStringLiteral("NotifierServerLabel"), QStringLiteral("Host:"));
    // The new text is set while the window is open, and it takes this call to bring it in. The
    // label must change while the fields, filled from the account, keep their values.
    window->Localize();
    EXPECT_EQ(window->NotifierServerLabel()->text(), QStringLiteral("Host:"));
    EXPECT_EQ(window->ServerField()->text(), QStringLiteral("fax.example"));
    EXPECT_EQ(window->UserField()->text(), QStringLiteral("ann"));
}

TEST_F(ErrorWindowTest, EveryWayOfClosingTellsItAndTheNextWindowIsNew) {
    FXErrorWindow::Instance()->Present(main);
    EXPECT_EQ(CloseThrough(FXErrorWindow::Instance()->NotifierTryAgain()), 1);
    FXErrorWindow::Instance()->Present(other);
    EXPECT_EQ(CloseThrough(FXErrorWindow::Instance()->CloseBox()), 1);

    // The instance after a close starts hidden and without an account, so nothing of the last
    // error carries over. It is never closed here and is left for the teardown to delete.
    FXErrorWindow* again = FXErrorWindow::Instance();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(again->ErrorAccount(), nullptr);
}

TEST_F(ErrorWindowTest, OpenClientBringsTheClientForwardAndClosesTellingAFailure) {
    FXClientHandOver::SetClientProgram(RecordingClient());
    {
        StubClient client;
        FXErrorWindow::Instance()->Present(main);
        // The stub client is already there, so the hand-over succeeds. The window closes once and
        // no alert appears.
        EXPECT_EQ(CloseThrough(FXErrorWindow::Instance()->NotifierOpenClient()), 1);
        ASSERT_EQ(client.Requests().size(), 1);
        EXPECT_TRUE(client.Requests()[0].IsCommandLine());
        EXPECT_TRUE(client.Requests()[0].items.isEmpty());
        EXPECT_EQ(TakeAlerts(), QStringList());
    }
    // The first stub client ended with its block, so the request now reaches the one that answers
    // false. The window closes all the same, and the refusal is told in an alert.
    StubClient refusing([](const platform::ClientRequest&) { return false; });
    FXErrorWindow::Instance()->Present(main);
    EXPECT_EQ(CloseThrough(FXErrorWindow::Instance()->NotifierOpenClient()), 1);
    EXPECT_EQ(TakeAlerts(), QStringList{QStringLiteral("refused")});
}

TEST_F(ErrorWindowTest, WhileTheClientStartsTheWindowStaysWithoutTheButtonsThatCloseIt) {
    FXClientHandOver::SetClientProgram(RecordingClient());
    QPointer<FXErrorWindow> window = FXErrorWindow::Instance();
    // This test does not close the window through the helper, so it notes the window itself for
    // the teardown.
    closedWindows << window;
    window->Present(main);
    QSignalSpy closed(window.data(), &FXErrorWindow::Closed);
    QTest::mouseClick(window->NotifierOpenClient(), Qt::LeftButton);
    // Started, and its channel not open yet: the hand-over waits for it.
    ASSERT_TRUE(WaitFor([] { return QFile::exists(Arguments()); }, 20000));
    // Both buttons are disabled while the hand-over is under way, so a second click can neither
    // start another nor close the window under it.
    EXPECT_FALSE(window->NotifierOpenClient()->isEnabled());
    EXPECT_FALSE(window->NotifierTryAgain()->isEnabled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed.size(), 0);

    // The client comes up just now, after the state in between has been checked. The waiting
    // hand-over reaches it and the window closes.
    StubClient client;
    ASSERT_TRUE(closed.wait(20000)) << "the window closes once the client came";
    EXPECT_EQ(TakeAlerts(), QStringList());
}

TEST_F(ErrorWindowTest, OpenClientWithoutTheClientAlertsAndTheWindowStays) {
    // No program can be started from this path, so the failure is known at once and no wait is
    // needed before the alert is read.
    FXClientHandOver::SetClientProgram(QStringLiteral("/nonexistent/norvane-client"));
    FXErrorWindow* window = FXErrorWindow::Instance();
    window->Present(main);
    QSignalSpy closed(window, &FXErrorWindow::Closed);
    QTest::mouseClick(window->NotifierOpenClient(), Qt::LeftButton);
    EXPECT_EQ(TakeAlerts(), QStringList{QStringLiteral("no client")});
    EXPECT_TRUE(FXErrorWindow::Exists());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed.size(), 0);
}

TEST_F(ErrorWindowTest, CancelEndsTheProgramsEventLoopWithStatusZero) {
    FXErrorWindow::Instance()->Present(main);
    QEventLoop loop;
    // The click has to come from inside the loop, because an exit asked for before the loop runs
    // would not end it. The timer fires as soon as the loop handles events.
    QTimer::singleShot(
        0, &loop, [] { QTest::mouseClick(FXErrorWindow::Instance()->NotifierCancel(), Qt::LeftButton); });
    // Past the deadline the loop ends with another status.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 0);
    // The program's exit stays set for every later loop of the process until the application's
    // own loop starts and ends once more.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace
