#include "PrinterDriverInfo.h"

#include "CancelToken.h"
#include "RunLockReleaser.h"

#include <QProcess>
#include <QRegularExpression>

#include <chrono>

namespace platform {

namespace {

const QString kPrefix = QStringLiteral("Norvane Fax PPD File Version: ");
constexpr std::chrono::milliseconds kAnswerTime{5000};
// How often a wait for lpoptions looks at the worker's cancel.
constexpr std::chrono::milliseconds kCancelCheck{100};

// lpoptions' listing of the queue, empty when it did not answer in time or failed.
QString QueueOptions(const QString& queue) {
    const CancelToken token = CancelToken::Current();
    QProcess lpoptions;
    lpoptions.setStandardInputFile(QProcess::nullDevice());
    // A plain fork: Qt's vfork-like start runs the child on this process's memory, which
    // ThreadSanitizer cannot follow in the client's thread suites.
    lpoptions.setChildProcessModifier([] {});
    lpoptions.start(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue});
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    bool ended = false;
    {
        // The print system may be slow to answer; the other threads go on meanwhile.
        RunLockReleaser released;
        if (!lpoptions.waitForStarted(static_cast<int>(kAnswerTime.count())))
            return {};
        while (!ended && !token.Cancelled() && std::chrono::steady_clock::now() < deadline)
            ended = lpoptions.waitForFinished(static_cast<int>(kCancelCheck.count())) ||
                    lpoptions.state() == QProcess::NotRunning;
    }
    if (!ended) {
        lpoptions.kill();
        lpoptions.waitForFinished();
    }
    token.ThrowIfCancelled();
    if (!ended || lpoptions.exitStatus() != QProcess::NormalExit || lpoptions.exitCode() != 0)
        return {};
    return QString::fromUtf8(lpoptions.readAllStandardOutput());
}

} // namespace

QString PrinterDriverInfo::Version() {
    for (const char* queue : {"_Norvane_Fax", "_Nor_vane_Fax", "NORVANE_FAX"}) {
        if (const auto makeAndModel = MakeAndModelOfOptions(QueueOptions(QLatin1String(queue))))
            return kPrefix + VersionOfMakeAndModel(*makeAndModel);
    }
    return kPrefix + QStringLiteral("Unknown or not installed");
}

QString PrinterDriverInfo::VersionOfMakeAndModel(const QString& makeAndModel) {
    const qsizetype comma = makeAndModel.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : makeAndModel.mid(comma + 1).trimmed();
}

std::optional<QString> PrinterDriverInfo::MakeAndModelOfOptions(const QString& options) {
    // lpoptions quotes a value with blanks in single quotes and escapes nothing inside: the
    // value ends at the quote that the next option or the end follows.
    static const QRegularExpression option(
        QStringLiteral(R"((?:^|\s)printer-make-and-model=(?:'(.*?)'(?=\s+[\w-]+(?:=|\s|$)|\s*$)|(\S*)))"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = option.match(options);
    if (!match.hasMatch())
        return std::nullopt;
    return match.hasCaptured(1) ? match.captured(1) : match.captured(2);
}

} // namespace platform
