#include "DesktopScripts.h"

#include "ProgramOutput.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

// lp only queues the job; a printing system that does not answer in this time has failed.
constexpr std::chrono::milliseconds kPrintTime{30000};

} // namespace

QString DesktopScripts::OpenLogScript(const QString& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return {};
    return QStringLiteral("OpenLogNoViewer");
}

QString DesktopScripts::PrintWordDocumentScript(const QString& path) {
    const ProgramRun lp =
        ProgramOutput::Capture(QStringLiteral("lp"), {QStringLiteral("--"), path}, kPrintTime);
    if (!lp.startFailure.isEmpty())
        return QStringLiteral("lp could not be started: ") + lp.startFailure;
    if (!lp.ended)
        return QStringLiteral("lp did not finish");
    if (lp.status == 0)
        return {};
    const QString said = QString::fromLocal8Bit(lp.errors).trimmed();
    if (!said.isEmpty())
        return said;
    return QStringLiteral("lp ended with code %1").arg(lp.status.value_or(-1));
}

} // namespace platform
