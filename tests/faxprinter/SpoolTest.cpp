#include "app/FXFaxPrinterSpool.h"
#include "platform/RunLockReleaser.h"
#include "support/EventWait.h"
#include "support/TestDocuments.h"
#include "support/TestServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

// The client's side of the fax printer, on a spool that the test fills as the backend would.
namespace {

const QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

class Spool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(mRoot));
        ASSERT_TRUE(QDir().mkpath(mTarget));
    }

    void MakeOwnFolder() {
        ASSERT_TRUE(QDir().mkpath(mFolder));
        ASSERT_TRUE(QFile::setPermissions(mFolder, kOwnerOnly));
    }

    // A job as the backend leaves it: written under a hidden name, then renamed.
    void Deliver(const QString& name, const QByteArray& content = "%PDF-1.4 job") {
        const QString hidden = mFolder + QStringLiteral("/.part");
        QFile file(hidden);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ASSERT_TRUE(QFile::rename(hidden, mFolder + QLatin1Char('/') + name));
    }

    std::unique_ptr<FXFaxPrinterSpool> StartSpool() {
        auto spool = std::make_unique<FXFaxPrinterSpool>(
            mTarget, [this](const QString& file) { mReceived << file; }, mRoot);
        spool->Start();
        return spool;
    }
    // Started, and its first pass over the folder done.
    std::unique_ptr<FXFaxPrinterSpool> StartSpoolAndPass() {
        auto spool = StartSpool();
        EXPECT_TRUE(WaitFor([&] { return !spool->Passing(); }, 10000));
        return spool;
    }

    QStringList Received() const {
        QStringList names;
        for (const QString& file : mReceived)
            names << QFileInfo(file).fileName();
        return names;
    }

    // The shipped texts, for the notes the spool gives the user.
    Spool() { services.SetShippedTexts(); }

    TestServices services;
    const QString mRoot = InHome(QStringLiteral("spool"));
    const QString mFolder = mRoot + QLatin1Char('/') + QString::number(getuid());
    const QString mTarget = InHome(QStringLiteral("Temp"));
    QStringList mReceived;
};

TEST_F(Spool, EachPlainFileMovesOnceUnderACleanedFreeName) {
    MakeOwnFolder();
    Deliver(QStringLiteral("-rf.pdf"), "first");
    Deliver(QStringLiteral("Memo.pdf"), "second");
    Deliver(QStringLiteral(".hidden.pdf"));
    ASSERT_TRUE(QDir().mkpath(mFolder + QStringLiteral("/folder.pdf")));
    ASSERT_TRUE(QFile::link(mFolder + QStringLiteral("/Memo.pdf"), mFolder + QStringLiteral("/link.pdf")));
    WriteBytes(QStringLiteral("Temp/Memo.pdf"), "the user's own");

    const auto spool = StartSpoolAndPass();
    EXPECT_EQ(Received(), (QStringList{QStringLiteral("rf.pdf"), QStringLiteral("Memo 2.pdf")}));
    ASSERT_EQ(mReceived.size(), 2);
    EXPECT_EQ(QFileInfo(mReceived[0]).absolutePath(), QFileInfo(mTarget).absoluteFilePath());
    EXPECT_EQ(ReadBytes(mReceived[0]), "first");
    EXPECT_EQ(ReadBytes(mReceived[1]), "second");
    EXPECT_EQ(ReadBytes(mTarget + QStringLiteral("/Memo.pdf")), "the user's own");
    // What is no job stays.
    EXPECT_EQ(QDir(mFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{QStringLiteral(".hidden.pdf"), QStringLiteral("folder.pdf"),
                           QStringLiteral("link.pdf")}));

    // The next change to the folder hands on only the new job.
    Deliver(QStringLiteral("Later.pdf"));
    ASSERT_TRUE(WaitFor([&] { return mReceived.size() == 3; }, 10000));
    EXPECT_EQ(Received().last(), QStringLiteral("Later.pdf"));
}

TEST_F(Spool, AFolderThatAppearsLaterIsWatched) {
    const auto spool = StartSpool();
    MakeOwnFolder();
    Deliver(QStringLiteral("First job.pdf"));
    ASSERT_TRUE(WaitFor([&] { return !mReceived.isEmpty(); }, 10000));
    EXPECT_EQ(Received(), QStringList{QStringLiteral("First job.pdf")});
}

// A job that lands after a pass has listed the folder and before the folder is watched brings
// no change of its own: it is taken all the same, as the backend may write it as the client
// starts.
TEST_F(Spool, AJobThatComesBeforeTheFolderIsWatchedIsTaken) {
    MakeOwnFolder();
    Deliver(QStringLiteral("First.pdf"));
    const auto spool = StartSpool();
    {
        // The pass has listed the folder once its job moved; its end, which watches the folder,
        // waits for this thread's events, which it takes none of meanwhile.
        const platform::RunLockReleaser released;
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(mTarget + QStringLiteral("/First.pdf")) && !clock.hasExpired(10000))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(QFileInfo::exists(mTarget + QStringLiteral("/First.pdf")));
    Deliver(QStringLiteral("Second.pdf"));
    ASSERT_TRUE(WaitFor([&] { return mReceived.size() == 2; }, 10000)) << Received().join(' ').toStdString();
    EXPECT_EQ(Received(), (QStringList{QStringLiteral("First.pdf"), QStringLiteral("Second.pdf")}));
}

TEST_F(Spool, AFolderThatIsNotTheUsersOwnIsLeftAlone) {
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"readable by others",
         [&] {
             ASSERT_TRUE(
                 QFile::setPermissions(mFolder, kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
         }},
        {"a link to a folder of the user's own",
         [&] {
             const QString real = mRoot + QStringLiteral("/real");
             ASSERT_TRUE(QFile::rename(mFolder, real));
             ASSERT_TRUE(QFile::link(real, mFolder));
         }},
        // Last: only root can arrange it.
        {"another user's",
         [&] {
             if (getuid() != 0)
                 GTEST_SKIP() << "only root gives a folder to another user";
             ASSERT_EQ(chown(QFile::encodeName(mFolder).constData(), 1, 1), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(mRoot).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mRoot));
        MakeOwnFolder();
        Deliver(QStringLiteral("Memo.pdf"));
        c.arrange();
        if (IsSkipped())
            return;
        mReceived.clear();
        const auto spool = StartSpoolAndPass();
        EXPECT_TRUE(mReceived.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(mFolder + QStringLiteral("/Memo.pdf")));
        EXPECT_TRUE(QDir(mTarget).isEmpty());
    }
}

TEST_F(Spool, AJobThatCannotMoveStaysAndIsNotTriedAgain) {
    MakeOwnFolder();
    Deliver(QStringLiteral("Stuck.pdf"));
    ASSERT_TRUE(QDir(mTarget).removeRecursively());
    const auto spool = StartSpoolAndPass();
    EXPECT_TRUE(mReceived.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(mFolder + QStringLiteral("/Stuck.pdf")));

    // Once the target is back, a new job moves; the one set aside stays where it is.
    ASSERT_TRUE(QDir().mkpath(mTarget));
    Deliver(QStringLiteral("Fresh.pdf"));
    ASSERT_TRUE(WaitFor([&] { return !mReceived.isEmpty(); }, 10000));
    EXPECT_EQ(Received(), QStringList{QStringLiteral("Fresh.pdf")});
    EXPECT_TRUE(QFileInfo::exists(mFolder + QStringLiteral("/Stuck.pdf")));
}

// The jobs move on a worker: the spool's start returns before any is handed on. A job over the
// bound, 512 MB, stays in the spool, once, with a note naming it; the others move on.
TEST_F(Spool, JobsMoveOnAWorkerAndOneOverTheBoundStaysWithANote) {
    MakeOwnFolder();
    Deliver(QStringLiteral("Huge.pdf"), {});
    // Sparse: the size without the blocks.
    ASSERT_TRUE(QFile::resize(mFolder + QStringLiteral("/Huge.pdf"), FXFaxPrinterSpool::kMostJobBytes + 1));
    Deliver(QStringLiteral("Small.pdf"));

    const auto spool = StartSpool();
    EXPECT_TRUE(mReceived.isEmpty()) << "taken on the UI thread";
    ASSERT_TRUE(WaitFor([&] { return !spool->Passing(); }, 10000));
    EXPECT_EQ(Received(), QStringList{QStringLiteral("Small.pdf")});
    EXPECT_TRUE(QFileInfo::exists(mFolder + QStringLiteral("/Huge.pdf")));
    const QStringList note{QStringLiteral(
        "A print job is too large to fax.\n\nThe print job \"Huge.pdf\" is larger than 512 MB. "
        "It stays in the fax printer's folder and is not faxed.")};
    EXPECT_EQ(services.Alerts(), note);

    Deliver(QStringLiteral("Next.pdf"));
    ASSERT_TRUE(WaitFor([&] { return mReceived.size() == 2; }, 10000));
    EXPECT_EQ(Received().last(), QStringLiteral("Next.pdf"));
    EXPECT_EQ(services.Alerts(), note) << "told once";
    EXPECT_TRUE(QFileInfo::exists(mFolder + QStringLiteral("/Huge.pdf")));
}

} // namespace
