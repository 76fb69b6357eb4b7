/*
 * Operates the notifier window as a user would, with mouse clicks on a real widget, and checks
 * what it shows, what it hands to the client and what it stores on closing. A click on a view
 * button starts a hand-over on a worker, so tests wait for the button to be enabled again before
 * they look at requests or notices. Preferences and the client's path are static settings shared
 * by the windows; the fixture sets the first for each test and resets both afterwards.
 */
#include "NoticeFixtures.h"
#include "StubClient.h"

#include "model/FXAccount.h"
#include "model/fax/FXFax.h"
#include "notify/FXClientHandOver.h"
#include "notify/FXErrorWindow.h"
#include "notify/FXNotification.h"
#include "notify/FXNotifierPreferences.h"
#include "notify/FXNotifierWindow.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace NoticeFixtures;

class NotifierWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetText(QStringLiteral("NotifierMessageCount"), QStringLiteral("~1 notices"));
        services.SetText(QStringLiteral("NotifierNewTitledFaxMessage"), QStringLiteral("New: ~1"));
        services.SetText(QStringLiteral("NotifierServerLabel"), QStringLiteral("Server:"));
        services.SetText(QStringLiteral("NotifierClientNotFoundMessage"), QStringLiteral("no client"));
        // The windows keep a bare pointer to the fixture's preferences, so TearDown takes it back
        // before the member is destroyed.
        FXNotifyWindow::SetPreferences(&preferences);
    }
    void TearDown() override {
        FXNotifyWindow::SetPreferences(nullptr);
        FXClientHandOver::SetClientProgram({});
    }

    // Asks whether the control itself was hidden. isVisible would also be false whenever its
    // window is closed.
    static bool Shown(const QWidget* control) { return !control->isHidden(); }
    // The hand-over runs on a worker; View is enabled again once it ended.
    static void HandedOver(const FXNotifierWindow& window) {
        // A failed assertion leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(WaitFor([&] { return window.NotifierView()->isEnabled(); }, 20000))
            << "the hand-over never ended";
    }
    // The part of the screen that task bars and docks leave free.
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    TestServices services;
    FXNotifierPreferences preferences;
    const std::shared_ptr<FXAccount> main = Account(QStringLiteral("Main"));
    const std::shared_ptr<FXAccount> other =
        Account(QStringLiteral("Other"), QStringLiteral("fax2.example"), QStringLiteral("bob"));
};

TEST_F(NotifierWindowTest, CountAndArrowsFollowTheNoticesAndTheOneOnShow) {
    FXNotifierWindow window;
    window.Append(Received(main, 1, QStringLiteral("Plans")));
    window.Show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ServerField()->text(), QStringLiteral("fax.example"));
    EXPECT_EQ(window.UserField()->text(), QStringLiteral("ann"));
    EXPECT_EQ(window.Message()->text(), QStringLiteral("New: Plans"));
    // With a single notice there is nothing to count or to page through, so these are hidden and
    // not merely disabled.
    for (const QWidget* control :
         {static_cast<QWidget*>(window.MessageCount()), static_cast<QWidget*>(window.NotifierPrevious()),
          static_cast<QWidget*>(window.NotifierNext()), static_cast<QWidget*>(window.NotifierViewAll())})
        EXPECT_FALSE(Shown(control)) << control->objectName().toStdString();

    // A notice appended while one shows: the count follows at once, the one on show stays.
    window.Append(Received(other, 2, QStringLiteral("Memo")));
    EXPECT_EQ(window.MessageCount()->text(), QStringLiteral("2 notices"));
    EXPECT_TRUE(Shown(window.MessageCount()));
    EXPECT_TRUE(Shown(window.NotifierViewAll()));
    // At either end of the list the arrow stays on show but is disabled.
    EXPECT_FALSE(window.NotifierPrevious()->isEnabled());
    EXPECT_TRUE(window.NotifierNext()->isEnabled());
    EXPECT_EQ(window.ServerField()->text(), QStringLiteral("fax.example"));

    QTest::mouseClick(window.NotifierNext(), Qt::LeftButton);
    EXPECT_EQ(window.Index(), 1);
    EXPECT_EQ(window.ServerField()->text(), QStringLiteral("fax2.example"));
    EXPECT_EQ(window.Message()->text(), QStringLiteral("New: Memo"));
    EXPECT_TRUE(window.NotifierPrevious()->isEnabled());
    EXPECT_FALSE(window.NotifierNext()->isEnabled());

    // Index 1 was the last of two and is now the second of four, so Next becomes usable again
    // without the shown notice changing.
    window.Append(Outgoing(main, 3, 4));
    window.Append(Outgoing(main, 4, 4));
    EXPECT_EQ(window.MessageCount()->text(), QStringLiteral("4 notices"));
    EXPECT_EQ(window.Index(), 1);
    EXPECT_TRUE(window.NotifierNext()->isEnabled());
    // The next poll's show starts again at the oldest.
    window.Show();
    EXPECT_EQ(window.Index(), 0);
    EXPECT_EQ(window.ServerField()->text(), QStringLiteral("fax.example"));
}

// Two notices are enough for the count and the arrows, but View All counts received faxes only,
// and here there is one.
TEST_F(NotifierWindowTest, ViewAllNeedsTwoReceivedFaxes) {
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Append(Outgoing(main, 2, 4));
    window.Show();
    EXPECT_TRUE(Shown(window.MessageCount()));
    EXPECT_TRUE(Shown(window.NotifierNext()));
    EXPECT_FALSE(Shown(window.NotifierViewAll()));
}

TEST_F(NotifierWindowTest, ViewHandsTheShownFaxOverAndClosesOnlyOnTheLastNotice) {
    StubClient client;
    // Needed although the stub takes the requests: when no client program is found, the buttons
    // only raise an alert and hand nothing over.
    FXClientHandOver::SetClientProgram(RecordingClient());
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Append(Outgoing(other, 2, 8));
    window.Show();
    QTest::mouseClick(window.NotifierNext(), Qt::LeftButton);
    QTest::mouseClick(window.NotifierView(), Qt::LeftButton);
    HandedOver(window);
    ASSERT_EQ(client.Requests().size(), 1);
    EXPECT_EQ(StubClient::ViewFaxText(client.Requests()[0]), QStringLiteral("Other Outgoing 2"));
    // The notice on show was the final one of the list, yet the window stays open with both. It
    // closes after View only when it holds a single notice.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Notifications().size(), 2);

    FXNotifierWindow single;
    // Held here as well, so that the notice can still be examined after the window has let go of
    // it.
    const std::shared_ptr<FXNotification> notice = Received(main, 5);
    single.Append(notice);
    single.Show();
    QTest::mouseClick(single.NotifierView(), Qt::LeftButton);
    HandedOver(single);
    // The stub goes on collecting across both windows, so this request is the second.
    ASSERT_EQ(client.Requests().size(), 2);
    EXPECT_EQ(StubClient::ViewFaxText(client.Requests()[1]), QStringLiteral("Main Incoming 5"));
    EXPECT_FALSE(single.isVisible());
    EXPECT_TRUE(single.Notifications().isEmpty());
    // Closing clears the notices it held, which releases their faxes even while someone else keeps
    // the notice.
    EXPECT_EQ(notice->Fax(), nullptr);
}

TEST_F(NotifierWindowTest, ViewAllHandsOverTheReceivedFaxesInOrderAndCloses) {
    StubClient client;
    FXClientHandOver::SetClientProgram(RecordingClient());
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Append(Outgoing(main, 2, 4));
    window.Append(Received(other, 3));
    window.Show();
    // The sent fax between the two received ones is passed over, and the accounts may differ from
    // fax to fax.
    QTest::mouseClick(window.NotifierViewAll(), Qt::LeftButton);
    HandedOver(window);
    QStringList texts;
    for (const platform::ClientRequest& request : client.Requests())
        texts << StubClient::ViewFaxText(request);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Main Incoming 1"), QStringLiteral("Other Incoming 3")}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Notifications().isEmpty());
}

TEST_F(NotifierWindowTest, WhileTheClientStartsTheWindowStaysLiveWithoutItsViewButtons) {
    // No stub exists yet, so the click has to start the script and then wait for the channel.
    FXClientHandOver::SetClientProgram(RecordingClient());
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Append(Received(main, 2));
    window.Show();
    QTest::mouseClick(window.NotifierView(), Qt::LeftButton);
    // The client is started and has not opened its channel yet: the hand-over waits for it.
    ASSERT_TRUE(WaitFor([] { return QFile::exists(Arguments()); }, 20000));
    // Both view buttons are off while a hand-over runs, so a second one cannot be started from the
    // window.
    EXPECT_FALSE(window.NotifierView()->isEnabled());
    EXPECT_FALSE(window.NotifierViewAll()->isEnabled());
    // Counts paint events and returns false, so that each event still reaches the window.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    window.installEventFilter(&paints);
    // Only schedules a repaint. The event is delivered when the event loop runs, so a hand-over
    // that blocked this thread would leave the count at 0.
    window.update();
    EXPECT_TRUE(WaitFor([&] { return paints.count > 0; }, 5000)) << "the window repaints meanwhile";
    // Closing does not wait for the worker: the window disappears at once while the hand-over is
    // still going on.
    QTest::mouseClick(window.NotifierClose(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    // The client opens its channel: the request came on its command line, nothing is alerted.
    StubClient client;
    // The buttons come back on the closed window too, which is what this wait relies on.
    HandedOver(window);
    EXPECT_TRUE(window.NotifierViewAll()->isEnabled());
    EXPECT_EQ(TakeAlerts(), QStringList());
    EXPECT_TRUE(client.Requests().isEmpty());
}

TEST_F(NotifierWindowTest, WithoutTheClientTheButtonsOnlyAlert) {
    FXClientHandOver::SetClientProgram(QStringLiteral("/nonexistent/norvane-client"));
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Append(Received(main, 2));
    window.Show();
    for (QPushButton* button : {window.NotifierView(), window.NotifierViewAll()}) {
        // The alert is looked for without any waiting, so it must be up by the time the click
        // returns. Taking it also removes it, and the second button starts with none on show.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(TakeAlerts(), QStringList{QStringLiteral("no client")});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Notifications().size(), 2);
    }
}

TEST_F(NotifierWindowTest, OpensAtTheLowerRightOrWhereStoredAndAlwaysOnScreen) {
    const QRect area = Area();
    const QSize size = FXNotifierWindow().size();
    // QRect::right() is the last column inside the rectangle, hence the + 1. On an area of columns
    // 0 to 1919 a window 300 wide gets 1919 + 1 - 300 = 1620, and the default place, 50 further
    // left, is 1570.
    const int right = area.right() + 1 - size.width();
    const int bottom = area.bottom() + 1 - size.height();
    // In a stored value -1 stands for no position, and each coordinate is judged alone: with x too
    // far right and y at -1, x is pulled to the edge without the 50 margin while y keeps its
    // default of 20 above the bottom. The stored 5 by 5 has no effect on the place.
    const struct {
        QList<int> stored;
        QPoint expected;
    } cases[] = {
        {{-1, -1, -1, -1}, {right - 50, bottom - 20}},
        {{100, 40, 5, 5}, {100, 40}},
        // Bounds from a larger screen are pulled back onto this one.
        {{area.right() + 500, -1, -1, -1}, {right, bottom - 20}},
        {{-1, area.bottom() + 500, -1, -1}, {right - 50, bottom}},
        {{area.left() - 500, area.top() - 500, -1, -1}, area.topLeft()},
    };
    for (const auto& c : cases) {
        // Stored before the window is built, and a new window is made for each row, so no row
        // inherits the place of the one before.
        preferences.SetBoundsSetting(QStringLiteral("NotifierBounds"), c.stored);
        FXNotifierWindow window;
        window.Show();
        EXPECT_EQ(window.pos(), c.expected) << c.stored[0] << ' ' << c.stored[1];
        EXPECT_TRUE(
            window.windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        // The window appears without taking the keyboard focus from the program in use.
        EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
        // Equal limits fix the size, so a stored width or height cannot change it.
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
    }
}

TEST_F(NotifierWindowTest, AWindowThatOpensWhileTheOtherShowsStacksAboveIt) {
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Show();
    const std::unique_ptr<FXErrorWindow> error(FXErrorWindow::Instance());
    error->Present(main);
    // Screen rows count downwards, so the window above has the smaller values. Moving up must not
    // push it off the free area either.
    EXPECT_LE(error->geometry().bottom(), window.geometry().top());
    EXPECT_TRUE(Area().contains(error->geometry()));
}

TEST_F(NotifierWindowTest, TheDateIsLocalTimeAndEmptyWithoutOne) {
    FXNotifierWindow window;
    const std::shared_ptr<FXNotification> dated = Received(main, 1);
    // Given in UTC; the expected text converts it to local time in the same way, so the test holds
    // in whatever time zone it runs.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6), QTimeZone::utc());
    dated->Fax()->SetDateTime(when);
    window.Append(dated);
    window.Append(Received(main, 2));
    window.Show();
    const QLocale locale;
    EXPECT_EQ(window.DateField()->text(),
              locale.toString(when.toLocalTime().date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  locale.toString(when.toLocalTime().time(), QLocale::ShortFormat));
    QTest::mouseClick(window.NotifierNext(), Qt::LeftButton);
    // The second notice has no date, and the field must not keep the first one's.
    EXPECT_EQ(window.DateField()->text(), QString());
}

TEST_F(NotifierWindowTest, ANewLanguageKeepsTheNoticeOnShow) {
    FXNotifierWindow window;
    window.Append(Received(main, 1, QStringLiteral("Plans")));
    window.Append(Received(other, 2));
    window.Show();
    // Changing the texts alone does nothing to the window; Localize reads them again. It must then
    // also refill the fields that depend on the notice, and build the count anew from the number,
    // 2, and the new text.
    services.SetText(QStringLiteral("NotifierServerLabel"), QStringLiteral("Host:"));
    services.SetText(QStringLiteral("NotifierMessageCount"), QStringLiteral("~1 waiting"));
    window.Localize();
    EXPECT_EQ(window.NotifierServerLabel()->text(), QStringLiteral("Host:"));
    EXPECT_EQ(window.ServerField()->text(), QStringLiteral("fax.example"));
    EXPECT_EQ(window.Message()->text(), QStringLiteral("New: Plans"));
    EXPECT_EQ(window.MessageCount()->text(), QStringLiteral("2 waiting"));
}

// A file that cannot be opened reads as empty, so a caller cannot tell it from an empty one.
QByteArray Read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Replaces the whole content. If the file cannot be opened, the assertion ends this helper only,
// not the test.
void Write(const QString& file, const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
}

TEST_F(NotifierWindowTest, ClosingStoresWhereItStoodAndKeepsEveryClientSetting) {
    // Settings the notifier has no use for surround its own bounds, to show that saving changes
    // one element and carries the others along.
    Write(preferences.File(),
          "<?xml version=\"1.0\"?>\n<Preferences><Language>de</Language>"
          "<ComposerBounds>1 2 3 4</ComposerBounds><NotifierBounds>-1 -1 -1 -1</NotifierBounds>"
          "<SoundOn>true</SoundOn></Preferences>\n");
    preferences.Load();
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Show();
    // Away from the default place, so the stored position can only come from this move.
    window.move(100, 120);
    QTest::mouseClick(window.NotifierClose(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Notifications().isEmpty());

    // The settings to be kept are looked up in the raw text of the file, not through the class
    // that wrote it.
    const QString saved = QString::fromUtf8(Read(preferences.File()));
    for (const char* kept :
         {"<Language>de</Language>", "<ComposerBounds>1 2 3 4</ComposerBounds>", "<SoundOn>true</SoundOn>"})
        EXPECT_TRUE(saved.contains(QLatin1String(kept))) << kept;
    // A fresh object has nothing in memory, so the bounds it returns must have come from the file.
    FXNotifierPreferences reread;
    reread.Load();
    EXPECT_EQ(reread.BoundsSetting(QStringLiteral("NotifierBounds")),
              (QList<int>{100, 120, window.width(), window.height()}));
    // The next window, of this run or the next, opens there.
    FXNotifyWindow::SetPreferences(&reread);
    FXNotifierWindow next;
    next.Append(Received(main, 2));
    next.Show();
    EXPECT_EQ(next.pos(), QPoint(100, 120));
}

TEST_F(NotifierWindowTest, AClientFileThatCannotBeReadIsNotWrittenAndTheWindowStillCloses) {
    // Announced beforehand, because the unreadable file is going to be reported as an error.
    services.ExpectErrors();
    // Cut off inside a closing tag, so it is not well-formed XML and no settings can be taken from
    // it.
    const QByteArray broken = "<Preferences><Language>de</Lang";
    Write(preferences.File(), broken);
    FXNotifierWindow window;
    window.Append(Received(main, 1));
    window.Show();
    QTest::mouseClick(window.NotifierClose(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    // Compared byte by byte: writing defaults over the file would lose the client settings still
    // legible in it.
    EXPECT_EQ(Read(preferences.File()), broken);
    // One report for the whole course of showing and closing, not one for each access.
    EXPECT_EQ(services.ReportedErrors().size(), 1);
}

} // namespace
