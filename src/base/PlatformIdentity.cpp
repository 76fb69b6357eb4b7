/*
 * Reads the system's name and kernel release through platform::SystemInfo, and builds the
 * identification strings that carry the program's version. UserAgent extends what XMailer gives,
 * so a change to the mail text changes the HTTP text too.
 */
#include "PlatformIdentity.h"

#include "platform/SystemInfo.h"

#include <QDateTime>
#include <QRegularExpression>

QString PlatformIdentity::PlatformName() {
    return platform::SystemInfo::DistributionName();
}

std::optional<FXVersion> PlatformIdentity::PlatformVersion() {
    // "6.1.0-18-amd64": the first three numbers are major, minor and revision.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto match = numbers.match(platform::SystemInfo::KernelRelease());
    if (!match.hasMatch())
        return std::nullopt;
    FXVersion version;
    version.MajorNumber = match.captured(1).toInt();
    // A part the release lacks is captured as an empty string, which toInt turns into 0: "6.1-rc2"
    // gives 6, 1 and 0.
    version.MinorNumber = match.captured(2).toInt();
    version.RevisionNumber = match.captured(3).toInt();
    return version;
}

QString PlatformIdentity::UserAgent(const FXVersion& version) {
    return XMailer(version) + QStringLiteral("; Linux Qt");
}

QString PlatformIdentity::XMailer(const FXVersion& version) {
    return QStringLiteral("Norvane Ziz Arurod ") + version.Str();
}

float PlatformIdentity::CalculateGMTOffset() {
    return static_cast<float>(QDateTime::currentDateTime().offsetFromUtc());
}
