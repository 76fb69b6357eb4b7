#include "SystemInfo.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/utsname.h>

namespace platform {

QString SystemInfo::DistributionName() {
    QFile file(QStringLiteral("/etc/os-release"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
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

} // namespace platform
