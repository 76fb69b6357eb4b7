/*
 * Exercises the log's file: the form of its lines, an unusable or missing file, two writers at
 * once, a write cut short and the trimming of a long log. The fixture points an FXLog at a folder
 * in the temporary home; the tests write entries, read them back through FileLines and match them
 * against kStamp. StandardErrorCapture stands between the process and its standard error while the
 * cut write runs, and its text is read once Restore has put things back.
 */
#include "base/FXLog.h"

#include "support/FileFaults.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Entries end with a newline, so "a\nb\n" splits into "a", "b" and an empty piece, which goes
    // here. An empty file gives an empty list, the same answer as a file that does not open.
    lines.removeLast();
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("logs"));
        QDir().mkpath(mFolder);
        mLog.SetFolder(mFolder);
    }
    QString mFolder;
    FXLog mLog;
};

// Fits "2026-12-31 23:59:59". It has no anchors of its own, so the patterns built on it add "^"
// and "$".
const QString kStamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");

} // namespace

TEST_F(LogTest, EntriesAreDatedLinesWithTheirDetail) {
    mLog.Write(QStringLiteral("Loading Accounts"));
    mLog.Write(QStringLiteral("Saving failed"), QStringLiteral("disk full"));
    mLog.Write(QStringLiteral("\r"));
    mLog.Write(QStringLiteral("after"));

    const QStringList lines = FileLines(mLog.FilePath());
    // Two dated entries, two empty lines from the carriage return, and the last entry.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + kStamp + QStringLiteral(" Loading Accounts$"))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + kStamp + QStringLiteral(" Saving failed disk full$"))
                    .match(lines[1])
                    .hasMatch());
    // A lone carriage return gives undated empty lines.
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(" after")));
}

TEST_F(LogTest, AMissingOrUnwritableFileNeverRaises) {
    FXLog unset;
    EXPECT_NO_THROW(unset.Write(QStringLiteral("debug log only")));

    // The log's name taken by a folder: the file cannot be opened.
    QDir(mFolder).mkdir(QStringLiteral("Log.txt"));
    EXPECT_NO_THROW(mLog.Write(QStringLiteral("lost")));
    // The folder has to go first, or it would still hold the log's name when the next entry is
    // written.
    QDir(mFolder).rmdir(QStringLiteral("Log.txt"));

    // A deleted log is created again by the next entry.
    mLog.Write(QStringLiteral("again"));
    // One line and not two: the entry that could not be written earlier is not made up for later.
    EXPECT_EQ(FileLines(mLog.FilePath()).size(), 1);
}

TEST_F(LogTest, TwoThreadsWritingAtOnceGiveWholeLines) {
    constexpr int kLines = 300;
    // Long enough to make mixing visible: the pattern below wants one tag, exactly 200 x and a
    // number, so a line with parts from both writers does not match.
    const QString longText(200, QLatin1Char('x'));
    auto writer = [&](const QString& tag) {
        for (int i = 0; i < kLines; ++i)
            mLog.Write(tag + longText, QString::number(i));
    };
    std::thread a(writer, QStringLiteral("A"));
    std::thread b(writer, QStringLiteral("B"));
    a.join();
    b.join();

    const QStringList lines = FileLines(mLog.FilePath());
    ASSERT_EQ(lines.size(), 2 * kLines);
    const QRegularExpression whole(QStringLiteral("^") + kStamp + QStringLiteral(" [AB]x{200} \\d+$"));
    for (const QString& line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

namespace {

// What this process writes to standard error meanwhile, through a pipe, which no file size
// limit touches.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        // If the pipe cannot be made, mSaved stays -1 and standard error is left alone. The read
        // end is set not to block, so the loop in Restore ends when the pipe is empty instead of
        // waiting.
        if (::pipe(mPipe) == 0) {
            ::fcntl(mPipe[0], F_SETFL, O_NONBLOCK);
            mSaved = ::dup(STDERR_FILENO);
            ::dup2(mPipe[1], STDERR_FILENO);
        }
    }
    // Covers a test that returns early from an assertion; otherwise the process would go on
    // writing into the pipe.
    ~StandardErrorCapture() { Restore(); }
    QByteArray Restore() {
        // mSaved doubles as the mark that a redirection is active. A second call, such as the
        // destructor's after an explicit Restore, skips the descriptors and returns the text
        // already kept.
        if (mSaved >= 0) {
            ::dup2(mSaved, STDERR_FILENO);
            ::close(mSaved);
            ::close(mPipe[1]);
            mSaved = -1;
            // The pipe is emptied only here, so what is written during the capture has to fit into
            // its buffer.
            char buffer[4096];
            for (ssize_t n; (n = ::read(mPipe[0], buffer, sizeof buffer)) > 0;)
                mText.append(buffer, n);
            ::close(mPipe[0]);
        }
        return mText;
    }

private:
    int mPipe[2] = {-1, -1};
    int mSaved = -1;
    QByteArray mText;
};

} // namespace

// Cut short by a file size limit, an entry says the system's reason and leaves no part line.
TEST_F(LogTest, AWriteCutShortSaysWhyAndLeavesWholeLines) {
    mLog.Write(QStringLiteral("first"));
    const qint64 size = QFileInfo(mLog.FilePath()).size();
    StandardErrorCapture standardError;
    {
        // Ten more bytes are allowed and the date and time alone take 19, so the entry breaks off
        // inside its stamp. The block keeps the limit to this one write.
        const FileSizeLimit limit(rlim_t(size) + 10);
        mLog.Write(QStringLiteral("a line longer than the ten bytes the limit leaves"));
    }
    const QByteArray said = standardError.Restore();
    // Compared with the system's own wording for EFBIG, so the check does not depend on the
    // language of that text.
    EXPECT_TRUE(said.contains(strerror(EFBIG))) << said.toStdString();
    const QStringList lines = FileLines(mLog.FilePath());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" first")));
}

// At start-up a long log keeps its newest whole lines; a short one stays as it is.
TEST_F(LogTest, TrimmingKeepsTheNewestWholeLinesOfALongLog) {
    mLog.Write(QStringLiteral("short"));
    mLog.Trim();
    EXPECT_EQ(FileLines(mLog.FilePath()).size(), 1);

    {
        QFile file(mLog.FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        // Each line has 48 characters, the number and a newline, about 2.15 million bytes in all,
        // which is just over the 2097152 asserted below. Fewer or shorter lines could fall under
        // it.
        for (int i = 0; i < 40000; ++i)
            file.write("2026-12-31 23:59:59 an older run's entry number " + QByteArray::number(i) + '\n');
    }
    mLog.Write(QStringLiteral("newest"));
    const qint64 before = QFileInfo(mLog.FilePath()).size();
    ASSERT_GT(before, 2 * 1024 * 1024);
    mLog.Trim();
    EXPECT_LE(QFileInfo(mLog.FilePath()).size(), 1024 * 1024);
    const QStringList lines = FileLines(mLog.FilePath());
    ASSERT_GT(lines.size(), 1000);
    const QRegularExpression whole(QStringLiteral("^") + kStamp +
                                   QStringLiteral(" an older run's entry number \\d+$"));
    // Shows that the cut fell between two lines, and also that the oldest entry, "short", is gone.
    EXPECT_TRUE(whole.match(lines.first()).hasMatch()) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" newest")));
    EXPECT_FALSE(QFile(mLog.FilePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        << "still the user's alone";
    // The log has to go on in the trimmed file, after the lines that were kept.
    mLog.Write(QStringLiteral("after"));
    EXPECT_TRUE(FileLines(mLog.FilePath()).last().endsWith(QStringLiteral(" after")));
}
