#include "FXNotifier.h"

#include "FXClientSession.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {
const QString kProgramName = QStringLiteral("norvane-notify");

QString& ProgramFolderSetting() {
    static QString folder;
    return folder;
}

// The kernel's name of a process: what it executed, cut to 15 bytes.
QString ProcessName(pid_t pid) {
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The "Exec" line that the entry holds; empty for none.
QString ExistingExecLine(const QString& entry) {
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line).trimmed();
    }
    return {};
}

void Alert(const char* message, const char* explanation) {
    AppServices::Notice(AppServices::LocalizedString(QLatin1String(message)),
                        AppServices::LocalizedString(QLatin1String(explanation)));
}
} // namespace

void FXNotifier::SetProgramFolder(const QString& folder) {
    ProgramFolderSetting() = folder;
}

QString FXNotifier::ProgramFolder() {
    return ProgramFolderSetting().isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolderSetting();
}

QString FXNotifier::LockFile() {
    // Where the notifier takes it: the user's runtime folder as Qt finds it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(kProgramName + QStringLiteral(".lock"));
}

QString FXNotifier::StartupItemFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/") + kProgramName + QStringLiteral(".desktop"));
}

QString FXNotifier::Find() {
    try {
        // A fixed place beside the client, never a search: what runs is what was installed.
        const QFileInfo program(QDir(ProgramFolder()).filePath(kProgramName));
        return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::optional<pid_t> FXNotifier::Holder() {
    QLockFile lock(LockFile());
    qint64 pid = 0;
    QString host;
    QString application;
    // Read, never taken: a notifier starting now must not find its lock held by the client.
    // The runtime folder is the machine's own, so the holder's host is this one.
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return std::nullopt;
    // A holder that ended, or a process that took its number since, holds nothing.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return std::nullopt;
    if (ProcessName(pid_t(pid)) != kProgramName)
        return std::nullopt;
    return pid_t(pid);
}

bool FXNotifier::Running() {
    return Holder().has_value();
}

void FXNotifier::Launch() {
    try {
        if (Running())
            return;
        const QString program = Find();
        if (program.isEmpty()) {
            AppServices::Log(QStringLiteral("Can't launch Norvane Notify because it can't be found"));
            return;
        }
        if (!QProcess::startDetached(program, {}, ProgramFolder()))
            AppServices::Log(QStringLiteral("Failed to launch Norvane Notify"), program);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXNotifier::QuitNotifier() {
    try {
        const std::optional<pid_t> holder = Holder();
        if (!holder)
            return;
        // Its close event logs its accounts out before it ends.
        if (::kill(*holder, SIGTERM) != 0)
            AppServices::Log(QStringLiteral("Failed to send the quit signal to Norvane Notify"),
                             QString::fromLocal8Bit(strerror(errno)));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::optional<QString> FXNotifier::ExecLine(const QString& program) {
    QString quoted;
    for (const QChar c : program) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
        // Within quotes these four take a backslash, and every backslash is itself escaped once
        // more as the entry's strings want; a percent sign would be a field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // Launchers that check the program before they start it (GLib) look for the first word as
    // written, before "%%" becomes "%": a path with a percent sign goes as env's argument.
    const QString launcher = program.contains(QLatin1Char('%')) ? QStringLiteral("/usr/bin/env ") : QString();
    return QStringLiteral("Exec=") + launcher + QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool FXNotifier::InstallStartupItem() {
    try {
        const QString entry = StartupItemFile();
        const QString program = Find();
        if (program.isEmpty()) {
            AppServices::Log(
                QStringLiteral("Can't install the Norvane Notify startup item because it can't be found"));
            return false;
        }
        const std::optional<QString> exec = ExecLine(program);
        if (!exec) {
            AppServices::Log(QStringLiteral("Failed to install the Norvane Notify startup item"),
                             QStringLiteral("Its path holds a control character"));
            RemoveStaleStartupItem(entry);
            return false;
        }
        // An entry of the same program stays; one of a moved client or another copy is replaced.
        if (ExistingExecLine(entry) == *exec)
            return true;
        QDir().mkpath(QFileInfo(entry).absolutePath());
        QSaveFile file(entry);
        const QByteArray content =
            QByteArrayLiteral("[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Norvane Notify\n"
                              "Comment=Announces new faxes and the end of sent ones\n") +
            exec->toUtf8() +
            QByteArrayLiteral("\n"
                              "Terminal=false\n"
                              "NoDisplay=true\n"
                              "X-GNOME-Autostart-enabled=true\n");
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
            AppServices::Log(QStringLiteral("Failed to install the Norvane Notify startup item"),
                             file.errorString());
            RemoveStaleStartupItem(entry);
            return false;
        }
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXNotifier::RemoveStaleStartupItem(const QString& entry) {
    QFile stale(entry);
    if (stale.exists() && !stale.remove())
        AppServices::Log(QStringLiteral("Failed to remove the stale Norvane Notify startup item"),
                         stale.errorString());
}

bool FXNotifier::UninstallStartupItem() {
    try {
        QFile entry(StartupItemFile());
        if (!entry.exists() || entry.remove())
            return true;
        AppServices::Log(QStringLiteral("Failed to uninstall the Norvane Notify startup item"),
                         entry.errorString());
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXNotifier::CheckSetup(const FXClientSession& session, bool showAlerts) {
    try {
        if (session.NotificationsActive()) {
            if (!InstallStartupItem() && showAlerts)
                Alert("NotifierCantInstallStartupItem", "NotifierCantInstallStartupItemMessage");
            Launch();
        } else {
            if (!UninstallStartupItem() && showAlerts)
                Alert("NotifierCantUninstallStartupItem", "NotifierCantUninstallStartupItemMessage");
            QuitNotifier();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
