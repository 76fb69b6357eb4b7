/*
 * Checks how requests reach the client: as events, as command lines, at its own start, on
 * activation and from a second launch. The first groups call the request code in this process,
 * with callbacks that record what was asked for, and then read the log, waiting for the workers
 * first where a request may use them. The last groups start the real program as child processes
 * and judge it by its exit code and its log. Marker files in the user data folder announce a
 * request on its way; several tests put them there and expect them gone once the request was
 * served or refused.
 */
#include "AppFixture.h"

#include "app/FXClientRequests.h"
#include "app/FXRequestText.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "windows/browser/FXBrowserWindow.h"

#include "platform/RequestChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

#include <csignal>

using platform::ClientRequest;

namespace {

// Whether the log holds the message, with or without a detail after it.
bool HasEntry(const QStringList& log, const QString& message) {
    // The blank after the message keeps a longer number from passing: "fax=7" matches "fax=7
    // detail" but not "fax=70".
    return std::any_of(log.begin(), log.end(), [&](const QString& line) {
        return line == message || line.startsWith(message + QLatin1Char(' '));
    });
}

struct TokenCase {
    const char* line;
    QStringList tokens;
};

// The cases fix the rules of splitting. A run of blanks is one break, but a blank at the start
// gives an empty first token, while blanks at the end give none. A quote counts only at the start
// of a token, so "it's" keeps its apostrophe. A closing quote ends the token even without a blank,
// which splits "a"b into a and b. An unclosed quote takes the rest of the line, and that may be
// empty. An empty line has no tokens.
const TokenCase kTokenCases[] = {
    {R"(/opt/norvane-client -quickfax "My Fax.pdf" 'x y' z)",
     {"/opt/norvane-client", "-quickfax", "My Fax.pdf", "x y", "z"}},
    {"a  b", {"a", "b"}},
    {R"(a "" b)", {"a", "", "b"}},
    {R"("a"b)", {"a", "b"}},
    {" a", {"", "a"}},
    {"a  ", {"a"}},
    {"it's here", {"it's", "here"}},
    {R"(a "b c)", {"a", "b c"}},
    {"a '", {"a", ""}},
    {"", {}},
};

} // namespace

TEST(RequestText, CommandLinesSplitIntoTheirTokens) {
    for (const TokenCase& c : kTokenCases)
        EXPECT_EQ(FXRequestText::CommandLineArgs(QString::fromUtf8(c.line)), c.tokens) << c.line;
}

namespace {

// The application on a fresh home, with requests of its own to hand the cases.
class Requests : public AppFixture {
protected:
    // These requests are separate from the application's own but share its user data folder, and
    // with it the markers and the log. Every callback only records, so the tests can compare what
    // was handed on, and in which order.
    void SetUp() override {
        AppFixture::SetUp();
        requests =
            std::make_unique<FXClientRequests>(mApp->ClientSession().UserDataFolder(), mApp->Session());
        requests->Activation().SetMainWindow([this] { ++mainWindowShown; }, [] { return nullptr; });
        requests->SetQuickFaxReceiver([this](const QStringList& files) { quickFaxes << files; });
        for (const auto kind : {FXDocumentKind::AddressBook, FXDocumentKind::PrintJob,
                                FXDocumentKind::FaxImage, FXDocumentKind::Stationery, FXDocumentKind::Other})
            requests->Documents().Register(
                kind, [this, kind](const QString& file) { opened << std::pair(kind, file); });
    }

    // Workers may still be at a request when a test ends. They have to finish before the base
    // takes the application away.
    void TearDown() override {
        EXPECT_TRUE(WaitFor([&] { return !requests->WorkersRunning(); }, 20000));
        AppFixture::TearDown();
    }

    QString Home(const QString& name) const { return QDir(TemporaryHome::Path()).filePath(name); }
    // Markers are known by their name and place alone; an empty file is enough.
    QString Marker(const char* name) const {
        return QDir(mApp->ClientSession().UserDataFolder()).filePath(QLatin1String(name));
    }
    // Leaves an empty file behind: opening it for writing creates or empties it, and the end of
    // the scope closes it.
    static void Touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    QStringList Log() const { return LogMessages(mApp->ClientSession().UserDataFolder()); }

    std::unique_ptr<FXClientRequests> requests;
    int mainWindowShown = 0;
    QList<QStringList> quickFaxes;
    QList<std::pair<FXDocumentKind, QString>> opened;
};

// One event with the result expected of HandleEvent(). The name becomes part of the test's name,
// so it may hold only letters and digits.
struct EventCase {
    const char* name;
    ClientRequest event;
    bool handled;
    // What the log holds afterwards; empty for nothing.
    const char* logged;
};

// GoogleTest finds this by its name and prints a parameter with it; otherwise a failure would show
// the bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

// The account Nobody does not exist on a fresh home. A well-formed event still counts as handled,
// since the answer tells that the request was understood and not that a fax was found.
ClientRequest ViewFaxEvent(const char* eventClass, const char* id, const char* faxID) {
    return {QLatin1String(eventClass),
            QLatin1String(id),
            {{QStringLiteral("acnt"), QStringLiteral("Nobody")},
             {QStringLiteral("qeue"), QStringLiteral("Incoming")},
             {QStringLiteral("fxid"), QLatin1String(faxID)}},
            {}};
}

// Class and ID are compared without regard to case, and leading zeros do not matter: "0042" is fax
// 42. A foreign event is left alone silently, while a ViewFax with a bad number is refused with a
// line in the log. 4294967297 is 2 to the power of 32 plus 1, and would turn into fax 1 if it were
// cut to 32 bits.
const EventCase kEventCases[] = {
    {"ViewFax", ViewFaxEvent("NVFX", "vfax", "0042"), true,
     "ViewFax, account=Nobody, queue=Incoming, fax=42"},
    {"LowerCase", ViewFaxEvent("nvfx", "vfax", "5"), true, "ViewFax, account=Nobody, queue=Incoming, fax=5"},
    {"UpperCase", ViewFaxEvent("NVFX", "VFAX", "7"), true, "ViewFax, account=Nobody, queue=Incoming, fax=7"},
    {"OtherId", ViewFaxEvent("NVFX", "open", "7"), false, ""},
    {"PrintDocuments", ViewFaxEvent("aevt", "pdoc", "7"), false, ""},
    // A fax is named by its digits alone: a text that only begins like an ID names no fax.
    {"AnExponentIsNoID", ViewFaxEvent("NVFX", "vfax", "4e2"), false,
     R"(ViewFax refused: "4e2" is no fax ID)"},
    {"TrailingLettersAreNoID", ViewFaxEvent("NVFX", "vfax", "9x"), false,
     R"(ViewFax refused: "9x" is no fax ID)"},
    {"AFractionIsNoID", ViewFaxEvent("NVFX", "vfax", "3.25"), false,
     R"(ViewFax refused: "3.25" is no fax ID)"},
    {"ASignIsNoID", ViewFaxEvent("NVFX", "vfax", "-7"), false, R"(ViewFax refused: "-7" is no fax ID)"},
    {"NoDigitsAreNoID", ViewFaxEvent("NVFX", "vfax", "abc"), false, R"(ViewFax refused: "abc" is no fax ID)"},
    {"AnEmptyTextIsNoID", ViewFaxEvent("NVFX", "vfax", ""), false, R"(ViewFax refused: "" is no fax ID)"},
    {"AnIDBeyond32BitsIsNoID", ViewFaxEvent("NVFX", "vfax", "4294967297"), false,
     R"(ViewFax refused: "4294967297" is no fax ID)"},
};

class RequestEvents : public Requests, public ::testing::WithParamInterface<EventCase> {};

} // namespace

TEST_P(RequestEvents, OnlyTheClientsOwnEventsAreServed) {
    const EventCase& c = GetParam();
    EXPECT_EQ(requests->HandleEvent(c.event), c.handled);
    // The log is complete only after the workers have ended; read earlier, it could lack the
    // expected line or hide an unwanted one.
    ASSERT_TRUE(WaitFor([&] { return !requests->WorkersRunning(); }, 20000));
    const QStringList log = Log();
    // For an event that is not the client's, not even a refusal may be logged, so any line that
    // mentions ViewFax fails the case.
    if (*c.logged)
        EXPECT_TRUE(HasEntry(log, QLatin1String(c.logged))) << log.join('|').toStdString();
    else
        EXPECT_TRUE(log.filter(QStringLiteral("ViewFax")).isEmpty()) << log.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Events, RequestEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Requests, AQuickFaxEventHandsItsFilesOnAndIsNotHandledWithoutAReceiver) {
    const ClientRequest event{
        QStringLiteral("NVFX"), QStringLiteral("qfax"), {}, {Home("a.pdf"), Home("b.tif")}};
    EXPECT_TRUE(requests->HandleEvent(event));
    EXPECT_EQ(quickFaxes, QList<QStringList>{event.items});

    // A second object without a receiver. It cannot serve the files, but it has to remove the
    // marker all the same, or the marker would go on announcing a request that is over.
    FXClientRequests bare(mApp->ClientSession().UserDataFolder(), mApp->Session());
    Touch(Marker("~QuickFax"));
    EXPECT_FALSE(bare.HandleEvent(event));
    EXPECT_FALSE(QFileInfo::exists(Marker("~QuickFax"))) << "the request is over";
    EXPECT_TRUE(HasEntry(Log(), QStringLiteral("QuickFax not handled: no composer takes the files")));
}

TEST_F(Requests, CommandLinesAreServedByTheirFirstWord) {
    Open();
    // The cases count the activation's own showings of the main window.
    FXBrowserWindow::Instance(mApp->Session()).hide();
    Touch(Home("Page1.nvx"));
    Touch(Home("Clients.NVB"));
    Touch(Home("Monday.nvc"));
    Touch(Home("Page2.NVT"));
    Touch(Home("Notes.txt"));
    // A folder with the ending of a fax image, to show that the ending alone does not decide.
    QDir().mkpath(Home("Faxes.nvx"));
    mainWindowShown = 0;

    EXPECT_TRUE(requests->HandleCommandLine(QStringLiteral("norvane-client")));
    EXPECT_EQ(mainWindowShown, 1) << "the program alone activates the client";

    const QString missing = Home("missing.pdf");
    // The option is recognised in any case. The files are handed on without a look at the disk:
    // neither of the two exists.
    EXPECT_TRUE(requests->HandleCommandLine(
        QStringLiteral("norvane-client -QUICKFAX %1 %2").arg(Home("a.pdf"), missing)));
    EXPECT_EQ(quickFaxes, (QList<QStringList>{{Home("a.pdf"), missing}}));

    Touch(Marker("~ViewFax"));
    // The fax number is missing. The request is refused, its marker goes, and the log gets exactly
    // one line about it.
    EXPECT_FALSE(requests->HandleCommandLine(QStringLiteral("norvane-client -viewfax Desk Incoming")));
    EXPECT_FALSE(QFileInfo::exists(Marker("~ViewFax")));
    EXPECT_EQ(Log().filter(QStringLiteral("ViewFax refused")).size(), 1);

    EXPECT_TRUE(requests->HandleCommandLine(
        QStringList{QStringLiteral("norvane-client"), Home("Page1.nvx"), missing, Home("Clients.NVB"),
                    Home("Faxes.nvx"), Home("Monday.nvc"), Home("Page2.NVT"), Home("Notes.txt")}));
    // The ending decides the kind, in either case: nvx is a fax image, nvb an address book, nvc
    // stationery and nvt a print job. Another ending, or a folder, falls under Other. The order is
    // that of the command line, and the missing file simply drops out.
    const QList<std::pair<FXDocumentKind, QString>> expected = {
        {FXDocumentKind::FaxImage, Home("Page1.nvx")}, {FXDocumentKind::AddressBook, Home("Clients.NVB")},
        {FXDocumentKind::Other, Home("Faxes.nvx")},    {FXDocumentKind::Stationery, Home("Monday.nvc")},
        {FXDocumentKind::PrintJob, Home("Page2.NVT")}, {FXDocumentKind::Other, Home("Notes.txt")},
    };
    EXPECT_EQ(opened, expected);
    EXPECT_FALSE(Log().contains(QStringLiteral("OpenDocument, filepath=") + missing))
        << "skipped without a word";
    // Still the one showing from the bare program name: neither a quick fax nor opened documents
    // bring up the main window.
    EXPECT_EQ(mainWindowShown, 1);
    mApp->Event_Close();
}

namespace {

// The using-declaration makes the inherited SetHelperWindow() public, so that a test can call it.
class TestWindow : public FXWindow {
public:
    using FXWindow::SetHelperWindow;
};

// The state at the moment of activation, with the number of times the main window is expected to
// be shown. An empty marker stands for no request on its way.
struct ActivationCase {
    const char* name;
    bool visibleWindow;
    bool helperWindow;
    const char* marker;
    const char* action;
    int shown;
};

void PrintTo(const ActivationCase& c, std::ostream* out) {
    *out << c.name;
}

// The setting is the last thing asked. A visible window comes forward instead, unless it is only a
// helper, and a marker of either kind holds the main window back. Only when neither applies does
// the action count, and then OpenBrowser alone shows the main window.
const ActivationCase kActivationCases[] = {
    {"NoWindow", false, false, "", "OpenBrowser", 1},
    {"AVisibleWindowComesForward", true, false, "", "OpenBrowser", 0},
    {"OnlyAHelperWindow", true, true, "", "OpenBrowser", 1},
    {"AViewFaxOnItsWay", false, false, "~ViewFax", "OpenBrowser", 0},
    {"AQuickFaxOnItsWay", false, false, "~QuickFax", "OpenBrowser", 0},
    {"ANewFaxIsAsked", false, false, "", "OpenComposer", 0},
    {"NothingIsAsked", false, false, "", "Nothing", 0},
};

class Activation : public Requests, public ::testing::WithParamInterface<ActivationCase> {};

} // namespace

TEST_P(Activation, TheSettingDecidesOnlyWithoutAVisibleWindowOrARequestOnItsWay) {
    const ActivationCase& c = GetParam();
    Open();
    // Open() may leave the main window showing, and as a visible window it would decide every
    // case.
    FXBrowserWindow::Instance(mApp->Session()).hide();
    AppServices::Preferences()->SetSetting(QStringLiteral("ActivationAction"), QLatin1String(c.action));
    TestWindow window;
    if (c.visibleWindow) {
        window.SetHelperWindow(c.helperWindow);
        window.show();
        // A minimized window still counts as visible in Qt. Starting from this state lets the test
        // see whether the activation restored it.
        window.showMinimized();
    }
    if (*c.marker)
        Touch(Marker(c.marker));
    mainWindowShown = 0;
    // The activation goes through the application, so the counter is set on the application's own
    // requests and not on those of the fixture.
    mApp->Requests().Activation().SetMainWindow([this] { ++mainWindowShown; }, [] { return nullptr; });
    mApp->Event_Activate();
    EXPECT_EQ(mainWindowShown, c.shown);
    if (c.visibleWindow && !c.helperWindow) {
        EXPECT_FALSE(window.isMinimized()) << "the window is brought forward";
    }
    window.Close();
}

INSTANTIATE_TEST_SUITE_P(Cases, Activation, ::testing::ValuesIn(kActivationCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The command line of a launch with the markers found before it and those left after it, the
// showings of the main window and a line the log must hold.
struct StartUpCase {
    const char* name;
    QStringList arguments;
    QStringList markersBefore;
    QStringList markersAfter;
    int shown;
    const char* logged;
};

void PrintTo(const StartUpCase& c, std::ostream* out) {
    *out << c.name;
}

// No marker survives a start, whether its request came, was refused or never arrived. The main
// window stays away only when a ViewFax was taken up; after a refusal, or a quick fax that nobody
// takes, it appears, so that the launch does not end up without a window.
const StartUpCase kStartUpCases[] = {
    {"StaleMarkersAreRemoved",
     {"norvane-client"},
     {"~QuickFax", "~ViewFax"},
     {},
     1,
     "Removed the marker ~ViewFax of a request that did not come"},
    {"AViewFaxShowsNoMainWindow",
     {"norvane-client", "-viewfax", "Nobody", "Incoming", "7"},
     {"~QuickFax"},
     {},
     0,
     "ViewFax, account=Nobody, queue=Incoming, fax=7"},
    {"AShortViewFaxIsRefused",
     {"norvane-client", "-viewfax", "Nobody", "Incoming"},
     {"~ViewFax"},
     {},
     1,
     "ViewFax refused: it needs an account, a queue and a fax number"},
    {"AViewFaxOfNoIDIsRefused",
     {"norvane-client", "-viewfax", "Nobody", "Incoming", "4e2"},
     {"~ViewFax"},
     {},
     1,
     R"(ViewFax refused: "4e2" is no fax ID)"},
    {"AnUnservedQuickFaxLeavesTheMainWindow",
     {"norvane-client", "-quickfax", "/tmp/a.pdf"},
     {"~QuickFax"},
     {},
     1,
     "QuickFax not handled: no composer takes the files"},
};

class StartUpRequests : public AppFixture, public ::testing::WithParamInterface<StartUpCase> {};

} // namespace

TEST_P(StartUpRequests, TheLaunchsOwnCommandLineIsServed) {
    const StartUpCase& c = GetParam();
    // Built without a receiver for quick faxes, which the last case relies on.
    FXClientRequests startUp(mApp->ClientSession().UserDataFolder(), mApp->Session());
    int shown = 0;
    startUp.Activation().SetMainWindow([&] { ++shown; }, [] { return nullptr; });
    const QDir data(mApp->ClientSession().UserDataFolder());
    // The temporary file object closes at once and leaves an empty marker.
    for (const QString& marker : c.markersBefore)
        QFile(data.filePath(marker)).open(QIODevice::WriteOnly);
    startUp.ServeStartUp(c.arguments);
    ASSERT_TRUE(WaitFor([&] { return !startUp.WorkersRunning(); }, 20000));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(data.entryList({QStringLiteral("~*")}, QDir::Files), c.markersAfter);
    const QStringList log = LogMessages(mApp->ClientSession().UserDataFolder());
    EXPECT_TRUE(HasEntry(log, QLatin1String(c.logged))) << log.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpRequests, ::testing::ValuesIn(kStartUpCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SecondLaunchCase {
    const char* name;
    // The second launch's arguments; "~" stands for the test's home.
    QStringList arguments;
    QStringList logged;
};

void PrintTo(const SecondLaunchCase& c, std::ostream* out) {
    *out << c.name;
}

const SecondLaunchCase kSecondLaunchCases[] = {
    {"FilesAreOpened",
     {"~/Page1.nvx", "~/missing.nvb"},
     {"OpenDocument, filepath=~/Page1.nvx", "OpenDocument, file is NVX"}},
    {"AShortViewFaxIsRefused",
     {"-viewfax", "Desk"},
     {"ViewFax refused: it needs an account, a queue and a fax number"}},
};

class SecondLaunch : public ::testing::TestWithParam<SecondLaunchCase> {};

// Works on its own copy and replaces every tilde, also one in the middle of a text:
// "filepath=~/Page1.nvx" gets the full path that the log shows.
QStringList InHome(QStringList texts) {
    for (QString& text : texts)
        text.replace(QLatin1Char('~'), TemporaryHome::Path());
    return texts;
}

} // namespace

TEST_P(SecondLaunch, HandsItsArgumentsToTheRunningClientAndEnds) {
    const QString program = QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client");
    const QString userData =
        QDir(TemporaryHome::Path()).filePath(QStringLiteral("Documents/Norvane Fax User Data/Client"));
    // The file must exist before the second launch, as missing files are skipped without a line.
    QFile(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Page1.nvx"))).open(QIODevice::WriteOnly);
    ChildProcess first(program, {});
    // No event loop runs in this process: the wait polls, as for the other programs' tests.
    QTRY_VERIFY_WITH_TIMEOUT(LogMessages(userData).contains(QStringLiteral("Loading User Folders")), 20000);

    ChildProcess second(program, InHome(GetParam().arguments));
    // Zero means that the running client took the arguments over.
    EXPECT_EQ(second.WaitForExit(20000), 0);
    // The answer comes once the request was served.
    const QStringList served = LogMessages(userData);
    for (const QString& line : InHome(GetParam().logged))
        EXPECT_TRUE(HasEntry(served, line)) << line.toStdString() << " in " << served.join('|').toStdString();
    // The first client has to outlive the request; only then does its own clean end with 0 mean
    // anything.
    ASSERT_TRUE(first.Running());
    first.Stop(10000);
    EXPECT_EQ(first.WaitForExit(0), 0);
    const QStringList log = LogMessages(userData);
    EXPECT_EQ(log.filter(QStringLiteral(" Launched")).size(), 1) << "the second launch left the log alone";
    // The missing file of the first case leaves no trace, in keeping with how a client treats its
    // own command line.
    EXPECT_FALSE(log.contains(QStringLiteral("OpenDocument, filepath=") + InHome({"~/missing.nvb"})[0]));
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondLaunch, ::testing::ValuesIn(kSecondLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

const QString kClientChannel = QStringLiteral("norvane-client");

QString ClientProgram() {
    return QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client");
}

QString ClientUserData() {
    return QDir(TemporaryHome::Path()).filePath(QStringLiteral("Documents/Norvane Fax User Data/Client"));
}

} // namespace

TEST(ClientLock, ALaunchThatFindsTheLockHeldAndNoChannelRunsNoSecondClient) {
    // A client that holds its lock but whose channel does not answer.
    QLockFile held(platform::RequestChannel::LockPath(kClientChannel));
    // This process takes the part of the running client: it holds the lock, but nothing in the
    // test serves the channel.
    ASSERT_TRUE(held.tryLock(0));
    ChildProcess launch(ClientProgram(), {}, ChildProcess::Output::CaptureWithErrors);
    bool told = false;
    const QDeadlineTimer deadline(20000);
    while (!told && !deadline.hasExpired()) {
        // Each read gets only the time left, so all lines together stay within the 20 seconds. The
        // lower bound of 1 covers a deadline that passes between the check and the call. No line
        // ends the loop, and the check on told then fails.
        const std::optional<QByteArray> line =
            launch.ReadLine(int(std::max<qint64>(deadline.remainingTime(), 1)));
        if (!line)
            break;
        told = line->contains("The running Norvane Client did not take the command line");
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(LogMessages(ClientUserData()).filter(QStringLiteral(" Launched")).isEmpty())
        << "the launch opened as a client";
    // The launch waits for the user to read why it ends.
    ASSERT_TRUE(launch.Running());
    launch.Stop(10000);
    // Unlike a launch whose arguments were taken over, this one reports failure.
    EXPECT_EQ(launch.WaitForExit(0), 1);
}

TEST(ClientLock, AKilledClientsLockKeepsNoLaterLaunchOut) {
    ChildProcess first(ClientProgram(), {});
    QTRY_VERIFY_WITH_TIMEOUT(LogMessages(ClientUserData()).contains(QStringLiteral("Loading User Folders")),
                             20000);
    qint64 pid = 0;
    QString host;
    QString application;
    // The lock file names the process that holds it, and the object made here only reads it
    // without locking. The signal thus goes to the very client that holds the lock.
    ASSERT_TRUE(
        QLockFile(platform::RequestChannel::LockPath(kClientChannel)).getLockInfo(&pid, &host, &application));
    // SIGKILL cannot be caught, so the client gets no chance to release its lock or close its
    // channel.
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_EQ(first.WaitForExit(20000), -SIGKILL);

    ChildProcess next(ClientProgram(), {});
    // Both clients write to the same log, so the second line tells that the later launch opened as
    // a client of its own.
    QTRY_VERIFY_WITH_TIMEOUT(LogMessages(ClientUserData()).filter(QStringLiteral(" Launched")).size() == 2,
                             20000);
    // Having the lock is not enough: the new client must also answer on the channel that the
    // killed one left behind.
    QTRY_VERIFY_WITH_TIMEOUT(platform::RequestChannel::Served(kClientChannel, 1000), 20000);
    next.Stop(10000);
    EXPECT_EQ(next.WaitForExit(0), 0);
}
