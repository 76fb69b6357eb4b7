/*
 * Drives the application object through its open and close events inside a temporary home and
 * checks what that leaves on disk, in the log, on screen and at a simulated fax server. A typical
 * case prepares files in the session's folders, calls Open(), acts, calls Event_Close() on mApp,
 * and then reads the log or the saved files. The order counts: what the open event is to load must
 * be written and closed before Open(), and the saved files are judged after the close. Start()
 * makes a further application object in the same process for cases about a second launch. Alerts
 * found through VisibleAlerts() are mostly taken into a unique_ptr, so the test deletes them. One
 * case runs the built client as a child process instead.
 */
#include "AppFixture.h"

#include "base/FXExceptions.h"
#include "base/FXWorker.h"
#include "base/FolderItemExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXPictures.h"
#include "model/resources/FXSounds.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/workers/FXLoginThread.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/FileFaults.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/dialogs/FXAboutWindow.h"
#include "ui/setup/FXServerLookupWindow.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <thread>

namespace {

// A window that cannot open because its server does not answer.
class UnreachableWindow : public FXWindow {
protected:
    // The code -18001 is what selects the server-unreachable texts, as the first row of
    // TheAlertsTextsAreChosenByTheError shows. The words "Connection refused" do not reach the
    // alert; they are looked for in the log line.
    void Open() override { throw FXCommandException(QStringLiteral("Connection refused"), -18001); }
};

using AppTest = AppFixture;

// Gives a path's state as bytes, so that two moments can be compared. A folder that holds a and b
// gives "folder a b": its entry names count, their contents do not. A file gives its whole
// content. A path that is absent or cannot be opened gives an empty array, just as an empty file
// does, so equal snapshots alone do not prove that a file exists.
QByteArray Snapshot(const QString& path) {
    if (QFileInfo(path).isDir())
        return "folder " + QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toUtf8();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One file of the open event whose load fails; the case makes the fault and names the file.
struct LoadFailure {
    const char* name;
    // Runs inside the test, not when the table is built, because the paths depend on a session
    // that exists only once the fixture has made the application. It returns the path that it made
    // unloadable.
    std::function<QString(const App&)> makeFault;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const LoadFailure& failure, std::ostream* out) {
    *out << failure.name;
}

// Built from the temporary home alone and so needs no App, unlike the two helpers below, which ask
// the session for its configuration folder.
QString PreferencesFile() {
    return QDir(TemporaryHome::Path()).filePath(QStringLiteral(".config/Norvane Fax/Client Preferences"));
}

QString AccountsFile(const App& app) {
    return QDir(app.ClientSession().ConfigurationFolder())
        .filePath(QStringLiteral("Norvane Ziz Arurod User Logins"));
}

QString UserFoldersFile(const App& app) {
    return QDir(app.ClientSession().ConfigurationFolder())
        .filePath(QStringLiteral("Norvane Ziz Arurod User Folders"));
}

// Each row becomes a test of its own with a fresh fixture, so one fault does not carry over into
// the next. A new row needs a unique name made of letters, digits or underscores, because the name
// becomes part of the test's name.
const LoadFailure kLoadFailures[] = {
    {"Preferences",
     [](const App&) {
         return Unloadable(PreferencesFile());
     }},
    {"Accounts",
     [](const App& app) {
         return Unloadable(AccountsFile(app));
     }},
    {"UserFolders",
     [](const App& app) {
         return Unloadable(UserFoldersFile(app));
     }},
    {"AddressBooks",
     [](const App& app) {
         // This file is not among the three whose saving is checked after the quit, so in this row
         // all three of those must exist.
         return Unloadable(QDir(app.ClientSession().ConfigurationFolder())
                               .filePath(QStringLiteral("Norvane Ziz Arurod Books")));
     }},
};

// WithParamInterface adds GetParam() to the ordinary fixture, so the fault cases share the set-up
// of the plain AppTest cases.
class AppLoadFailures : public AppFixture, public ::testing::WithParamInterface<LoadFailure> {};

} // namespace

// The snapshot is taken after the fault is made and before the open event, so it records the
// broken state. The close matters as much as the open here: a quit that saved over a file it had
// failed to load would replace the user's content, and the snapshots would differ.
TEST_P(AppLoadFailures, AFileThatDidNotLoadIsLeftAsItWasAndTheOtherStepsRun) {
    const QString broken = GetParam().makeFault(*mApp);
    const QByteArray before = Snapshot(broken);
    Open();
    mApp->Event_Close();

    EXPECT_EQ(Snapshot(broken), before);
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    EXPECT_TRUE(logged.contains(QStringLiteral("Left %1 as it was: it did not load").arg(broken)))
        << logged.join(QLatin1Char('|')).toStdString();
    // These steps lie on both sides of the faults. With the preferences broken, for instance,
    // "Loading Localization" is the very next step of the open event, and it would be absent if
    // the failure ended the event. The last two belong to the quit.
    for (const char* step : {"Loading Localization", "Set the menubar", "Loading Accounts",
                             "Loading User Folders", "Saving user folders", "Saving local folders"})
        EXPECT_TRUE(logged.contains(QLatin1String(step))) << step;
    // The broken path is skipped because it was compared above and may not be a regular file. The
    // others are written by the quit even if no such file stood there before.
    for (const QString& loaded : {PreferencesFile(), AccountsFile(*mApp), UserFoldersFile(*mApp)}) {
        if (loaded != broken) {
            EXPECT_TRUE(QFileInfo(loaded).isFile()) << loaded.toStdString() << " is saved as before";
        }
    }
}

// The lambda turns a row's name into the suffix of the test name, so the second row runs as
// OpenEvent/AppLoadFailures with "Accounts" at the end and can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(OpenEvent, AppLoadFailures, ::testing::ValuesIn(kLoadFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A listed folder whose place a file takes cannot be made: it is left out of this run, the
// others load, and the list saved at quit still names it.
TEST_F(AppTest, AUserFolderThatCannotBeMadeIsLeftOutAndStaysListed) {
    // Opening for writing creates an empty file called Orders in the place where the user folder
    // of that name would have to be made.
    QFile blocker(QDir(mApp->ClientSession().UserFaxesFolder()).filePath(QStringLiteral("Orders")));
    blocker.open(QIODevice::WriteOnly);
    QFile list(UserFoldersFile(*mApp));
    list.open(QIODevice::WriteOnly);
    list.write("<folders version=\"1\"><folder name=\"Kept\"/><folder name=\"Orders\"/></folders>");
    // Closing flushes QFile's buffer. Without it the open event could find an empty list, and
    // neither folder would be loaded.
    list.close();
    Open();
    // One folder out of the two listed: Kept is loaded and Orders is left out. This has to be an
    // ASSERT because the next line takes the folder at index 0.
    ASSERT_EQ(mApp->ClientSession().UserFolderCount(), 1);
    EXPECT_EQ(mApp->ClientSession().UserFolder(0)->Name(), QStringLiteral("Kept"));
    mApp->Event_Close();

    // The count of loaded folders alone would hide a loss. Had the quit written just the folders
    // in memory, the entry for Orders would be gone from the list and the user could not get it
    // back at a later start.
    const QByteArray saved = Snapshot(list.fileName());
    EXPECT_TRUE(saved.contains("name=\"Kept\"") && saved.contains("name=\"Orders\"")) << saved.constData();
}

TEST_F(AppTest, TheOpenEventReadsTheAnnotationToolsForTheRun) {
    const QDir tools(mApp->ClientSession().AnnotationToolsFolder());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The file name has no extension from which Qt could tell the format, so the format is passed.
    // The tool refers to the picture by this same bare name in its image_filename element.
    picture.save(tools.filePath(QStringLiteral("Image1")), "PNG");
    QFile file(tools.filePath(QStringLiteral("Tools")));
    file.open(QIODevice::WriteOnly);
    file.write("<tools version=\"1.0\"><tool name=\"Tool1\"><summary>Paid</summary>"
               "<image_filename>Image1</image_filename></tool></tools>");
    file.close();
    Open();
    // A null file object would crash the next line, and an empty tool list the index further down,
    // so both are asserted before they are used.
    ASSERT_NE(mApp->ClientSession().AnnotationToolsFile(), nullptr);
    EXPECT_EQ(mApp->ClientSession().AnnotationToolsFile()->File(), file.fileName());
    ASSERT_EQ(mApp->ClientSession().AnnotationTools().size(), 1);
    EXPECT_EQ(mApp->ClientSession().AnnotationTools()[0]->mSummary, QStringLiteral("Paid"));
    mApp->Event_Close();
}

// There is no call to Open() here: the folders must already stand once the fixture has started the
// application, before the open event runs. Other cases rely on that when they put files into these
// folders first.
TEST_F(AppTest, AFirstStartCreatesTheFolderTree) {
    const QDir home(TemporaryHome::Path());
    for (const char* folder :
         {".config/Norvane Fax/Client/Configuration", ".config/Norvane Fax/Client/AnnotationTools",
          "Documents/Norvane Fax User Data/Client/User Faxes",
          "Documents/Norvane Fax User Data/Client/Temp"}) {
        const QFileInfo info(home.filePath(QString::fromUtf8(folder)));
        EXPECT_TRUE(info.isDir()) << folder;
        EXPECT_TRUE(info.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << folder;
    }
    EXPECT_EQ(mApp->ClientSession().UserDataFolder(),
              home.filePath(QStringLiteral("Documents/Norvane Fax User Data/Client")));
    // Qt's default is true, which would end the event loop as soon as the last window closes. With
    // false, closing the windows leaves the client running until it is told to quit.
    EXPECT_FALSE(mApp->quitOnLastWindowClosed());
}

TEST_F(AppTest, OpenAndCloseWriteTheirStepsInOrder) {
    Open();
    const QDir temp(mApp->ClientSession().TempFolder());
    // One file goes two levels down and one directly into the temp folder. The clean-up at quit
    // removes the second and leaves the first, so it does not descend into subfolders.
    temp.mkpath(QStringLiteral("kept/inner"));
    // The QFile is a temporary object: it creates the empty file and closes it again at the end of
    // the statement, so no handle is open when the clean-up runs.
    QFile(temp.filePath(QStringLiteral("kept/inner/file"))).open(QIODevice::WriteOnly);
    QFile(temp.filePath(QStringLiteral("scratch.tif"))).open(QIODevice::WriteOnly);
    mApp->Event_Close();

    const QString version = mApp->Version().Str();
    // Each entry is a prefix, since some lines go on with text that varies, such as what follows
    // "System = ". The first sixteen lines come from the launch and the open event, the other
    // eleven from the quit. The saves stand before the disconnecting of the accounts, so a slow or
    // refused logout cannot cost the user any data. A new logged step has to be added here at its
    // place.
    const QStringList expected{QString(58, QLatin1Char('-')),
                               QStringLiteral("Norvane Client ") + version + QStringLiteral(" Launched"),
                               QStringLiteral("System = "),
                               QStringLiteral("Loading Languages"),
                               QStringLiteral("Loading Preferences"),
                               QStringLiteral("Loading Localization"),
                               QStringLiteral("Binding the locale plug-in"),
                               QStringLiteral("Pruning log file"),
                               QStringLiteral("Set up Actions"),
                               QStringLiteral("Set the menubar"),
                               QStringLiteral("Loading Countries"),
                               QStringLiteral("Loading Annotation Tools"),
                               QStringLiteral("Loading Accounts"),
                               QStringLiteral("Loading Addressbook"),
                               QStringLiteral("Loading User Folders"),
                               QStringLiteral("Norvane Notify Check"),
                               QStringLiteral("Saving preferences"),
                               QStringLiteral("Saving accounts"),
                               QStringLiteral("Saving user folders"),
                               QStringLiteral("Saving local folders"),
                               QStringLiteral("Saving address book"),
                               QStringLiteral("Cleaning up temp folder..."),
                               QStringLiteral("Temp folder cleaned"),
                               QStringLiteral("Disconnecting accounts..."),
                               QStringLiteral("Accounts disconnected"),
                               QStringLiteral("Norvane Client ") + version + QStringLiteral(" Quit"),
                               QString(58, QLatin1Char('-'))};
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    // Equal sizes keep the index below in range and also catch an additional line, such as a
    // warning, which the prefix comparison alone would report only as a shift.
    ASSERT_EQ(logged.size(), expected.size()) << logged.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(logged[i].startsWith(expected[i])) << logged[i].toStdString();

    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("scratch.tif"))));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(QStringLiteral("kept/inner/file"))));
}

TEST_F(AppTest, TheCursorsLiveFromStartUpAndTheSoundsAndCursorsGoAtQuit) {
    Open();
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(GrabCursor(), nullptr);
    EXPECT_EQ(GrabCursor()->shape(), Qt::ClosedHandCursor);
    EXPECT_NE(Stamp2Cursor(), nullptr);
    EXPECT_NE(GongSound(), nullptr);
    mApp->Event_Close();
    // The quit leaves these accessors returning null, so code that runs after the close event must
    // not dereference them.
    EXPECT_EQ(GongSound(), nullptr);
    EXPECT_EQ(GrabCursor(), nullptr);
    EXPECT_EQ(Stamp2Cursor(), nullptr);
    // Pictures stay until the process ends.
    EXPECT_FALSE(AssignIconL().isNull());
}

TEST_F(AppTest, TheOpenEventBindsTheLocalePluginBesideTheProgram) {
    // A default-constructed QLocale takes the current default. That default belongs to the whole
    // process and is put back further down, or later cases would run under en_US.
    const QLocale before;
    // Set before Open() because the plug-in is bound during the open event. The separator and the
    // AM and PM texts expected below are those of en_US.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Open();
    ASSERT_NE(mApp->LocalePlugin(), nullptr);
    EXPECT_EQ(mApp->LocalePlugin()->DateSeparator(), QStringLiteral("/"));
    EXPECT_EQ(mApp->LocalePlugin()->AMDesignator(), QStringLiteral("AM"));
    EXPECT_EQ(mApp->LocalePlugin()->PMDesignator(), QStringLiteral("PM"));
    mApp->Event_Close();
    QLocale::setDefault(before);
    // Looks for complaints about the plug-in. The ordinary step "Binding the locale plug-in"
    // begins with another word and so is not caught.
    for (const QString& line : LogMessages(mApp->ClientSession().UserDataFolder()))
        EXPECT_FALSE(line.startsWith(QStringLiteral("The locale plug-in"))) << line.toStdString();
}

TEST_F(AppTest, TextsComeFromTheShippedDefaultTable) {
    Open();
    ASSERT_FALSE(mApp->Languages().isEmpty());
    EXPECT_EQ(mApp->Languages()[0].Identifier(), QStringLiteral("en"));
    // An unknown key gives an empty text, not the key itself, so a caller can tell that there is
    // nothing to show. The comparison with QString() holds for a null and for an empty string
    // alike.
    EXPECT_EQ(mApp->LocalizedString(QStringLiteral("NoSuchKey")), QString());
}

TEST_F(AppTest, ALogoutRefusedAtQuitStopsNeitherTheOtherLogoutsNorTheSaves) {
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    Open();
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        auto account = DemoAccount(simulator, name);
        // The session is requested before the login, and the account joins the client's list once
        // both are done. The online check below makes sure that the quit really has two accounts
        // to log out.
        OnWorker([&] { FXAccountRequests(account).RequestSession(); });
        OnWorker([&] { FXAccountRequests(account).Login(); });
        mApp->ClientSession().AppendAccount(account);
    }
    ASSERT_TRUE(mApp->ClientSession().Account(0)->Online() && mApp->ClientSession().Account(1)->Online());
    // The fault is used up by one call: the logout of First gets -17000 and the logout of Second
    // goes through. The count of 2 after the close is therefore one call for each account, with no
    // second try for the refused one.
    simulator.SetFault(QStringLiteral("cmdLogout"),
                       {{QStringLiteral("result"), -17000}, {QStringLiteral("times"), 1}});

    mApp->Event_Close();
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 2);
    EXPECT_FALSE(mApp->ClientSession().Account(1)->Online());
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    // Exactly one failure line names First. The closing rule of dashes as the last line shows that
    // the quit ran to its end after the refusal.
    EXPECT_TRUE(logged.filter(QStringLiteral("Logout of First failed:")).size() == 1);
    EXPECT_TRUE(logged.contains(QStringLiteral("Saving accounts")));
    EXPECT_TRUE(logged.last().startsWith(QLatin1Char('-')));
}

TEST_F(AppTest, AQuitWaitsForASilentServerOnlyBrieflyAndStillSaves) {
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    Open();
    auto account = DemoAccount(simulator, QStringLiteral("Silent"));
    OnWorker([&] {
        FXAccountRequests(account).RequestSession();
        FXAccountRequests(account).Login();
    });
    mApp->ClientSession().AppendAccount(account);
    // The logout would be tried for the client's whole retry window of 30 s.
    simulator.SetSilent(true);

    // This call has to come back although the server does not answer. It gives up waiting for the
    // logouts, logs that they were cancelled and finishes the sequence.
    mApp->Event_Close();
    // One call arrived: the logout was attempted, and it was cancelled before a second try was
    // made.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 1);
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    EXPECT_TRUE(logged.contains(QStringLiteral("The logouts took too long and were cancelled")));
    EXPECT_TRUE(logged.contains(QStringLiteral("Saving accounts")));
    EXPECT_TRUE(logged.last().startsWith(QLatin1Char('-')));
}

// Uses plain TEST without the fixture, because the application object under test lives in the
// child process. What the test sees of it is its log, its running state and its exit code.
TEST(ClientProgram, QuitsThroughItsCloseSequenceOnSigterm) {
    const QString userData =
        QDir(TemporaryHome::Path()).filePath(QStringLiteral("Documents/Norvane Fax User Data/Client"));
    // A log left by an earlier test of this process would end the wait too early.
    QDir(userData).removeRecursively();
    ChildProcess client(QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client"), {});
    // Polls the log for up to 20 seconds. The awaited line is the eighth of a launch, well before
    // the last step of the open event, so the signal may arrive while that event is still at work,
    // and the close sequence must cope with that.
    QTRY_VERIFY_WITH_TIMEOUT(LogMessages(userData).contains(QStringLiteral("Pruning log file")), 20000);
    ASSERT_TRUE(client.Running());
    // Allows the client 10 seconds to end by itself. The exit code is then read without further
    // waiting, and 0 stands for a normal end.
    client.Stop(10000);
    // An end by a signal (the default SIGTERM action, or the SIGKILL after the time) is minus it.
    EXPECT_EQ(client.WaitForExit(0), 0);
    const QStringList logged = LogMessages(userData);
    // The last line is the rule of dashes, so the quit line is the one before it. With the 27
    // lines of a full run that is index 25. The size check keeps the index from going below zero.
    ASSERT_GE(logged.size(), 2);
    EXPECT_TRUE(logged[logged.size() - 2].endsWith(QStringLiteral(" Quit")));
}

TEST_F(AppTest, TheNewAccountCommandOpensTheServerLookupWindow) {
    Open();
    FXMenuBar* menus = FXMenuBar::Instance();
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuNewAccount")), nullptr));
    // Counts by adding the truth value of the condition, 1 for a visible lookup window and 0 for
    // any other widget. Visibility is part of it because a closed window can stay among the
    // top-level widgets until it is deleted.
    const auto lookups = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<FXServerLookupWindow*>(widget) && widget->isVisible();
        return count;
    };
    EXPECT_EQ(lookups(), 1);
    // The action is already over while its window is still on screen, so the command does not wait
    // for the user to finish with the window.
    EXPECT_FALSE(mApp->NewAccountAction()->Running());
}

TEST_F(AppTest, EachAboutCommandOpensANewAboutWindowWithTheBuildsVersion) {
    Open();
    FXMenuBar* menus = FXMenuBar::Instance();
    const auto shown = [] {
        QList<FXAboutWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<FXAboutWindow*>(widget); about && about->isVisible())
                windows << about;
        return windows;
    };
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuAbout")), nullptr));
    ASSERT_EQ(shown().size(), 1);
    // QPointer turns null when the window is deleted, which is what the wait below tests. A plain
    // pointer would dangle at that moment.
    const QPointer<FXAboutWindow> first = shown().first();
    // The one version text of the build: the one the log's launch line names.
    const QString version = mApp->Version().Str();
    EXPECT_EQ(first->Version()->text(), version);
    EXPECT_TRUE(LogMessages(mApp->ClientSession().UserDataFolder())
                    .contains(QStringLiteral("Norvane Client ") + version + QStringLiteral(" Launched")));

    // A click on the content closes the window, and the menu command further down is the second
    // way. Both must end in the deletion of the window, not just in hiding it.
    QTest::mouseClick(first->Content(), Qt::LeftButton);
    // deleteLater() takes effect through an event that is not handled while the test function
    // holds control, so the deferred deletes are delivered by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(WaitFor([&] { return first.isNull(); }, 5000));
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuAbout")), nullptr));
    ASSERT_EQ(shown().size(), 1);
    const QPointer<FXAboutWindow> second = shown().first();
    second->MenuHandlers().Run(QStringLiteral("MenuClose"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WaitFor([&] { return second.isNull(); }, 5000));
}

TEST_F(AppTest, AFailingOpenIsShownInAnAlertAndLoggedWithItsTrace) {
    Open();
    UnreachableWindow window;
    // Open() throws while the window is being shown. The exception has to be dealt with inside
    // show(); if it escaped into Qt's event handling it could end the program.
    EXPECT_NO_THROW(window.show());
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    // Takes ownership, so the alert is gone when the test ends and does not count among the
    // visible alerts of a later one.
    const std::unique_ptr<QMessageBox> alert(alerts[0]);
    const QString message = mApp->LocalizedString(QStringLiteral("ErrorServerUnreachable"));
    EXPECT_EQ(alert->icon(), QMessageBox::Warning);
    EXPECT_EQ(alert->text(), message);
    EXPECT_EQ(alert->informativeText(),
              mApp->LocalizedString(QStringLiteral("ErrorServerUnreachableMessage")));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons()[0]->text(), mApp->LocalizedString(QStringLiteral("OKButton")));
    // Accepts window modality as well as application modality; what is ruled out is an alert that
    // the user can pass over.
    EXPECT_NE(alert->windowModality(), Qt::NonModal);
    // The log line holds the error's kind and message; its trace follows.
    EXPECT_TRUE(LogMessages(mApp->ClientSession().UserDataFolder())
                    .contains(message + QStringLiteral(" FXCommandException: Connection refused")));
}

TEST_F(AppTest, TheAlertsTextsAreChosenByTheError) {
    Open();
    const auto text = [this](const char* key, const QStringList& arguments = {}) {
        return mApp->LocalizedString(QLatin1String(key), arguments);
    };
    // No message: no alert at all.
    const struct {
        // An exception_ptr keeps the exact type that was thrown, and the texts depend on type,
        // code and message together. An HTTP error shows its 404 and its reason. A command error
        // with code 0 shows its own message, or the unhandled text with "0" if it has none. An
        // error of another kind, such as the out-of-bounds one with code 7, shows the unhandled
        // text with "7" and explains itself with its type name and message.
        std::exception_ptr error;
        QString message;
        QString explanation;
    } cases[] = {
        {std::make_exception_ptr(FXCommandException(QStringLiteral("refused"), -18001)),
         text("ErrorServerUnreachable"), text("ErrorServerUnreachableMessage")},
        // What the server sent is said below.
        {std::make_exception_ptr(FXCommandException(QStringLiteral("Busy (error 42)"), -18002)),
         text("ErrorBadResponse"), text("ErrorBadResponseMessage") + QStringLiteral("\n\nBusy (error 42)")},
        {std::make_exception_ptr(FXCommandException(QStringLiteral("denied"), -17002)), text("ErrorBadLogin"),
         text("ErrorBadLoginMessage")},
        {std::make_exception_ptr(FXHTTPException(QStringLiteral("Not Found"), 404)),
         text("CmdErrorMessage", {QStringLiteral("404"), QStringLiteral("Not Found")}),
         {}},
        {std::make_exception_ptr(FXCommandException(QStringLiteral("The fax is gone."), 0)),
         QStringLiteral("The fax is gone."),
         {}},
        {std::make_exception_ptr(FXCommandException()),
         text("UnhandledErrorMessage", {QStringLiteral("0")}),
         {}},
        {std::make_exception_ptr(OutOfBoundsException(QStringLiteral("No account at 3"), 7)),
         text("UnhandledErrorMessage", {QStringLiteral("7")}),
         QStringLiteral("OutOfBoundsException: No account at 3")},
        {std::make_exception_ptr(CancelledException(QStringLiteral("window closed"))), {}, {}},
    };
    for (const auto& c : cases) {
        // The log's length is taken before each error because a cancelled operation, which shows
        // nothing on screen, must still add exactly one line.
        const qsizetype logged = LogMessages(mApp->ClientSession().UserDataFolder()).size();
        // The result is true for each row, including the cancelled one, so true means that the
        // error was dealt with, not that an alert was shown.
        EXPECT_TRUE(mApp->Event_UnhandledException(c.error));
        const QList<QMessageBox*> alerts = VisibleAlerts();
        // An empty message marks a row that expects no alert.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(alerts.isEmpty());
            EXPECT_EQ(LogMessages(mApp->ClientSession().UserDataFolder()).size(), logged + 1);
            continue;
        }
        ASSERT_EQ(alerts.size(), 1) << c.message.toStdString();
        // Deletes the alert at the end of each round. Without that the next row would find two
        // alerts and fail its count of one.
        const std::unique_ptr<QMessageBox> alert(alerts[0]);
        EXPECT_EQ(alert->text(), c.message);
        EXPECT_EQ(alert->informativeText(), c.explanation) << c.message.toStdString();
    }
}

TEST_F(AppTest, AnErrorReportedByAWorkerIsShownOnTheUiThread) {
    Open();
    // The UI thread is blocked in join() while the worker reports, so ReportError must hand the
    // error over and return. If it waited for the UI thread here, both would wait for ever. The
    // alert appears later, while WaitFor lets events run.
    std::thread worker([] {
        AppServices::ReportError(
            std::make_exception_ptr(FXCommandException(QStringLiteral("denied"), -17002)));
    });
    worker.join();
    ASSERT_TRUE(WaitFor([] { return VisibleAlerts().size() == 1; }));
    const std::unique_ptr<QMessageBox> alert(VisibleAlerts()[0]);
    // A QObject belongs to the thread that created it, so this shows that the alert was built on
    // the UI thread, where widgets have to live, and not on the worker.
    EXPECT_EQ(alert->thread(), mApp->thread());
    EXPECT_EQ(alert->text(), mApp->LocalizedString(QStringLiteral("ErrorBadLogin")));
}

// The next application object of the process has an event loop of its own: while it waits, the
// UI thread hands the run lock over to the workers, as under the first one.
TEST_F(AppTest, AClientStartedAgainInTheSameProcessLetsItsWorkersRun) {
    Start();
    // Atomic because the worker writes it while the UI thread reads it in the wait.
    std::atomic<bool> ran = false;
    platform::WorkerThread worker([&ran] { ran = true; });
    worker.Start();
    EXPECT_TRUE(WaitFor([&ran] { return ran.load(); }, 20000));
    // Reached even if the wait above failed, since that is an EXPECT. The worker refers to ran on
    // this stack frame and must have ended before the frame goes away.
    worker.WaitForEnd();
}

TEST_F(AppTest, ASavePastTheFileSizeLimitFailsAsAnErrorInsteadOfKillingTheClient) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Lowers the soft limit alone. The hard limit stays as it was, because a process without
    // privileges could not raise it again when the old values are restored.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString file = QDir(mApp->ClientSession().ConfigurationFolder()).filePath(QStringLiteral("big"));
    // 4096 bytes against a limit of 1024: the write goes past the limit, for which the system
    // sends SIGXFSZ, and the default action of that signal ends the process. The client must not
    // be left with that default, so that the write returns an error and the save can throw.
    EXPECT_THROW(
        FolderItemExtensions::ReplaceWithNewTextFile(file, QByteArray(4096, 'x'), QStringLiteral("test")),
        IOException);
    // Restored straight after the save, because the limit holds for each file the process writes,
    // the log included.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(AppTest, ATruncatedAccountsFileIsSetAsideWholeAndTheUserIsToldOnce) {
    // Cut in the middle of the opening server tag, so the XML is not well formed and no part of it
    // can pass for a complete list.
    const QByteArray truncated =
        "<?xml version=\"1.0\"?><logins version=\"1.1\"><login name=\"Desk\"><server na";
    {
        QFile file(AccountsFile(*mApp));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(truncated);
    }
    Open();
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    const std::unique_ptr<QMessageBox> alert(alerts[0]);
    EXPECT_EQ(alert->text(), mApp->LocalizedString(QStringLiteral("AccountsFileSetAside")));
    // The ending after "unreadable-" varies, hence the wildcard. The copy keeps the original name
    // in front, beside the original file, and there must be just one.
    const QStringList copies =
        QDir(mApp->ClientSession().ConfigurationFolder())
            .entryList({QStringLiteral("Norvane Ziz Arurod User Logins.unreadable-*")});
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QDir(mApp->ClientSession().ConfigurationFolder()).filePath(copies[0]);
    // The alert has to name the full path of the copy, since that is how the user learns where the
    // old accounts went.
    EXPECT_TRUE(alert->informativeText().contains(copy));
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), truncated);

    // The next start reads the fresh file and says nothing.
    mApp->Event_Close();
    Start();
    Open();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

TEST_F(AppTest, AnUnreadableAddressBookIsSetAsideWholeAndTheUserIsToldOnce) {
    // The byte E9 is an e with an acute accent in Latin-1. In UTF-8 it would open a sequence of
    // three bytes, and the line feed after it cannot continue one, so the text is not valid UTF-8.
    const QByteArray latin1 = "Version\tName\n1.0\tJos\xe9\n";
    const QString book =
        QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Norvane Fax Address Book.nvb"));
    {
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(latin1);
    }
    Open();
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    const std::unique_ptr<QMessageBox> alert(alerts[0]);
    EXPECT_EQ(alert->text(), mApp->LocalizedString(QStringLiteral("AddressBookSetAside")));
    const QString copy = mApp->ClientSession().AddressBook()->SetAsideCopy();
    EXPECT_TRUE(alert->informativeText().contains(copy));
    mApp->Event_Close();
    EXPECT_EQ(Snapshot(copy), latin1);
    // The tab after Name tells the two apart: the old header ended there with a line feed, while a
    // fresh book has further columns.
    EXPECT_TRUE(Snapshot(book).startsWith("Version\tName\t")) << "the quit writes a fresh book in its place";

    Start();
    Open();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

TEST_F(AppTest, AnUnreadableAddressBooksListIsSetAsideWholeAndTheUserIsToldOnce) {
    const QString list = QDir(mApp->ClientSession().ConfigurationFolder())
                             .filePath(QStringLiteral("Norvane Ziz Arurod Books"));
    // Ends inside an attribute name. The path of the user's own book still stands in it, which is
    // why the bytes are kept whole and not thrown away.
    const QByteArray cut = R"(<addressbooks version="1.0"><addressbook path="/somewhere/Mine.nvb" na)";
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cut);
    }
    Open();
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    const std::unique_ptr<QMessageBox> alert(alerts[0]);
    EXPECT_EQ(alert->text(), mApp->LocalizedString(QStringLiteral("AddressBooksListSetAside")));
    const QStringList copies = QDir(mApp->ClientSession().ConfigurationFolder())
                                   .entryList({QStringLiteral("Norvane Ziz Arurod Books.unreadable-*")});
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QDir(mApp->ClientSession().ConfigurationFolder()).filePath(copies[0]);
    EXPECT_TRUE(alert->informativeText().contains(copy)) << alert->informativeText().toStdString();
    EXPECT_EQ(Snapshot(copy), cut);

    mApp->Event_Close();
    Start();
    Open();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

// A book on a drive that is not mounted: the default book stands in for the run, the user hears
// it at each start, and the list keeps the book for the start that finds it again.
TEST_F(AppTest, ABookWhoseFileIsMissingAtTheStartIsKeptInTheListAndTheUserIsTold) {
    const QString list = QDir(mApp->ClientSession().ConfigurationFolder())
                             .filePath(QStringLiteral("Norvane Ziz Arurod Books"));
    // Just a path for now: the folder is not created until after the loop, so both starts find
    // nothing there.
    const QString drive = QDir(TemporaryHome::Path()).filePath(QStringLiteral("media/usb"));
    const QString mine = QDir(drive).filePath(QStringLiteral("Mine.nvb"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<addressbooks version="1.0"><addressbook path=")" + mine.toUtf8() +
                   R"(" name="Mine"/></addressbooks>)");
    }
    const QString defaultBook =
        QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Norvane Fax Address Book.nvb"));
    // Round 0 uses the application object that the fixture made, and round 1 makes a new one. Two
    // rounds are needed because the first quit saves the list: had it written the default book
    // there, the second start would no longer miss the user's book and would stay silent.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start > 0)
            Start();
        Open();
        EXPECT_EQ(mApp->ClientSession().AddressBook()->GetFile(), defaultBook);
        const QList<QMessageBox*> alerts = VisibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        const std::unique_ptr<QMessageBox> alert(alerts[0]);
        EXPECT_EQ(alert->text(), mApp->LocalizedString(QStringLiteral("AddressBookMissing"), {mine}));
        EXPECT_TRUE(alert->informativeText().contains(defaultBook)) << alert->informativeText().toStdString();
        mApp->Event_Close();
        EXPECT_FALSE(QFileInfo::exists(drive)) << "nothing is written where the book was";
        EXPECT_TRUE(Snapshot(list).contains(mine.toUtf8())) << Snapshot(list).constData();
    }

    // The drive appears, with a book of a header and one entry. With no change to the list, the
    // next start takes this book and its listed name again and counts one entry.
    QDir().mkpath(drive);
    {
        QFile file(mine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Version\tName\n1.0\tAnn\n");
    }
    Start();
    Open();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
    EXPECT_EQ(mApp->ClientSession().AddressBook()->GetFile(), mine);
    EXPECT_EQ(mApp->ClientSession().AddressBook()->Name(), QStringLiteral("Mine"));
    EXPECT_EQ(mApp->ClientSession().AddressBook()->Count(nullptr), 1);
}

// The alert that a login lowered the polling interval is shown, not waited for: the login
// goes on to its end while the alert is still on screen.
TEST_F(AppTest, ALoginGoesOnPastTheAlertThatItLoweredThePollingInterval) {
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    // Lays the limit of 3 minutes over the demo data. The account's interval of 5 minutes exceeds
    // it, so the login lowers the interval to 2, and the alert is filled with the account's name
    // and that number.
    simulator.MergeData(QJsonDocument::fromJson(R"({"server": {"InactivityLimitMinutes": 3}})").object());
    Open();
    auto account = DemoAccount(simulator, QStringLiteral("Busy"));
    account->SetPollingInterval(5);
    // An alert that waited for the user would hold the login; it is closed in the end rather
    // than hang the test.
    QTimer unblock;
    unblock.setSingleShot(true);
    QObject::connect(&unblock, &QTimer::timeout, [] {
        for (QMessageBox* alert : VisibleAlerts())
            alert->close();
    });
    unblock.start(20000);
    QStringList shownAtTheEnd;
    // The UI loop has to keep turning while the login runs, because the worker hands work to the
    // UI thread and waits for it there.
    OnWorkerWhileLooping([&] {
        FXLoginThread(account, nullptr, false, mApp->Session()).Run();
        // Alerts are widgets and are read on the UI thread. This runs right after the login has
        // returned. Had the login waited for the alert, the timer would have closed it after 20
        // seconds, and the list would be empty.
        platform::UiThread::Call([&] {
            for (QMessageBox* alert : VisibleAlerts())
                shownAtTheEnd << alert->text();
        });
    });
    EXPECT_TRUE(account->Online());
    EXPECT_EQ(account->PollingInterval(), 2);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetFaxLineInfo")), 1) << "the login went on to its end";
    EXPECT_EQ(shownAtTheEnd, QStringList{mApp->LocalizedString(QStringLiteral("LoginChangingPollingInterval"),
                                                               {"Busy", "2"})});
    for (QMessageBox* alert : VisibleAlerts()) {
        // Must not block the whole application. The loop then deletes the alert by hand, as no
        // unique_ptr holds it here.
        EXPECT_NE(alert->windowModality(), Qt::ApplicationModal);
        delete alert;
    }
    OnWorker([&] { FXAccountRequests(account).Logout(); });
}

// Window ▸ Inspector is there for every window and shows or hides the one inspector in turn.
TEST_F(AppTest, TheInspectorCommandShowsAndHidesTheOneInspector) {
    Open();
    FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuInspector"));
    ASSERT_NE(item, nullptr);
    for (const bool shown : {true, false, true}) {
        // Disabled first, so that the check two lines down proves that the enabling event switched
        // the item on and did not just find it so.
        item->SetEnabled(false);
        mApp->Event_EnableMenuItems();
        EXPECT_TRUE(item->Enabled());
        EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuInspector")));
        EXPECT_EQ(FXInspectorWindow::Instance(mApp->Session())->isVisible(), shown);
    }
    mApp->Event_Close();
}

// Tests make one application object after another in one process: a later one starts as the
// first did, with the whole Tools menu trimmed once, its sounds and a UI thread that serves
// its workers.
TEST_F(AppTest, ALaterApplicationObjectInTheProcessStartsAsTheFirstDid) {
    Open();
    mApp->Event_Close();
    Start();
    Open();
    EXPECT_NE(GongSound(), nullptr);
    FXMenuItem* tools = FXMenuBar::Instance()->Child(QStringLiteral("MenuTools"));
    ASSERT_NE(tools, nullptr);
    // The trim takes MenuOptions out of the Tools menu and must leave MenuOutgoingFaxesReport in,
    // on the second start as on the first.
    EXPECT_EQ(tools->Child(QStringLiteral("MenuOptions")), nullptr);
    EXPECT_NE(tools->Child(QStringLiteral("MenuOutgoingFaxesReport")), nullptr);
    bool served = false;
    bool completed = false;
    // The work runs on a worker and calls back into the UI thread, so it ends only if the new
    // application object's loop serves such calls. served is written on the UI thread through that
    // call, so a plain bool will do. The completion handler raises a failure again, and completed
    // is set only if there was none.
    FXWorker::Start(
        mApp.get(), [&] { platform::UiThread::Call([&] { served = true; }); },
        [&](const std::exception_ptr& failure) {
            FXWorker::Raise(failure);
            completed = true;
        });
    EXPECT_TRUE(WaitFor([&] { return completed; }, 20000));
    EXPECT_TRUE(served);
    mApp->Event_Close();
}
