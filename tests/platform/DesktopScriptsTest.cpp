#include "platform/DesktopScripts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using platform::DesktopScripts;

// Paths that a shell line would split, run or read as an option.
const QStringList kCraftedNames = {QStringLiteral("my fax cover.doc"), QStringLiteral("$(touch ran).doc"),
                                   QStringLiteral("a;touch ran;.doc"), QStringLiteral("-d evil.doc"),
                                   QStringLiteral("100% #1.doc")};

// An "lp" of the test's own, first on PATH, that runs the given shell body.
class FakeLp {
public:
    explicit FakeLp(const QByteArray& body) : mFolder(QDir::home().filePath(QStringLiteral("fake-bin"))) {
        QDir().mkpath(mFolder);
        QFile script(QDir(mFolder).filePath(QStringLiteral("lp")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        mPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(mFolder) + ":" + mPath);
    }
    ~FakeLp() { qputenv("PATH", mPath); }

    QString Folder() const { return mFolder; }

private:
    QString mFolder;
    QByteArray mPath;
};

TEST(DesktopScriptsTest, LpGetsEachCraftedPathAsOneArgumentAfterTheOptionsEnd) {
    const FakeLp lp(R"(printf '%s\0' "$@" > "$HOME/lp-arguments")");
    for (const QString& name : kCraftedNames) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir::home().filePath(name);
        EXPECT_EQ(DesktopScripts::PrintWordDocumentScript(path), QString());
        QFile recorded(QDir::home().filePath(QStringLiteral("lp-arguments")));
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
        const QList<QByteArray> arguments = recorded.readAll().split('\0');
        EXPECT_EQ(arguments, (QList<QByteArray>{"--", QFile::encodeName(path), ""}));
    }
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral("ran"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("ran"))));
}

TEST(DesktopScriptsTest, FailingLpGivesItsOwnWords) {
    const FakeLp lp("echo 'lp: The printer or class does not exist.' >&2\nexit 1");
    EXPECT_EQ(DesktopScripts::PrintWordDocumentScript(QDir::home().filePath(QStringLiteral("a.doc"))),
              QStringLiteral("lp: The printer or class does not exist."));
}

TEST(DesktopScriptsTest, MissingLpIsAnErrorText) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(QDir::home().filePath(QStringLiteral("nothing-here"))));
    const QString failure =
        DesktopScripts::PrintWordDocumentScript(QDir::home().filePath(QStringLiteral("a.doc")));
    qputenv("PATH", path);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("lp could not be started"))) << failure.toStdString();
}

// Receives what the desktop would open.
// lp runs apart from the caller's memory: a child started on it (as QProcess starts one) leaves
// ThreadSanitizer blind to the caller's later locks, so that what it hands to another thread
// under one is reported as a race.
TEST(DesktopScriptsTest, TheCallersLaterLocksStillOrderWhatItSharesWithAnotherThread) {
    const FakeLp lp("exit 0");
    ASSERT_EQ(DesktopScripts::PrintWordDocumentScript(QDir::home().filePath(QStringLiteral("a.doc"))),
              QString());
    std::mutex mutex;
    std::condition_variable changed;
    int shared = 0;
    bool read = false;
    std::thread reader([&] {
        std::lock_guard lock(mutex);
        read = shared == 0;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return read; }));
        shared = 1;
    }
    reader.join();
}

class Opener : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

TEST(DesktopScriptsTest, LogOpensOnTheDesktopAsThatFileOrGivesAKey) {
    // This program has no desktop to ask: without a handler the log cannot be shown.
    const QString log = QDir::home().filePath(QStringLiteral("100% #1 Log.txt"));
    EXPECT_EQ(DesktopScripts::OpenLogScript(log), QStringLiteral("OpenLogNoViewer"));

    Opener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
    EXPECT_EQ(DesktopScripts::OpenLogScript(log), QString());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toLocalFile(), log);
}

} // namespace

#include "DesktopScriptsTest.moc"
