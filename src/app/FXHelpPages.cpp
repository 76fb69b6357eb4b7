/*
 * Turns a page name into a file beside the program and opens it only after several checks. Walk
 * tests the path's text step by step, Document then resolves links and compares the result with
 * the resolved help folder, and IsDocument judges the file itself. An empty string means refusal
 * throughout, and Show turns it into the alert.
 */
#include "FXHelpPages.h"

#include "FXDesktopLauncher.h"
#include "base/AppServices.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace {
const QString kFolderPathKey = QStringLiteral("HelpFolderPath");
// The kinds that help is written in, told by name and content: a program, a script or a
// desktop entry is none of them.
const QStringList kDocumentTypes{QStringLiteral("text/html"),       QStringLiteral("application/xhtml+xml"),
                                 QStringLiteral("application/pdf"), QStringLiteral("text/plain"),
                                 QStringLiteral("image/png"),       QStringLiteral("image/jpeg"),
                                 QStringLiteral("image/gif")};
// One of these bits is enough to refuse a file.
constexpr QFileDevice::Permissions kExecutable =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
} // namespace

QString FXHelpPages::HelpFolder() const {
    QString path = AppServices::LocalizedString(kFolderPathKey);
    // Walk refuses empty steps, and "Help/" would split into "Help" and "".
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // A refused path comes back empty, which is no folder, so the result is empty too.
    const QFileInfo folder(Walk(path));
    return folder.isDir() ? folder.canonicalFilePath() : QString();
}

QString FXHelpPages::Document(const QString& page) const {
    const QString folder = HelpFolder();
    // The two texts are joined without a separator: "Help/" and "a.html" give "Help/a.html", but
    // "Help" would give "Helpa.html".
    const QString found = Walk(AppServices::LocalizedString(kFolderPathKey) + page);
    if (folder.isEmpty() || found.isEmpty())
        return {};
    const QString document = QFileInfo(found).canonicalFilePath();
    // The added "/" matters: with the folder "/app/Help", the file "/app/Help2/a.html" would
    // otherwise pass.
    if (!document.startsWith(folder + QLatin1Char('/'))) {
        AppServices::Log(QStringLiteral("Help page outside the help folder refused: ") + page);
        return {};
    }
    // The resolved file is tested, so a link's harmless name cannot hide what it points to.
    if (!IsDocument(document)) {
        AppServices::Log(QStringLiteral("Help page that is no document refused: ") + page);
        return {};
    }
    return document;
}

void FXHelpPages::Show(const QString& page) const {
    const QString document = Document(page);
    if (document.isEmpty())
        ShowNotFound(AppServices::LocalizedString(kFolderPathKey) + page);
    else
        FXDesktopLauncher::Open(QUrl::fromLocalFile(document));
}

void FXHelpPages::ShowNotFound(const QString& path) {
    AppServices::Notice(AppServices::LocalizedString(QStringLiteral("HelpNotFound")),
                        AppServices::LocalizedString(QStringLiteral("HelpNotFoundMessage"), {path}));
}

QString FXHelpPages::Walk(const QString& path) const {
    QString item = mApplicationFolder;
    for (const QString& step : path.split(QLatin1Char('/'))) {
        // An empty step is also what an absolute path or a doubled "/" gives.
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return {};
        item = QDir(item).filePath(step);
        // exists() follows links, so a dangling link ends the walk as well.
        if (!QFileInfo::exists(item))
            return {};
    }
    return item;
}

bool FXHelpPages::IsDocument(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile() || (info.permissions() & kExecutable))
        return false;
    return kDocumentTypes.contains(QMimeDatabase().mimeTypeForFile(info).name());
}
