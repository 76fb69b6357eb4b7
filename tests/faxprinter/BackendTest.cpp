/*
 * Runs the fax backend as a program of its own and checks what it leaves in the spool: the name,
 * content, owner and mode of each job file, or nothing new when it refuses. The fixture prepares a
 * spool folder and a two-page PDF in the temporary home. Run then builds the environment and
 * arguments of a job, and the tests compare the exit status and the files found under the spool.
 * Jobs go to a subfolder named by the number of the user.
 */
#include "PrivateCupsd.h"

#include "support/TemporaryHome.h"
#include "support/TestDocuments.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The backend run as cupsd runs it: as root, with the job's user, title and file.
namespace {

constexpr int kBackendOk = 0;
// In the CUPS backend interface this status tells the scheduler to cancel the job rather than try
// it again or stop the queue.
constexpr int kBackendCancel = 5;

struct JobUser {
    QString name;
    uid_t uid = 0;
};

class Backend : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test here sees half-prepared
        // members.
        if (geteuid() != 0)
            GTEST_SKIP() << "the backend makes folders for other users and becomes them: it needs root";
        ASSERT_TRUE(QFileInfo(PrivateCupsd::Backend()).isExecutable())
            << PrivateCupsd::Backend().toStdString();
        const passwd* daemon = getpwnam("daemon");
        if (!daemon)
            GTEST_SKIP() << "no user \"daemon\" to print as";
        // The entry from getpwnam lies in static storage that a later look-up may overwrite, so
        // the number is copied out at once.
        mOther = {QStringLiteral("daemon"), daemon->pw_uid};
        mPdf = MakePdf(QStringLiteral("job.pdf"), QPageSize(QPageSize::Letter), QPageLayout::Portrait, 2);
        mSpool = InHome(QStringLiteral("spool"));
        ASSERT_TRUE(QDir().mkpath(mSpool));
        // This is mode 0705. Others need to read and enter the spool, since a job's user must
        // reach the folder below it.
        ASSERT_TRUE(QFile::setPermissions(mSpool, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
    }

    QString Folder(uid_t uid) const { return mSpool + QLatin1Char('/') + QString::number(uid); }

    // The backend's exit status for the job; authenticated: with the user that cupsd checked.
    std::optional<int> Run(const QString& title, const JobUser& user, const QString& file,
                           bool authenticated = true) {
        // env takes the leading NAME=value arguments as environment and runs the first argument
        // that is none, so the backend's path must follow them all.
        QStringList arguments{QStringLiteral("NORVANE_FAX_SPOOL=") + mSpool};
        if (authenticated) {
            arguments << QStringLiteral("AUTH_USERNAME=") + user.name;
            // For root the number is left out, so the backend gets the name alone.
            if (user.uid != 0)
                arguments << QStringLiteral("AUTH_UID=%1").arg(user.uid);
        }
        // These are the arguments of a CUPS backend in their fixed order: job number, user, title,
        // copies, options and file. The 7 turns up again in "Job 7.pdf", the name of a job whose
        // title leaves nothing usable.
        arguments << PrivateCupsd::Backend() << QStringLiteral("7") << user.name << title
                  << QStringLiteral("1") << QString() << file;
        const ProgramResult result = RunProgram(QStringLiteral("env"), arguments);
        return result.status;
    }

    // Every file under the spool, hidden ones too.
    QStringList SpoolFiles() const {
        QStringList files;
        QDirIterator all(mSpool, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (all.hasNext())
            files << all.next().mid(mSpool.size() + 1);
        // The iterator promises no order, while the tests compare whole lists.
        files.sort();
        return files;
    }

    const JobUser mRoot{QStringLiteral("root"), 0};
    JobUser mOther;
    QString mPdf;
    QString mSpool;
};

TEST_F(Backend, WithoutArgumentsItNamesItsDevice) {
    const ProgramResult result = RunProgram(PrivateCupsd::Backend(), {});
    EXPECT_EQ(result.status, kBackendOk);
    EXPECT_EQ(result.output, "direct norvane-fax:/ \"Norvane Fax\" \"Norvane Fax\"\n");
}

TEST_F(Backend, ATitleBecomesASafeNameInTheUsersFolder) {
    // Each of these characters takes two bytes in UTF-8, 300 in all. A cut at 200 bytes keeps 100
    // of them; with "x" in front 99 fit, which makes 199 bytes.
    const QString e300 = QString(150, QChar(0xE9));
    // Slashes and control characters turn into blanks, leading points, dashes and blanks go, and
    // repeated PDF endings in either case shrink to one ".pdf".
    const struct {
        QByteArray title;
        QString file;
    } cases[] = {
        {"../../x", QStringLiteral("x.pdf")},
        {"a/b", QStringLiteral("a b.pdf")},
        {"-rf", QStringLiteral("rf.pdf")},
        {"\n", QStringLiteral("Job 7.pdf")},
        {"line\none\ttab", QStringLiteral("line one tab.pdf")},
        {e300.toUtf8(), QString(100, QChar(0xE9)) + QStringLiteral(".pdf")},
        // The cut at 200 bytes falls inside a character: the whole character goes.
        {"x" + e300.toUtf8(), QStringLiteral("x") + QString(99, QChar(0xE9)) + QStringLiteral(".pdf")},
        {"", QStringLiteral("Job 7.pdf")},
        {". - .profile", QStringLiteral("profile.pdf")},
        {"Quarterly Report.PDF", QStringLiteral("Quarterly Report.pdf")},
        {"Report.PDF.pdf", QStringLiteral("Report.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Two cases expect "Job 7.pdf". Without a fresh folder the later one would find the name
        // taken and get a number.
        QDir(Folder(0)).removeRecursively();
        ASSERT_EQ(Run(QString::fromUtf8(c.title), mRoot, mPdf), kBackendOk);
        ASSERT_EQ(SpoolFiles(), QStringList{QStringLiteral("0/") + c.file});
        const QString written = Folder(0) + QLatin1Char('/') + c.file;
        EXPECT_EQ(ReadBytes(written), ReadBytes(mPdf));
        EXPECT_EQ(FileMode(written), 0600u);
    }
}

TEST_F(Backend, ATakenNameGetsTheNextNumber) {
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Run(QStringLiteral("Memo"), mRoot, mPdf), kBackendOk);
    // The list is sorted by character, and a blank comes before a point, so "Memo 2.pdf" stands
    // ahead of "Memo.pdf", which was written first.
    EXPECT_EQ(SpoolFiles(), (QStringList{QStringLiteral("0/Memo 2.pdf"), QStringLiteral("0/Memo 3.pdf"),
                                         QStringLiteral("0/Memo.pdf")}));
}

TEST_F(Backend, TheUsersFolderIsMadeForTheUserWhoOwnsTheJob) {
    ASSERT_EQ(Run(QStringLiteral("Memo"), mOther, mPdf), kBackendOk);
    const QFileInfo folder(Folder(mOther.uid));
    // isDir follows links, so the second test is needed to rule out a link to a folder.
    EXPECT_TRUE(folder.isDir() && !folder.isSymLink());
    EXPECT_EQ(folder.ownerId(), mOther.uid);
    EXPECT_EQ(FileMode(Folder(mOther.uid)), 0700u);
    const QString job = Folder(mOther.uid) + QStringLiteral("/Memo.pdf");
    EXPECT_EQ(QFileInfo(job).ownerId(), mOther.uid);
    EXPECT_EQ(FileMode(job), 0600u);
}

TEST_F(Backend, ItRefusesWhatItCannotHandOverSafely) {
    const QString postScript = WriteBytes(QStringLiteral("job.ps"), "%!PS-Adobe-3.0\nshowpage\n");
    const QString elsewhere = InHome(QStringLiteral("elsewhere"));
    const struct {
        const char* name;
        // Runs inside the loop, after the spool was emptied. A folder made while the table is
        // built would be wiped again.
        std::function<void()> arrange;
        QString file;
        bool authenticated;
    } cases[] = {
        {"a PostScript job", [] {}, postScript, true},
        {"an empty job", [] {}, WriteBytes(QStringLiteral("empty"), {}), true},
        {"a folder that is a link",
         [&] {
             ASSERT_TRUE(QDir().mkpath(elsewhere));
             // The link's target belongs to the right user, so the refusal must come from the link
             // and not from a wrong owner.
             ASSERT_EQ(chown(QFile::encodeName(elsewhere).constData(), mOther.uid, 0), 0);
             ASSERT_TRUE(QFile::link(elsewhere, Folder(mOther.uid)));
         },
         mPdf, true},
        {"a folder that is a file", [&] { WriteBytes(QStringLiteral("spool/%1").arg(mOther.uid), "x"); },
         mPdf, true},
        {"another user's folder",
         [&] {
             // The test runs as root, so this folder belongs to root. Its mode is the proper 0700,
             // which leaves the owner as the only fault.
             ASSERT_TRUE(QDir().mkpath(Folder(mOther.uid)));
             ASSERT_TRUE(QFile::setPermissions(Folder(mOther.uid), QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner));
         },
         mPdf, true},
        {"the user's folder open to others",
         [&] {
             ASSERT_TRUE(QDir().mkpath(Folder(mOther.uid)));
             ASSERT_EQ(chown(QFile::encodeName(Folder(mOther.uid)).constData(), mOther.uid, 0), 0);
             // Here the owner is right and only the mode is wrong. chmod is not subject to the
             // umask, so the folder really is open to all.
             ASSERT_EQ(chmod(QFile::encodeName(Folder(mOther.uid)).constData(), 0777), 0);
         },
         mPdf, true},
        {"a user whom cupsd did not authenticate", [] {}, mPdf, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(mSpool).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mSpool));
        c.arrange();
        // Taken after the arrangement, because one case puts a file of its own into the spool.
        const QStringList before = SpoolFiles();
        EXPECT_EQ(Run(QStringLiteral("Memo"), mOther, c.file, c.authenticated), kBackendCancel);
        EXPECT_EQ(SpoolFiles(), before);
        // Catches a job written through the link, which the listing of the spool would not show.
        EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(Backend, AJobOnStandardInputArrivesToo) {
    // The shell takes the first argument after its script as $0, here the PDF, and the rest as
    // "$@". It thus runs env and the backend with the PDF as standard input. The list ends with
    // the options: with no file argument, a CUPS backend reads the job from standard input.
    const ProgramResult result =
        RunProgram(QStringLiteral("sh"),
                   {QStringLiteral("-c"), QStringLiteral("exec \"$@\" < \"$0\""), mPdf, QStringLiteral("env"),
                    QStringLiteral("NORVANE_FAX_SPOOL=") + mSpool, QStringLiteral("AUTH_USERNAME=root"),
                    PrivateCupsd::Backend(), QStringLiteral("7"), QStringLiteral("root"),
                    QStringLiteral("Memo"), QStringLiteral("1"), QString()});
    ASSERT_EQ(result.status, kBackendOk) << result.output.toStdString();
    EXPECT_EQ(ReadBytes(Folder(0) + QStringLiteral("/Memo.pdf")), ReadBytes(mPdf));
}

} // namespace
