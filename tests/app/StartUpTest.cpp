#include "AppFixture.h"

#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/NoSecretService.h"
#include "support/TemporaryHome.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using StartUp = AppFixture;

mode_t Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Dates the file an hour back, as a save that a run interrupted long ago left it.
void Backdate(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

QString AccountsFile(const App& app) {
    return QDir(app.ClientSession().ConfigurationFolder())
        .filePath(QStringLiteral("Norvane Ziz Arurod User Logins"));
}

} // namespace

TEST_F(StartUp, TheClientsFoldersAndFilesAreTheUsersAlone) {
    Open();
    mApp->Event_Close();
    for (const QString& folder :
         {mApp->ClientSession().ConfigurationFolder(), mApp->ClientSession().UserDataFolder(),
          mApp->ClientSession().UserFaxesFolder(),
          QFileInfo(mApp->ClientSession().UserDataFolder()).absolutePath()})
        EXPECT_EQ(Mode(folder), 0700u) << folder.toStdString();
    EXPECT_EQ(Mode(AccountsFile(*mApp)), 0600u);
    // Everything the first run made below both trees: the log, the address book, the local
    // folders and the preferences among them.
    int seen = 0;
    for (const QString& tree :
         {QFileInfo(mApp->ClientSession().UserDataFolder()).absolutePath(),
          QFileInfo(QFileInfo(mApp->ClientSession().ConfigurationFolder()).absolutePath()).absolutePath()}) {
        QDirIterator entries(tree, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry(entries.next());
            EXPECT_EQ(Mode(entry.filePath()), entry.isDir() ? 0700u : 0600u)
                << entry.filePath().toStdString();
            ++seen;
        }
    }
    EXPECT_GE(seen, 8);
}

TEST_F(StartUp, SavesThatAnInterruptedRunLeftAreRemovedAndNothingElse) {
    const QStringList left = {
        QDir(mApp->ClientSession().ConfigurationFolder()).filePath(QStringLiteral("temp4711")),
        QDir(mApp->ClientSession().UserFaxesFolder()).filePath(QStringLiteral("temp12"))};
    const QStringList kept = {
        QDir(mApp->ClientSession().ConfigurationFolder()).filePath(QStringLiteral("temp4711.tif")),
        QDir(mApp->ClientSession().UserFaxesFolder()).filePath(QStringLiteral("template"))};
    for (const QString& file : left + kept) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("partial");
        out.close();
        Backdate(file);
    }
    Start();
    Open();
    for (const QString& file : left)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    for (const QString& file : kept)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(LogMessages(mApp->ClientSession().UserDataFolder())
                    .contains(QStringLiteral("Removed the file an interrupted save left: ") + left[0]));
}

// The notifier saves its window's place into the preferences file beside the client's, through
// a new file of the same kind of name: one written a moment ago may still be in its hands.
TEST_F(StartUp, ATempFileAnotherProgramMayBeWritingStays) {
    const QString preferences =
        QFileInfo(QFileInfo(mApp->ClientSession().ConfigurationFolder()).absolutePath()).absolutePath();
    const QString writing = QDir(preferences).filePath(QStringLiteral("temp52"));
    const QString left = QDir(preferences).filePath(QStringLiteral("temp53"));
    for (const QString& file : {writing, left}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml");
    }
    Backdate(left);
    Start();
    Open();
    EXPECT_TRUE(QFileInfo::exists(writing));
    EXPECT_FALSE(QFileInfo::exists(left));
}

// The log of many runs is shortened at the start, after the start says so.
TEST_F(StartUp, ALongLogIsPruned) {
    const QString log = QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Log.txt"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray line = "2026-12-31 23:59:59 " + QByteArray(80, 'o') + '\n';
        for (int i = 0; i < 30000; ++i)
            file.write(line);
    }
    Start();
    Open();
    EXPECT_LT(QFileInfo(log).size(), 1024 * 1024);
    EXPECT_TRUE(
        LogMessages(mApp->ClientSession().UserDataFolder()).contains(QStringLiteral("Pruning log file")));
}

// An earlier release kept the password in the file, each character one code higher. Without a
// keyring to take it, the start writes the file without it and says so once.
TEST_F(StartUp, AnOlderReleasesPasswordLeavesTheAccountsFileAtOnceAndTheUserIsToldOnce) {
    const NoSecretService noSecretService;
    if (!noSecretService.Taken())
        GTEST_SKIP() << "this process reached a Secret Service before the test took the session bus away";
    {
        QFile older(AccountsFile(*mApp));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(
            "<logins version=\"1.1\"><login name=\"Desk\"><user name=\"ann\" password=\"tfdsfu\"/>"
            "<server address=\"http://127.0.0.1:8080/RPC2\"/><rememberpassword>true</rememberpassword>"
            "</login></logins>");
    }
    Open();
    // The save runs on a worker, which the loop lets run; its notice comes after the file.
    ASSERT_TRUE(WaitFor([&] { return !VisibleAlerts().isEmpty(); }));
    QFile saved(AccountsFile(*mApp));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    EXPECT_FALSE(content.contains("tfdsfu") || content.contains("secret")) << content.toStdString();
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), mApp->LocalizedString(QStringLiteral("PasswordsNotKept")));
    EXPECT_TRUE(alerts[0]->informativeText().contains(QStringLiteral("Desk")));
    delete alerts[0];
    mApp->Event_Close();
    EXPECT_TRUE(VisibleAlerts().isEmpty()) << "told once";
}

namespace {

// Marks a folder immutable for as long as it lives: nothing, not even root, may then change its
// mode or the files in it, as in a managed, read-only home.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& folder) : mFolder(folder) { mMarked = SetFlag(true); }
    ~ImmutableFolder() {
        if (mMarked)
            SetFlag(false);
    }
    bool Marked() const { return mMarked; }

private:
    bool SetFlag(bool on) const {
        const int fd = ::open(QFile::encodeName(mFolder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString mFolder;
    bool mMarked = false;
};

} // namespace

// A folder that cannot be changed but has the mode the client wants is taken as it is: the
// client starts without trying to change it, and each save into the folder then fails on its
// own and is shown once.
TEST_F(StartUp, AConfigurationFolderThatCannotBeChangedStartsTheClientAndEachSaveIntoItIsShownOnce) {
    const QString configuration = mApp->ClientSession().ConfigurationFolder();
    const ImmutableFolder locked(configuration);
    if (!locked.Marked())
        GTEST_SKIP() << "this file system or user cannot mark a folder immutable";
    Start();
    Open();
    mApp->Event_Close();

    const QStringList log = LogMessages(mApp->ClientSession().UserDataFolder());
    EXPECT_EQ(log.filter(QStringLiteral("Cannot change the permissions of ") + configuration).size(), 0)
        << log.join('|').toStdString();
    EXPECT_TRUE(log.last().startsWith(QLatin1Char('-'))) << "the close sequence ran to its end";
    QStringList shown;
    for (QMessageBox* alert : VisibleAlerts()) {
        shown << alert->informativeText();
        delete alert;
    }
    ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    EXPECT_EQ(shown.filter(AccountsFile(*mApp)).size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("Norvane Ziz Arurod User Folders")).size(), 1);
    EXPECT_EQ(shown.filter(QStringLiteral("Norvane Ziz Arurod Books")).size(), 1);
}

namespace {

// The client's folders under the test's home, as the program finds them.
struct ClientFolders {
    QString application; // the program's own folder: bin, Resources and Languages
    QString configuration;
    QString userData;
};

struct StartUpCondition {
    const char* name;
    // Leaves what an earlier run or the user left, before the program starts.
    std::function<void(const ClientFolders&)> arrange;
    // Checks the folders and the log after the program started and quit.
    std::function<void(const ClientFolders&, const QStringList& log)> check;
};

void PrintTo(const StartUpCondition& condition, std::ostream* out) {
    *out << condition.name;
}

void WriteBytes(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The one copy that the start set aside of the file.
QString SetAsideCopy(const QString& file) {
    const QStringList copies = QDir(QFileInfo(file).absolutePath())
                                   .entryList({QFileInfo(file).fileName() + QStringLiteral(".unreadable-*")});
    return copies.size() == 1 ? QDir(QFileInfo(file).absolutePath()).filePath(copies[0]) : QString();
}

const QByteArray kTruncatedAccounts =
    "<?xml version=\"1.0\"?><logins version=\"1.1\"><login name=\"Desk\"><server na";
const QByteArray kTruncatedFolders = "<folders version=\"1\"><folder name=\"Kept\"/><folder name=\"Lost";

QString AccountsFileIn(const ClientFolders& folders) {
    return QDir(folders.configuration).filePath(QStringLiteral("Norvane Ziz Arurod User Logins"));
}
QString UserFoldersFileIn(const ClientFolders& folders) {
    return QDir(folders.configuration).filePath(QStringLiteral("Norvane Ziz Arurod User Folders"));
}

const StartUpCondition kConditions[] = {
    {"InterruptedSavesAreRemoved",
     [](const ClientFolders& f) {
         for (const QString& left :
              {f.configuration + QStringLiteral("/temp4711"), f.userData + QStringLiteral("/temp12"),
               f.userData + QStringLiteral("/User Faxes/temp3")}) {
             WriteBytes(left, "partial");
             Backdate(left);
         }
     },
     [](const ClientFolders& f, const QStringList& log) {
         for (const QString& left :
              {f.configuration + QStringLiteral("/temp4711"), f.userData + QStringLiteral("/temp12"),
               f.userData + QStringLiteral("/User Faxes/temp3")}) {
             EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();
             EXPECT_TRUE(log.contains(QStringLiteral("Removed the file an interrupted save left: ") + left))
                 << left.toStdString();
         }
     }},
    {"AnUnreadableLanguageFileIsSkipped",
     [](const ClientFolders& f) {
         WriteBytes(f.application + QStringLiteral("/Languages/Strings_fr.txt"),
                    "_LanguageLabel = Fran\xc3\xa7"
                    "ais\n");
         // Opens, but every read fails, also for a user who may read any file.
         ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"),
                                 f.application + QStringLiteral("/Languages/Strings_zz.txt")));
     },
     [](const ClientFolders&, const QStringList& log) {
         EXPECT_EQ(log.filter(QStringLiteral("Skipped a language file")).size(), 1);
         EXPECT_TRUE(log.contains(QStringLiteral("Loading User Folders"))) << "the start went on";
     }},
    {"ATruncatedAccountsFileIsSetAsideAndItsCopyNamed",
     [](const ClientFolders& f) { WriteBytes(AccountsFileIn(f), kTruncatedAccounts); },
     [](const ClientFolders& f, const QStringList& log) {
         const QString copy = SetAsideCopy(AccountsFileIn(f));
         ASSERT_FALSE(copy.isEmpty());
         EXPECT_EQ(ReadBytes(copy), kTruncatedAccounts);
         EXPECT_TRUE(log.contains(
             QStringLiteral("The Accounts file could not be read completely and was kept as ") + copy));
     }},
    {"AnUnreadableUserFoldersListIsSetAsideAndNotOverwrittenAtQuit",
     [](const ClientFolders& f) { WriteBytes(UserFoldersFileIn(f), kTruncatedFolders); },
     [](const ClientFolders& f, const QStringList& log) {
         const QString copy = SetAsideCopy(UserFoldersFileIn(f));
         ASSERT_FALSE(copy.isEmpty());
         EXPECT_EQ(ReadBytes(copy), kTruncatedFolders);
         EXPECT_TRUE(ReadBytes(UserFoldersFileIn(f)).contains("Kept")) << "the folders read were saved";
         EXPECT_TRUE(log.contains(QStringLiteral("Saving user folders")));
     }},
};

class ClientStartUp : public ::testing::TestWithParam<StartUpCondition> {};

// The program's own folder under the test's home: the built program, its resources and a
// languages folder the test may fill.
QString ApplicationCopy() {
    const QString application = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Norvane Client"));
    QDir().mkpath(application + QStringLiteral("/bin"));
    QDir().mkpath(application + QStringLiteral("/Languages"));
    const QString built = QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client");
    const QString program = application + QStringLiteral("/bin/norvane-client");
    // A hard link where the home shares the build's file system, else a copy.
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0)
        QFile::copy(built, program);
    QFile::link(QStringLiteral(NV_TEST_BINARY_DIR "/Resources"), application + QStringLiteral("/Resources"));
    return application;
}

} // namespace

TEST_P(ClientStartUp, TheProgramStartsAndQuitsOverWhatItFinds) {
    const ClientFolders folders{ApplicationCopy(),
                                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                    QStringLiteral("/Norvane Fax/Client/Configuration"),
                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                    QStringLiteral("/Norvane Fax User Data/Client")};
    GetParam().arrange(folders);
    ChildProcess client(folders.application + QStringLiteral("/bin/norvane-client"), {});
    QTRY_VERIFY_WITH_TIMEOUT(LogMessages(folders.userData).contains(QStringLiteral("Loading User Folders")),
                             20000);
    client.Stop(10000);
    EXPECT_EQ(client.WaitForExit(0), 0);
    const QStringList log = LogMessages(folders.userData);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log[log.size() - 2].endsWith(QStringLiteral(" Quit"))) << log.join('|').toStdString();
    GetParam().check(folders, log);
}

INSTANTIATE_TEST_SUITE_P(Conditions, ClientStartUp, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });
