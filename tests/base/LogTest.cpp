#include "base/FXLog.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

namespace {

QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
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

const QString kStamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");

} // namespace

TEST_F(LogTest, EntriesAreDatedLinesWithTheirDetail) {
    mLog.Write(QStringLiteral("Loading Accounts"));
    mLog.Write(QStringLiteral("Saving failed"), QStringLiteral("disk full"));
    mLog.Write(QStringLiteral("\r"));
    mLog.Write(QStringLiteral("after"));

    const QStringList lines = FileLines(mLog.FilePath());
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
    QDir(mFolder).rmdir(QStringLiteral("Log.txt"));

    // A deleted log is created again by the next entry.
    mLog.Write(QStringLiteral("again"));
    EXPECT_EQ(FileLines(mLog.FilePath()).size(), 1);
}

TEST_F(LogTest, TwoThreadsWritingAtOnceGiveWholeLines) {
    constexpr int kLines = 300;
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
