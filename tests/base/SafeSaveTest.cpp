/*
 * Checks that saving a text file is all or nothing: the target holds either the new content or the
 * old, and no temporary file stays beside it. The tests save through FolderItemExtensions into the
 * temporary home, then read back the file, the folder listing and the log lines that TestServices
 * collects. A write failure is forced by a limit on file size, which belongs to the whole process
 * and so must be lifted before anything else writes.
 */
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so a comparison
// with real content fails in either case.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // an error that the code under test can report.
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        // Lowering the soft limit alone leaves the hard limit in place, so the destructor may
        // raise it again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mPreviousHandler);
    }

private:
    rlimit mSaved{};
    void (*mPreviousHandler)(int);
};

} // namespace

TEST(SafeSave, ReplacesTheFileWithTheNewContentAndLeavesNoTemporaryFile) {
    TestServices services;
    const QDir home(TemporaryHome::Path());
    const QString target = home.filePath(QStringLiteral("Client Preferences"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "old", QStringLiteral("Preferences"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "new content", QStringLiteral("Preferences"));

    EXPECT_EQ(Content(target), QByteArray("new content"));
    EXPECT_EQ(home.entryList(QDir::Files), QStringList{QStringLiteral("Client Preferences")});
}

TEST(SafeSave, AFailedWriteKeepsTheOldFileWholeAndRaises) {
    TestServices services;
    const QDir home(TemporaryHome::Path());
    const QString target = home.filePath(QStringLiteral("Accounts"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "the user's accounts", QStringLiteral("Accounts"));
    {
        // 4096 bytes cannot fit under 16, so the write breaks off. The inner block ends the limit
        // before the checks below.
        FileSizeLimit limit(16);
        EXPECT_THROW(FolderItemExtensions::ReplaceWithNewTextFile(target, QByteArray(4096, 'x'),
                                                                  QStringLiteral("Accounts")),
                     IOException);
    }
    EXPECT_EQ(Content(target), QByteArray("the user's accounts"));
    EXPECT_EQ(home.entryList(QDir::Files), QStringList{QStringLiteral("Accounts")});
    ASSERT_FALSE(services.LogLines().isEmpty());
    EXPECT_TRUE(services.LogLines().last().contains(QStringLiteral("when writing Accounts file")));
}

TEST(SafeSave, SavingIntoAMissingFolderLogsAndGivesNothing) {
    TestServices services;
    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("missing"));
    EXPECT_EQ(FolderItemExtensions::SaveToNewTextFile(folder, "x", QStringLiteral("Tools")), QString());
    EXPECT_EQ(FolderItemExtensions::SaveToNewTextFile(QString(), "x", QStringLiteral("Tools")), QString());
    // Two calls failed but one line is expected, so one of them gives its empty result without
    // logging.
    ASSERT_EQ(services.LogLines().size(), 1);
    EXPECT_TRUE(services.LogLines()[0].startsWith(QStringLiteral("Error 2 when creating Tools text file, ")));
}
