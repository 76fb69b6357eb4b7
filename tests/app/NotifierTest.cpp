#include "AppFixture.h"

#include "app/FXNotifier.h"
#include "model/FXAccountRegistry.h"
#include "rpc/FXSessionContext.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What a notifier does that the client sees: it holds its lock while it runs, and ends on
// SIGTERM. It tells each start and end in a file of the home.
QByteArray StandInNotifier(const QString& lock, const QString& events) {
    return QStringLiteral("#!/bin/sh\n"
                          "echo started >> '%2'\n"
                          "printf '%s\\nnorvane-notify\\n\\n' \"$$\" > '%1'\n"
                          "trap 'echo ended >> \"%2\"; rm -f \"%1\"; kill $child 2>/dev/null; exit 0' TERM\n"
                          "while :; do sleep 10 & child=$!; wait $child; done\n")
        .arg(lock, events)
        .toUtf8();
}

class Notifier : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        events = QDir(TemporaryHome::Path()).filePath(QStringLiteral("notifier-events"));
        Open();
    }

    void TearDown() override {
        // A stand-in still running ends with the test.
        FXNotifier::QuitNotifier();
        EXPECT_TRUE(WaitFor([] { return !FXNotifier::Running(); }, 10000));
        FXNotifier::SetProgramFolder(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Programs")));
        AppFixture::TearDown();
    }

    // The stand-in as the notifier in that folder of the client's programs.
    QString InstallStandIn(const QString& folder) {
        const QString program = QDir(folder).filePath(QStringLiteral("norvane-notify"));
        Write(program, StandInNotifier(FXNotifier::LockFile(), events));
        QFile::setPermissions(program,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FXNotifier::SetProgramFolder(folder);
        return program;
    }

    std::shared_ptr<FXAccount> NotifyingAccount() {
        auto account = FXAccount::New();
        account->SetName(QStringLiteral("Desk"));
        account->SetRememberPassword(true);
        account->SetShowNotifications(true);
        account->SetNotifyWindow(true);
        return account;
    }

    QStringList Events() const {
        return QString::fromUtf8(Content(events)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString events;
};

TEST_F(Notifier, RunsAndStartsAtLoginExactlyWhileAnAccountWantsNotifications) {
    const QString program = InstallStandIn(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Programs")));
    const auto account = NotifyingAccount();
    FXSessionContext::Current().Accounts().AddAccount(account);
    EXPECT_TRUE(Content(FXNotifier::StartupItemFile()).contains("\nExec=\"" + program.toUtf8() + "\"\n"));
    ASSERT_TRUE(WaitFor([] { return FXNotifier::Running(); }, 10000));
    EXPECT_EQ(FXNotifier::Find(), program);

    // Already running: a check starts no second one.
    FXNotifier::CheckSetup(mApp->ClientSession(), true);
    account->SetShowNotifications(false);
    FXSessionContext::Current().Accounts().AccountChanged(account);
    EXPECT_FALSE(QFile::exists(FXNotifier::StartupItemFile()));
    // The stand-in tells its end before it lets its lock go.
    ASSERT_TRUE(WaitFor([] { return !FXNotifier::Running(); }, 10000));
    EXPECT_EQ(Events(), (QStringList{"started", "ended"}));

    account->SetShowNotifications(true);
    FXSessionContext::Current().Accounts().AccountChanged(account);
    ASSERT_TRUE(WaitFor([] { return FXNotifier::Running(); }, 10000));
    FXSessionContext::Current().Accounts().RemoveAccount(account);
    ASSERT_TRUE(WaitFor([] { return !FXNotifier::Running(); }, 10000));
    EXPECT_FALSE(QFile::exists(FXNotifier::StartupItemFile()));
    EXPECT_EQ(Events(), (QStringList{"started", "ended", "started", "ended"}));
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}

TEST_F(Notifier, AMissingNotifierIsLoggedAndToldOnlyWhenAlertsAreOn) {
    mApp->ClientSession().AppendAccount(NotifyingAccount());
    const qsizetype before = LogMessages(mApp->ClientSession().UserDataFolder()).size();
    FXNotifier::CheckSetup(mApp->ClientSession(), false);
    EXPECT_TRUE(VisibleAlerts().isEmpty());
    FXNotifier::CheckSetup(mApp->ClientSession(), true);
    EXPECT_EQ(LogMessages(mApp->ClientSession().UserDataFolder()).mid(before),
              (QStringList{"Can't install the Norvane Notify startup item because it can't be found",
                           "Can't launch Norvane Notify because it can't be found",
                           "Can't install the Norvane Notify startup item because it can't be found",
                           "Can't launch Norvane Notify because it can't be found"}));
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), mApp->LocalizedString(QStringLiteral("NotifierCantInstallStartupItem")));
    EXPECT_EQ(alerts[0]->informativeText(),
              mApp->LocalizedString(QStringLiteral("NotifierCantInstallStartupItemMessage")));
    EXPECT_NE(alerts[0]->text(), QStringLiteral("NotifierCantInstallStartupItem"));
    delete alerts[0];
    EXPECT_FALSE(QFile::exists(FXNotifier::StartupItemFile()));
}

// The entry's Exec line quotes the program's path by the desktop entry's rules; an entry that
// already starts this program is left as it is, one of another program replaced.
TEST_F(Notifier, TheLoginItemIsWrittenAfreshOnlyWhenItStartsAnotherProgram) {
    InstallStandIn(QDir(TemporaryHome::Path()).filePath(QStringLiteral("A \"b\" $c `d` \\e 100%")));
    const QString entry = FXNotifier::StartupItemFile();
    ASSERT_TRUE(FXNotifier::InstallStartupItem());
    const QByteArray exec = "Exec=/usr/bin/env \"" + QFile::encodeName(TemporaryHome::Path()) +
                            "/A \\\\\"b\\\\\" \\\\$c \\\\`d\\\\` \\\\\\\\e 100%%/norvane-notify\"";
    EXPECT_TRUE(Content(entry).split('\n').contains(exec)) << Content(entry).toStdString();

    Write(entry, Content(entry) + "X-Kept=true\n");
    ASSERT_TRUE(FXNotifier::InstallStartupItem());
    EXPECT_TRUE(Content(entry).endsWith("X-Kept=true\n"));

    Write(entry, "[Desktop Entry]\nExec=\"/opt/old/norvane-notify\"\nX-Kept=true\n");
    ASSERT_TRUE(FXNotifier::InstallStartupItem());
    EXPECT_TRUE(Content(entry).split('\n').contains(exec));
    EXPECT_FALSE(Content(entry).contains("X-Kept"));

    EXPECT_TRUE(FXNotifier::UninstallStartupItem());
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_TRUE(FXNotifier::UninstallStartupItem()) << "no entry is no failure";
}

// As a desktop reads it: GLib checks that the first word names a program before it turns "%%"
// into "%", and so refuses an entry whose program path itself holds the percent sign.
TEST_F(Notifier, ALoginItemWithAPercentSignInItsPathStartsTheNotifier) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "no GLib launcher on this system";
    InstallStandIn(QDir(TemporaryHome::Path()).filePath(QStringLiteral("100% \"sure\"")));
    ASSERT_TRUE(FXNotifier::InstallStartupItem());
    ChildProcess launcher(gio, {QStringLiteral("launch"), FXNotifier::StartupItemFile()});
    EXPECT_EQ(launcher.WaitForExit(15000), std::optional<int>(0));
    EXPECT_TRUE(WaitFor([] { return FXNotifier::Running(); }, 10000));
}

// A path no entry can carry leaves no entry at all: the old one would start another program at
// the next login.
TEST_F(Notifier, AnOlderLoginItemGoesWhenTheNewOneCannotBeWritten) {
    for (const QString& folder : {QStringLiteral("tab\there"), QStringLiteral("new\nline")}) {
        SCOPED_TRACE(folder.toStdString());
        Write(FXNotifier::StartupItemFile(), "[Desktop Entry]\nExec=\"/opt/old/norvane-notify\"\n");
        InstallStandIn(QDir(TemporaryHome::Path()).filePath(folder));
        EXPECT_FALSE(FXNotifier::InstallStartupItem());
        EXPECT_FALSE(QFile::exists(FXNotifier::StartupItemFile()));
    }
}

TEST_F(Notifier, OnlyALiveNotifierHoldsItsLock) {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::pair<const char*, QByteArray> locks[] = {
        {"NoLockFile", QByteArray()},
        // A live process that is no notifier: this test itself.
        {"AnotherProgramsProcess", QByteArray::number(::getpid()) + "\nnorvane-notify\n\n"},
        {"AnEndedProcess", QByteArray::number(ended) + "\nnorvane-notify\n\n"},
        {"NoNumber", "norvane-notify\n"},
    };
    for (const auto& [name, lock] : locks) {
        SCOPED_TRACE(name);
        QFile::remove(FXNotifier::LockFile());
        if (!lock.isNull())
            Write(FXNotifier::LockFile(), lock);
        EXPECT_FALSE(FXNotifier::Running());
    }
    QFile::remove(FXNotifier::LockFile());
}

} // namespace
