/*
 * Prints through a real cupsd started for the test and runs the installer against it, both to
 * install and to remove. The fixture starts the daemon, installs the fax queue and makes a PDF;
 * tests of the installer alone start a daemon themselves. Printing is judged by the files that
 * reach a user's spool folder, the installer by its exit status, its output and snapshots of files
 * and queues taken before and after. Printing is asynchronous, so a test must wait for the queue
 * to finish before it looks at the spool.
 */
#include "PrivateCupsd.h"

#include "app/FXFaxPrinterSpool.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestDocuments.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Printing to the fax queue of a private cupsd, as the install script sets it up.
namespace {

// What the installer may touch: the cupsd's configuration file, its drivers, its program folder
// and the spool, each file and folder with its kind, mode, content and, with times, its time of
// change.
QStringList InstallerFiles(const PrivateCupsd& cupsd, bool times) {
    QStringList entries;
    // A path that does not exist adds no entry, so a file that appears or vanishes shows as a
    // difference between two snapshots. lstat describes a link itself, not its target.
    const auto add = [&](const QString& path) {
        struct stat status {};
        if (lstat(QFile::encodeName(path).constData(), &status) != 0)
            return;
        // The mode is written in octal with the bits for the kind of file, so a folder of mode
        // 0755 reads 40755. The entry begins with the path, which the removal test relies on to
        // filter entries.
        QString entry = QStringLiteral("%1 %2 %3")
                            .arg(path)
                            .arg(status.st_mode, 0, 8)
                            .arg(QString::fromLatin1(
                                QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Sha1).toHex()));
        // With nanoseconds, even a file rewritten with the same content shows as changed.
        if (times)
            entry += QStringLiteral(" %1.%2").arg(status.st_mtim.tv_sec).arg(status.st_mtim.tv_nsec);
        entries << entry;
    };
    add(cupsd.Folder() + QStringLiteral("/root/cupsd.conf"));
    for (const QString& folder : {cupsd.Folder() + QStringLiteral("/root/ppd"),
                                  cupsd.Folder() + QStringLiteral("/bin"), cupsd.SpoolRoot()}) {
        add(folder);
        // Hidden and system entries count too, so that a leftover temporary file or a dangling
        // link does not escape the comparison.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            add(it.next());
    }
    // Folder iteration has no fixed order, and snapshots are compared as whole lists.
    entries.sort();
    return entries;
}

// Lists each queue with its device as lpstat prints it. This needs a cupsd that answers, so it
// must not be called while the daemon is paused.
QByteArray Queues() {
    return RunProgram(PrivateCupsd::Tool(QStringLiteral("lpstat")), {QStringLiteral("-v")}).output;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = PrivateCupsd::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        mCupsd = std::make_unique<PrivateCupsd>();
        // A failed installation ends SetUp as a fatal failure, and the test body is not run.
        ASSERT_TRUE(mCupsd->InstallFaxPrinter()) << mCupsd->ErrorLog().toStdString();
        mPdf =
            MakePdf(QStringLiteral("two pages.pdf"), QPageSize(QPageSize::Letter), QPageLayout::Portrait, 2);
    }

    void TearDown() override {
        // After a skip there is no daemon, hence the test of the pointer. The log goes out here
        // because the daemon and its folder belong to this fixture.
        if (HasFailure() && mCupsd)
            std::cerr << mCupsd->ErrorLog().toStdString();
    }

    // The files in a user's spool folder once the queue has done its jobs.
    QStringList JobsOf(unsigned uid) {
        // ASSERT_TRUE cannot be used in a function that returns a value. After a timeout the
        // listing is still returned and may lack jobs.
        EXPECT_TRUE(mCupsd->WaitForJobsDone(20000)) << "the queue still has jobs";
        return QDir(mCupsd->UserFolder(uid)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<PrivateCupsd> mCupsd;
    QString mPdf;
};

TEST_F(Printing, APdfFromLpReachesTheSpoolsReceiverWhole) {
    const QString target = InHome(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(target));
    QStringList received;
    FXFaxPrinterSpool spool(target, [&](const QString& file) { received << file; });
    // The receiver works out the folder by itself. It must agree with the one the backend writes
    // to, or jobs would wait there unseen.
    EXPECT_EQ(spool.Folder(), mCupsd->UserFolder(getuid()));
    spool.Start();
    ASSERT_EQ(mCupsd->Print({QStringLiteral("-t"), QStringLiteral("Quarterly report"), mPdf}), 0);
    // The callback fills the list, so waiting on the list also waits for the queue, the backend
    // and the receiver.
    ASSERT_TRUE(WaitFor([&] { return !received.isEmpty(); }, 20000)) << mCupsd->ErrorLog().toStdString();
    EXPECT_EQ(received, QStringList{target + QStringLiteral("/Quarterly report.pdf")});
    EXPECT_EQ(ReadBytes(received.value(0)), ReadBytes(mPdf));
    // The job was moved out of the spool, not copied, so it cannot be received a second time.
    EXPECT_TRUE(QDir(mCupsd->UserFolder(getuid())).isEmpty());
}

TEST_F(Printing, TitlesFromLpBecomeSafeNames) {
    for (const char* title : {"../../x", "-rf", "a/b"})
        ASSERT_EQ(mCupsd->Print({QStringLiteral("-t"), QLatin1String(title), mPdf}), 0) << title;
    EXPECT_EQ(JobsOf(getuid()),
              (QStringList{QStringLiteral("a b.pdf"), QStringLiteral("rf.pdf"), QStringLiteral("x.pdf")}));
    // The spool holds the one user's folder and nothing else, so "../../x" did not climb out of
    // it.
    EXPECT_EQ(QDir(mCupsd->SpoolRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QString::number(getuid())});
}

TEST_F(Printing, AJobUnderAnotherUsersNameNeverReachesThatUsersFolder) {
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "no setpriv to print as another user";
    // Each look-up overwrites the entry of the one before.
    const passwd* nobody = getpwnam("nobody");
    // The number is copied before the next look-up, or both users would appear to be the same one.
    const std::optional<unsigned> printer = nobody ? std::optional<unsigned>(nobody->pw_uid) : std::nullopt;
    const passwd* daemon = getpwnam("daemon");
    const std::optional<unsigned> victim = daemon ? std::optional<unsigned>(daemon->pw_uid) : std::nullopt;
    if (!printer || !victim)
        GTEST_SKIP() << "no users \"nobody\" and \"daemon\"";
    // Readable for the user who prints.
    const QString shared = mCupsd->Folder() + QStringLiteral("/job.pdf");
    ASSERT_TRUE(QFile::copy(mPdf, shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::ReadOther));

    // The job names daemon as its user but is sent by a process running as nobody. lp must report
    // the refusal through its exit status.
    EXPECT_NE(mCupsd->Print({QStringLiteral("-U"), QStringLiteral("daemon"), QStringLiteral("-t"),
                             QStringLiteral("spoofed"), shared},
                            *printer),
              0);
    // The same user printing as itself is served, so the refusal above is the policy's.
    EXPECT_EQ(mCupsd->Print({QStringLiteral("-t"), QStringLiteral("own"), shared}, *printer), 0);
    // JobsOf waits until the queue is empty. Only then does the missing folder below prove that
    // the spoofed job went nowhere.
    EXPECT_EQ(JobsOf(*printer), QStringList{QStringLiteral("own.pdf")});
    EXPECT_FALSE(QFileInfo::exists(mCupsd->UserFolder(*victim)));
}

TEST_F(Printing, APostScriptJobIsRefusedWithoutCupsFilters) {
    const QString postScript = WriteBytes(QStringLiteral("job.ps"), "%!PS-Adobe-3.0\n%%Pages: 1\nshowpage\n");
    // The refusal comes at submission, so lp itself fails and no job enters the queue.
    EXPECT_NE(mCupsd->Print({postScript}), 0);
    EXPECT_TRUE(JobsOf(getuid()).isEmpty());
}

TEST_F(Printing, TheInstallerRunAgainChangesNothingAndLeavesTheRestOfTheConfiguration) {
    // Another queue, the default, keeps both.
    const QString lpadmin = PrivateCupsd::Tool(QStringLiteral("lpadmin"));
    // The second queue uses the same kind of device, so an installer that looked for its queue by
    // device alone could mistake this one for its own.
    ASSERT_EQ(RunProgram(lpadmin, {QStringLiteral("-p"), QStringLiteral("Office_Laser"), QStringLiteral("-E"),
                                   QStringLiteral("-v"), QStringLiteral("norvane-fax:/")})
                  .status,
              0);
    ASSERT_EQ(RunProgram(lpadmin, {QStringLiteral("-d"), QStringLiteral("Office_Laser")}).status, 0);
    const QString conf = mCupsd->Folder() + QStringLiteral("/root/cupsd.conf");
    const QByteArray installed = ReadBytes(conf);
    // The daemon's own settings still open the file, so the installer's block did not displace
    // them.
    EXPECT_TRUE(installed.startsWith("LogLevel info\nListen ")) << installed.toStdString();
    EXPECT_EQ(installed.count("<Policy norvane-fax>"), 1);
    const QStringList before = InstallerFiles(*mCupsd, true);
    ASSERT_TRUE(mCupsd->InstallFaxPrinter());
    EXPECT_EQ(ReadBytes(conf), installed);
    // The snapshots carry times of change, so the second run may not even rewrite a file with
    // equal content.
    EXPECT_EQ(InstallerFiles(*mCupsd, true), before);
    ASSERT_EQ(mCupsd->Print({QStringLiteral("-t"), QStringLiteral("after"), mPdf}), 0);
    EXPECT_EQ(JobsOf(getuid()), QStringList{QStringLiteral("after.pdf")});
    // cupsd runs a backend as root only if group and others have no access to it. With a wider
    // mode this one could not make folders for other users.
    EXPECT_EQ(FileMode(mCupsd->Folder() + QStringLiteral("/bin/backend/norvane-fax")), 0700u);
    // Users must be able to pass through the spool to their own folders, but not create entries in
    // it.
    EXPECT_EQ(FileMode(mCupsd->SpoolRoot()), 0755u);
    EXPECT_EQ(RunProgram(PrivateCupsd::Tool(QStringLiteral("lpstat")), {QStringLiteral("-d")}).output,
              "system default destination: Office_Laser\n");
}

TEST_F(Printing, TheInstallerChangesNothingWhereItCannotEditSafely) {
    const QString conf = mCupsd->Folder() + QStringLiteral("/root/cupsd.conf");
    const QString openFolder = mCupsd->Folder() + QStringLiteral("/open");
    const struct {
        const char* name;
        // Sets up the obstacle just before the installer runs, after the loop has put the
        // configuration back.
        std::function<void()> arrange;
        QString spool;
        QString named; // the file the refusal names
    } cases[] = {
        // An administrator removed the end line of the installer's block.
        {"a begin line without its end line",
         [&] {
             QByteArray text = ReadBytes(conf);
             const qsizetype end = text.indexOf("# Norvane Fax: end\n");
             ASSERT_GE(end, 0) << text.toStdString();
             // sizeof counts the closing zero byte of the literal, so one is taken off to remove
             // just the line.
             text.remove(end, qsizetype(sizeof "# Norvane Fax: end\n") - 1);
             // Settings that follow the open block. An installer that took everything after its
             // begin line as its own would delete them.
             text += "<Location /admin>\n  Order allow,deny\n</Location>\nDefaultPolicy default\n";
             WriteBytes(conf, text);
         },
         mCupsd->SpoolRoot(), conf},
        {"a spool in a folder that others can write",
         [&] {
             ASSERT_TRUE(QDir().mkpath(openFolder));
             // The sticky bit keeps users from removing each other's files, but anyone can still
             // create the spool folder first, so the folder must be refused all the same.
             ASSERT_EQ(chmod(QFile::encodeName(openFolder).constData(), 01777), 0);
         },
         openFolder + QStringLiteral("/spool"), openFolder},
    };
    const QByteArray installed = ReadBytes(conf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case damages the file, and without this the second would be refused for that
        // reason instead of its own.
        WriteBytes(conf, installed);
        c.arrange();
        const QByteArray before = ReadBytes(conf);
        const ProgramResult result = mCupsd->RunInstaller(c.spool);
        // An empty status also differs from 0, so this alone would pass for a run that gave none.
        // The next check therefore asks for the message that names the file.
        EXPECT_NE(result.status, std::optional<int>(0));
        EXPECT_TRUE(result.output.contains(QFile::encodeName(c.named))) << result.output.toStdString();
        EXPECT_EQ(ReadBytes(conf), before);
        EXPECT_FALSE(QFileInfo::exists(openFolder + QStringLiteral("/spool")));
    }
}

// What the installer's removal leaves: the system as it was before the install, but for a spool
// that still holds a job, which stays with it.
TEST(Installer, ItsRemovalLeavesTheSystemAsBeforeTheInstall) {
    if (const QString why = PrivateCupsd::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const bool jobLeft : {false, true}) {
        SCOPED_TRACE(jobLeft ? "a job left in the spool" : "an empty spool");
        // Each case's cupsd starts afresh where the one before ran.
        QDir(QDir(TemporaryHome::Path()).filePath(QStringLiteral("cups"))).removeRecursively();
        PrivateCupsd cupsd;
        // Taken without times, because adding and removing files changes the times of their
        // folders even when the content ends up the same.
        const QStringList before = InstallerFiles(cupsd, false);
        const QByteArray queues = Queues();
        ASSERT_TRUE(cupsd.InstallFaxPrinter());
        // A user's folder stays behind in the spool, with a job or without.
        ASSERT_TRUE(QDir().mkpath(cupsd.UserFolder(getuid())));
        const QString job = cupsd.UserFolder(getuid()) + QStringLiteral("/left.pdf");
        if (jobLeft)
            WriteBytes(job, "%PDF-1.4\n");
        const ProgramResult removed = cupsd.RunInstaller(cupsd.SpoolRoot(), {QStringLiteral("--remove")});
        EXPECT_EQ(removed.status, 0) << removed.output.toStdString();
        // The output must name the spool exactly when it stays behind: with a job left it does,
        // with an empty spool it must not.
        EXPECT_EQ(removed.output.contains(QFile::encodeName(cupsd.SpoolRoot())), jobLeft)
            << removed.output.toStdString();
        QStringList left = InstallerFiles(cupsd, false);
        if (jobLeft) {
            EXPECT_TRUE(QFileInfo::exists(job));
            // The spool and the job in it are expected to remain, so their entries are taken out
            // before the rest is compared with the state before the install.
            left.removeIf([&](const QString& entry) { return entry.startsWith(cupsd.SpoolRoot()); });
        }
        EXPECT_EQ(left, before);
        // The cupsd may still be reloading its configuration.
        EXPECT_TRUE(WaitFor([&] { return Queues() == queues; }, 20000)) << Queues().toStdString();
    }
}

// A removal that cannot remove the queue changes nothing: while cupsd does not answer, which
// lpstat -p cannot tell from a missing queue, and while the queue holds a job, which its removal
// would cancel.
TEST_F(Printing, TheRemovalChangesNothingWhileCupsdIsStoppedOrTheQueueHoldsJobs) {
    // A held job stays in the queue without reaching the backend, so the queue is certain to be
    // occupied when the removal runs.
    ASSERT_EQ(mCupsd->Print({QStringLiteral("-H"), QStringLiteral("hold"), mPdf}), 0);
    const QString installed = InstallerFiles(*mCupsd, true).join(QLatin1Char('\n'));
    ProgramResult removed = mCupsd->RunInstaller(mCupsd->SpoolRoot(), {QStringLiteral("--remove")});
    EXPECT_EQ(removed.status, 1) << removed.output.toStdString();
    // The reason is checked as well as the status, since both refusals in this test end with 1.
    EXPECT_TRUE(removed.output.contains("the queue _Norvane_Fax still holds jobs that no client took"))
        << removed.output.toStdString();
    EXPECT_EQ(InstallerFiles(*mCupsd, true).join(QLatin1Char('\n')), installed);
    EXPECT_TRUE(Queues().contains("_Norvane_Fax")) << Queues().toStdString();
    const ProgramResult jobs = RunProgram(PrivateCupsd::Tool(QStringLiteral("lpstat")),
                                          {QStringLiteral("-o"), QStringLiteral("_Norvane_Fax")});
    // Unchanged files would not reveal a cancelled job, so the queue itself is asked.
    EXPECT_FALSE(jobs.output.trimmed().isEmpty()) << "the held job was cancelled";

    // From here on cupsd is gone, so only the files can be compared.
    mCupsd->Stop();
    removed = mCupsd->RunInstaller(mCupsd->SpoolRoot(), {QStringLiteral("--remove")});
    EXPECT_EQ(removed.status, 1) << removed.output.toStdString();
    EXPECT_TRUE(removed.output.contains("cupsd does not answer; nothing was changed"))
        << removed.output.toStdString();
    EXPECT_EQ(InstallerFiles(*mCupsd, true).join(QLatin1Char('\n')), installed);
}

// A cupsd that takes connections but answers nothing (here stopped by SIGSTOP) ends the install
// and the removal within the bound of a call to it, with nothing changed: neither the files nor,
// once cupsd goes on, its queues.
TEST(Installer, ACupsdThatDoesNotAnswerEndsTheRunInTimeWithNothingChanged) {
    if (const QString why = PrivateCupsd::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "the removal" : "the install");
        QDir(QDir(TemporaryHome::Path()).filePath(QStringLiteral("cups"))).removeRecursively();
        PrivateCupsd cupsd;
        if (installed) {
            ASSERT_TRUE(cupsd.InstallFaxPrinter());
        }
        const QString before = InstallerFiles(cupsd, true).join(QLatin1Char('\n'));
        // Must be read before the pause, since lpstat would get no answer afterwards.
        const QByteArray queues = Queues();
        // Two seconds for a call to cupsd against ten for the whole run below: the installer has
        // to give up by its own bound, well inside the test's.
        QStringList options{QStringLiteral("--cups-timeout"), QStringLiteral("2")};
        if (installed)
            options << QStringLiteral("--remove");
        cupsd.Pause();
        const ProgramResult result = cupsd.RunInstaller(cupsd.SpoolRoot(), options, 10000);
        // No check stands between Pause and Resume, so a failed one cannot leave the daemon frozen
        // for the calls that follow.
        cupsd.Resume();
        EXPECT_EQ(result.status, std::optional<int>(1)) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains("cupsd does not answer; nothing was changed"))
            << result.output.toStdString();
        EXPECT_EQ(InstallerFiles(cupsd, true).join(QLatin1Char('\n')), before);
        // A request may have reached the daemon during the pause and be served once it goes on, so
        // the queues are compared after Resume.
        EXPECT_EQ(Queues(), queues);
    }
}

// A removal whose call to remove the queue runs out of time (cupsd stops as it is made) leaves
// every file, and says that cupsd may yet remove the queue; a run once cupsd answers again ends
// the removal.
TEST_F(Printing, ARemovalThatRunsOutOfTimeAtTheQueueLeavesTheFilesForTheNextRun) {
    const QString tools = InHome(QStringLiteral("Tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    // Stands in for lpadmin: it first stops cupsd by the number in its pid file, then becomes the
    // real tool with the same arguments. The calls made before it are answered as usual, so the
    // run gets as far as the queue and hangs there.
    Executable(QStringLiteral("Tools/lpadmin"),
               QStringLiteral("#!/bin/sh\nkill -STOP \"$(cat '%1/state/cupsd.pid')\"\nexec '%2' \"$@\"\n")
                   .arg(mCupsd->Folder(), PrivateCupsd::Tool(QStringLiteral("lpadmin")))
                   .toUtf8());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);
    const QString installed = InstallerFiles(*mCupsd, true).join(QLatin1Char('\n'));
    const QStringList options{QStringLiteral("--remove"), QStringLiteral("--cups-timeout"),
                              QStringLiteral("2")};
    const ProgramResult removed = mCupsd->RunInstaller(mCupsd->SpoolRoot(), options, 10000);
    // Restored before the first check, because a fatal failure would leave the function and the
    // changed path would reach later tests.
    qputenv("PATH", path);
    mCupsd->Resume();
    EXPECT_EQ(removed.status, std::optional<int>(1)) << removed.output.toStdString();
    EXPECT_TRUE(removed.output.contains("cupsd does not answer; nothing else was changed, but cupsd may yet "
                                        "remove the queue _Norvane_Fax when it answers again"))
        << removed.output.toStdString();
    // Only the files are compared here. The queue may already be gone, as the waiting request can
    // be served once cupsd goes on.
    EXPECT_EQ(InstallerFiles(*mCupsd, true).join(QLatin1Char('\n')), installed);

    // Runs with the real lpadmin and the default bound. It must succeed whether or not the earlier
    // request has removed the queue in the meantime.
    const ProgramResult again = mCupsd->RunInstaller(mCupsd->SpoolRoot(), {QStringLiteral("--remove")});
    EXPECT_EQ(again.status, std::optional<int>(0)) << again.output.toStdString();
    EXPECT_FALSE(Queues().contains("_Norvane_Fax")) << Queues().toStdString();
}

} // namespace
