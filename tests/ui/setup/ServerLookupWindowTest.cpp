/*
 * Checks the server lookup window at three depths. The fixture tests feed announcements straight
 * into ServiceBrowse and look at the rows, fields and buttons that result, without needing a
 * network. One SetupTest case goes on to the new-account window and creates an account on the
 * simulator. The last publishes a real service through the mDNS daemon and is skipped where none
 * is provided.
 */
#include "SetupFixture.h"

#include "support/ChildProcess.h"
#include "support/EventWait.h"

#include "model/FXServer.h"
#include "model/resources/FXPictures.h"
#include "platform/ServiceBrowser.h"
#include "ui/chrome/FXEditField.h"
#include "ui/listkit/FXListBox.h"
#include "ui/setup/FXNewAccountWindow.h"
#include "ui/setup/FXServerLookupWindow.h"

#include <QDeadlineTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Flag bits for ServiceBrowse, combined with |. Without kAdd a call does not add a row; kMore
// keeps the progress wheel running because further announcements are expected.
constexpr std::uint32_t kMore = 1;
constexpr std::uint32_t kAdd = 2;

QStringList Rows(const FXServerLookupWindow& window) {
    QStringList rows;
    for (int row = 0; row < window.ServerList()->RowCount(); ++row)
        rows << window.ServerList()->Cell(row, 0);
    return rows;
}

class ServerLookupWindowTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the window exists already but is not yet
    // shown when the text is set. Showing it can raise an alert where no discovery daemon answers,
    // and that is closed so it cannot disturb the test.
    ServerLookupWindowTest() {
        services.SetText(QStringLiteral("NewAccountBonjour"), QStringLiteral("NewAccountBonjour"));
        window.show();
        CloseMessageBoxes();
    }
    // The body runs before the members are destroyed, so alerts are closed while the window still
    // exists.
    ~ServerLookupWindowTest() override { CloseMessageBoxes(); }

    // The :: is needed, since this member hides the free function of the same name.
    QStringList Rows() const { return ::Rows(window); }

    TestServices services;
    FXSessionContext session;
    // Declared last because it is built from session; it is therefore also destroyed before
    // session and services.
    FXServerLookupWindow window{session};
};

} // namespace

TEST_F(ServerLookupWindowTest, OpensWithTheDefaultPortAndGetUsersDisabled) {
    EXPECT_EQ(window.AddressField()->Text(), QString());
    EXPECT_EQ(window.PortField()->Text(), QStringLiteral("8008"));
    // The port is filled in already, so it is the empty address that keeps the button disabled.
    EXPECT_FALSE(window.ServerLookupGetUsers()->isEnabled());
    EXPECT_FALSE(window.ServerLookupReload()->isVisible());
    EXPECT_EQ(window.size(), QSize(317, 305));
    // The reload button shows the small refresh picture.
    const QImage refresh = RefreshIconS().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Two null images compare equal, so without this check a missing picture could pass the
    // comparison below.
    ASSERT_FALSE(refresh.isNull());
    // Both images are converted to one format, because QImage treats images of different formats
    // as unequal.
    EXPECT_EQ(window.ServerLookupReload()->icon().pixmap(16, 16).toImage().convertToFormat(
                  QImage::Format_ARGB32_Premultiplied),
              refresh);
}

TEST_F(ServerLookupWindowTest, AnnouncedInstanceNamesBecomeRowsOnceEach) {
    // Seven announcements give four rows. The address is taken from the last parenthesis, so "Fax
    // (2nd floor)" keeps its own. "No address" and "No port" are dropped, and "front office"
    // repeats the first name in another letter case. "Back Office" stays although it shares an
    // address and port with "Front Office", and an empty name still gets a row.
    const QStringList names = {
        QStringLiteral("Front Office(10.0.0.5:8008)"),
        QStringLiteral("Fax (2nd floor)(10.0.0.6:8010)"),
        QStringLiteral("No address"),
        QStringLiteral("No port(10.0.0.7)"),
        QStringLiteral("front office(10.0.0.5:8008)"),
        QStringLiteral("Back Office(10.0.0.5:8008)"),
        QStringLiteral("(10.0.0.8:80)"),
    };
    for (const QString& name : names)
        window.ServiceBrowse(kAdd | kMore, name);
    // A service that goes away keeps its row until the next lookup.
    window.ServiceBrowse(0, names[0]);
    EXPECT_EQ(Rows(), (QStringList{"Front Office", "Fax (2nd floor)", "Back Office", ""}));
    ASSERT_EQ(window.Servers().size(), 4);
    EXPECT_EQ(window.Servers()[1]->Address(), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(window.Servers()[1]->Port(), 8010);
    // Arriving rows must not choose anything by themselves.
    EXPECT_EQ(window.ServerList()->ListIndex(), -1);
}

TEST_F(ServerLookupWindowTest, AResolvedServiceUsesTheResolvedAddressAndPort) {
    window.ServiceBrowse(kAdd, QStringLiteral("Front Office(10.0.0.5:8008)"), QStringLiteral("192.168.1.9"),
                         9000);
    // A name without an address is listed here because the resolved address supplies it;
    // unresolved, such a name is dropped.
    window.ServiceBrowse(kAdd, QStringLiteral("Plain name"), QStringLiteral("192.168.1.10"), 8008);
    EXPECT_EQ(Rows(), (QStringList{"Front Office", "Plain name"}));
    EXPECT_EQ(window.Servers()[0]->Address(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(window.Servers()[0]->Port(), 9000);
}

TEST_F(ServerLookupWindowTest, TheMoreComingFlagRunsTheWheelAndTheTimeOutStopsIt) {
    window.ServiceBrowse(kAdd | kMore, QStringLiteral("A(10.0.0.1:1)"));
    EXPECT_TRUE(window.ChasingArrows1()->isVisible());
    EXPECT_FALSE(window.ServerLookupReload()->isVisible());
    // Without kMore this is the last announcement for now, so the wheel gives way to the reload
    // button.
    window.ServiceBrowse(kAdd, QStringLiteral("B(10.0.0.2:2)"));
    EXPECT_FALSE(window.ChasingArrows1()->isVisible());
    EXPECT_TRUE(window.ServerLookupReload()->isVisible());

    // Sets the wheel running again without adding a row, so that the time-out has something to
    // stop.
    window.ServiceBrowse(kMore, QString());
    // Calls the timer's handler directly instead of waiting for the lookup to run out.
    window.TimeoutTimer_Action();
    EXPECT_FALSE(window.ChasingArrows1()->isVisible());
    EXPECT_TRUE(window.ServerLookupReload()->isVisible());
    // A new lookup starts from an empty list.
    window.ServerLookupReload()->click();
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(ServerLookupWindowTest, GetUsersNeedsAnAddressAndAPortOfTcp) {
    // Covers both ends of the range: 0 and 65536 are refused, 65535 is accepted. Leading zeros do
    // not matter, so "00080" counts as 80.
    const QList<QPair<QString, bool>> ports = {{"", false},     {"0", false},     {"00080", true},
                                               {"65535", true}, {"65536", false}, {"99999", false}};
    // Set first, so that in the loop only the port decides whether the button is enabled.
    window.AddressField()->SetText(QStringLiteral("fax.example.org"));
    for (const auto& [port, enabled] : ports) {
        // Empties the field by keyboard before each port, as the next digits would otherwise be
        // added to the old ones. For the empty port nothing is typed afterwards.
        window.PortField()->selectAll();
        QTest::keyClick(window.PortField(), Qt::Key_Backspace);
        QTest::keyClicks(window.PortField(), port);
        EXPECT_EQ(window.ServerLookupGetUsers()->isEnabled(), enabled) << port.toStdString();
    }
    window.AddressField()->SetText(QString());
    EXPECT_FALSE(window.ServerLookupGetUsers()->isEnabled());
    // The field takes at most five digits.
    window.PortField()->clear();
    window.PortField()->setFocus();
    // The letter is refused without using up a place: 1, 2, 3, 4 and 5 get in, 6 and 7 do not.
    QTest::keyClicks(window.PortField(), QStringLiteral("12a34567"));
    EXPECT_EQ(window.PortField()->Text(), QStringLiteral("12345"));
}

TEST_F(ServerLookupWindowTest, SelectingARowFillsInItsAddressAndPort) {
    window.ServiceBrowse(kAdd, QStringLiteral("Front Office(10.0.0.5:8010)"));
    window.ServerList()->SetListIndex(0);
    EXPECT_EQ(window.AddressField()->Text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(window.PortField()->Text(), QStringLiteral("8010"));
    EXPECT_TRUE(window.ServerLookupGetUsers()->isEnabled());
}

TEST_F(SetupTest, GetUsersHandsAListedOrTypedServerToTheNewAccountWindow) {
    // Allocated with new because the window deletes itself once an account is made; the QPointer
    // lets the test see that.
    QPointer<FXServerLookupWindow> window = new FXServerLookupWindow(session);
    window->show();
    CloseMessageBoxes();
    // Only the announcement below is listed, whatever the network holds.
    window->TimeoutTimer_Action();
    const QString announced =
        QStringLiteral("Front Office(%1:%2)").arg(simulator.Host()).arg(simulator.Port());
    window->ServiceBrowse(kAdd, announced);

    // The listed record is found by its address in any letter case; cancelling keeps the lookup.
    window->AddressField()->SetText(simulator.Host().toUpper());
    window->PortField()->SetText(QString::number(simulator.Port()));
    window->ServerLookupGetUsers()->click();
    QPointer<FXNewAccountWindow> dialog = ShownWindow<FXNewAccountWindow>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(dialog->AccountNameField()->Text(), QStringLiteral("Front Office"));
    // Compares with the listed record itself, so the dialog must not have built a second record
    // for the same server. The call value(0) gives null on an empty list instead of reading past
    // its end.
    EXPECT_EQ(dialog->Account()->Server(), window->Servers().value(0));
    dialog->CancelButton()->click();
    ASSERT_TRUE(WaitUntilDeleted(dialog));
    EXPECT_FALSE(Gone(window));
    EXPECT_EQ(window->ServerList()->RowCount(), 1);

    // Another port makes a record named by the address; creating the account closes both.
    simulator.ResetCalls();
    // The port field keeps the simulator's port. No listed record has the address "localhost", so
    // the typed address also becomes the suggested account name.
    window->AddressField()->SetText(QStringLiteral("localhost"));
    window->ServerLookupGetUsers()->click();
    dialog = ShownWindow<FXNewAccountWindow>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(dialog->AccountNameField()->Text(), QStringLiteral("localhost"));
    dialog->AccountNameField()->SetText(QStringLiteral("Typed"));
    dialog->UserList()->SetListIndex(0);
    ASSERT_TRUE(Settled(dialog));
    dialog->NewAccountCreate()->click();
    ASSERT_EQ(registry.accounts.size(), 1);
    EXPECT_EQ(registry.accounts[0]->Server()->URL(),
              QStringLiteral("http://localhost:%1/RPC2").arg(simulator.Port()));
    EXPECT_TRUE(WaitUntilDeleted(dialog));
    EXPECT_TRUE(WaitUntilDeleted(window));
}

// Needs the loopback-only daemon that scripts/test starts on its private system bus.
TEST_F(SetupTest, AServerAnnouncedOnTheNetworkIsListedResolved) {
    if (qEnvironmentVariableIsEmpty("NV_AVAHI_BUS"))
        GTEST_SKIP() << "No private system bus with an mDNS daemon (NV_AVAHI_BUS is not set)";
    if (!platform::ServiceBrowser::Available())
        GTEST_SKIP() << "The mDNS daemon does not answer on the private system bus";
    // The name's address and port are not the simulator's: the resolved ones are used.
    const QString name = QStringLiteral("Simulator %1(192.0.2.1:1)").arg(QCoreApplication::applicationPid());
    // It says on stderr when the name is established.
    ChildProcess publisher(
        QStringLiteral("avahi-publish"),
        {QStringLiteral("-s"), name, QStringLiteral("_norvanefax._tcp"), QString::number(simulator.Port())},
        ChildProcess::Output::CaptureWithErrors);
    QByteArray said;
    const QDeadlineTimer deadline(10000);
    // All reads share one deadline of 10 s, so many lines of output cannot prolong the wait. If no
    // line comes, the loop ends and the assertion below prints what was said so far.
    while (!said.contains("Established")) {
        const auto line = publisher.ReadLine(static_cast<int>(deadline.remainingTime()));
        if (!line)
            break;
        said += *line + '\n';
    }
    ASSERT_TRUE(said.contains("Established")) << said.toStdString();
    FXServerLookupWindow window(session);
    window.show();
    // Cuts at the last parenthesis, as the window does, leaving "Simulator" and the process id.
    const QString shown = name.left(name.lastIndexOf(QLatin1Char('(')));
    // A lookup lasts four seconds; a service announced meanwhile shows at the next one.
    int row = -1;
    // Each wait of 5 s outlasts one lookup. A miss starts a new lookup, up to three waits in all.
    for (int attempt = 0; attempt < 3 && row < 0; ++attempt) {
        if (WaitFor([&] { return Rows(window).contains(shown); }, 5000))
            row = int(Rows(window).indexOf(shown));
        else
            window.ServerLookupReload_Action();
    }
    // Stopped before the assertion, which leaves the test when the row was not found.
    publisher.Stop();
    ASSERT_GE(row, 0) << "not found: " << Rows(window).join(", ").toStdString();
    window.ServerList()->SetListIndex(row);
    EXPECT_EQ(window.AddressField()->Text(), simulator.Host());
    EXPECT_EQ(window.PortField()->Text(), QString::number(simulator.Port()));
}
