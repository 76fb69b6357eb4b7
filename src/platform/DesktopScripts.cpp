#include "DesktopScripts.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

// lp only queues the job; a printing system that does not answer in this time has failed.
const int kPrintTimeoutMs = 30000;

} // namespace

QString DesktopScripts::OpenLogScript(const QString& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return {};
    return QStringLiteral("OpenLogNoViewer");
}

QString DesktopScripts::PrintWordDocumentScript(const QString& path) {
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("--"), path});
    if (!lp.waitForStarted(kPrintTimeoutMs))
        return QStringLiteral("lp could not be started: ") + lp.errorString();
    if (!lp.waitForFinished(kPrintTimeoutMs)) {
        lp.kill();
        lp.waitForFinished(kPrintTimeoutMs);
        return QStringLiteral("lp did not finish");
    }
    if (lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    if (!said.isEmpty())
        return said;
    return QStringLiteral("lp ended with code %1").arg(lp.exitCode());
}

} // namespace platform
