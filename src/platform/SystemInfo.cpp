/*
 * Reads facts about the machine from /etc/os-release, uname, /proc and Qt, afresh at each call.
 * The /proc values go through ProcField, which gives an empty string for an unreadable file or a
 * missing field, while DistributionName falls back to uname.
 */
#include "SystemInfo.h"

#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QThread>

#include <sys/utsname.h>

namespace platform {

QString SystemInfo::DistributionName() {
    QFile file(QStringLiteral("/etc/os-release"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Multiline mode lets ^ and $ match at each line of the file. The quotes are optional and
        // stay outside the capture; an empty name counts as none and leads to the fallback.
        static const QRegularExpression line(QStringLiteral("^PRETTY_NAME=\"?([^\"]*)\"?$"),
                                             QRegularExpression::MultilineOption);
        const auto match = line.match(QString::fromUtf8(file.readAll()));
        if (match.hasMatch() && !match.captured(1).isEmpty())
            return match.captured(1);
    }
    utsname names{};
    return uname(&names) == 0 ? QString::fromUtf8(names.sysname) : QStringLiteral("Linux");
}

QString SystemInfo::KernelRelease() {
    utsname names{};
    return uname(&names) == 0 ? QString::fromUtf8(names.release) : QString();
}

namespace {
// The value of the first line of the /proc file that starts with the field's name.
QString ProcField(const QString& file, const QString& field) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The field's name is escaped because it becomes part of the pattern. From "MemTotal:
    // 16318412 kB" the capture is "16318412 kB", the blanks around the colon being left out.
    const QRegularExpression line(QStringLiteral("^%1\\s*:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    // The first match is taken, so a file with one entry per processor gives the first processor's
    // value. Without a match captured(1) is empty.
    return line.match(QString::fromUtf8(source.readAll())).captured(1).trimmed();
}
} // namespace

QString SystemInfo::ProcessorName() {
    return ProcField(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
}

int SystemInfo::ProcessorCount() {
    return QThread::idealThreadCount();
}

QString SystemInfo::MemoryTotal() {
    return ProcField(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"));
}

QStringList SystemInfo::InterfaceStates() {
    QStringList lines;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        lines << interface.name() + QStringLiteral(": ") +
                     (flags.testFlag(QNetworkInterface::IsUp) ? QStringLiteral("up")
                                                              : QStringLiteral("down")) +
                     (flags.testFlag(QNetworkInterface::IsRunning) ? QStringLiteral(", running") : QString());
    }
    return lines;
}

} // namespace platform
