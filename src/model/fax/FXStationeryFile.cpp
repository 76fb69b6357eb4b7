/*
 * Turns a composed fax into a self-contained file and back. Writing first copies the attachments'
 * files into the folder beside the target, then formats the copy's record, and replaces the target
 * last, so that the record names the copies and a failure before that step leaves the target as it
 * was. Reading takes the first line, parses it, drops attachments whose files lie elsewhere and,
 * when asked, copies the rest once more. Both directions find the folder through
 * AttachmentsFolder, so the file and its folder belong together by title.
 */
#include "FXStationeryFile.h"

#include "FXAttachment.h"
#include "FXOutgoingFax.h"
#include "base/AppServices.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Takes only the files listed by this save, so that files of an earlier save in the same folder
// stay.
void RemoveCopies(const QStringList& made) {
    for (const QString& file : made)
        QFile::remove(file);
}

// The canonical folder of an existing file; empty for none.
QString CanonicalFolder(const QString& file) {
    // Links are resolved first: a link inside the attachments folder counts as lying where its
    // target lies.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return canonical.isEmpty() ? QString() : QFileInfo(canonical).absolutePath();
}

} // namespace

QString FXStationeryFile::SuggestedName(const QString& windowTitle) {
    QString title = windowTitle;
    if (title.size() >= 2 && title.startsWith(QLatin1Char('<')) && title.endsWith(QLatin1Char('>')))
        title = title.mid(1, title.size() - 2);
    QString name;
    for (const QChar c : std::as_const(title)) {
        if (c != QLatin1Char('/') && c.category() != QChar::Other_Control)
            name += c;
    }
    // Runs after slashes and control characters are gone, since their removal can bring a dot to
    // the front: "<../a>" becomes "../a", then "..a", then "a", and gives "a.nvc".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QString() : name + QStringLiteral(".nvc");
}

QString FXStationeryFile::AttachmentsFolder(const QString& file) {
    const QFileInfo info(file);
    return QDir(info.absolutePath())
        .filePath(FolderItemExtensions::Title(file) + QLatin1Char(' ') +
                  AppServices::LocalizedString(QStringLiteral("SaveAttachmentsFolderSuffix")));
}

FXStationeryFile::WriteResult FXStationeryFile::Write(const FXOutgoingFax& composed, const QString& file) {
    QString folder;
    if (composed.AttachmentCount() > 0) {
        folder = AttachmentsFolder(file);
        // A folder of that name from an earlier save is used as it is.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
            AppServices::Log(QStringLiteral("Cannot create the stationery's attachments folder ") + folder);
            return WriteResult::CantOpen;
        }
    }
    FXOutgoingFax copy;
    // Filled while the copying goes on, so that the files made before an exception are known and
    // can be removed.
    QStringList made;
    try {
        // The inner handlers turn file errors into results; the outer one removes the copies for
        // every other exception and passes it on.
        try {
            copy.CreateStationery(composed, folder, &made);
        } catch (const IOException&) {
            AppServices::Log(QStringLiteral("Cannot copy the stationery's attachments into ") + folder);
            RemoveCopies(made);
            return WriteResult::CantOpen;
        }
        const QString text = copy.Format();
        if (text.isEmpty()) {
            RemoveCopies(made);
            return WriteResult::CantFormat;
        }
        try {
            FolderItemExtensions::ReplaceWithNewTextFile(file, (text + QLatin1Char('\n')).toUtf8(),
                                                         QStringLiteral("stationery"));
        } catch (const IOException&) {
            RemoveCopies(made);
            return WriteResult::CantOpen;
        }
        return WriteResult::Saved;
    } catch (...) {
        RemoveCopies(made);
        throw;
    }
}

std::shared_ptr<FXOutgoingFax> FXStationeryFile::Read(const QString& file, const QString& copyFilesTo) {
    QFile input(file);
    // Only a file: opening a named pipe would wait for a writer.
    if (!QFileInfo(file).isFile() || !input.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray line = input.readLine();
    input.close();
    // readLine keeps the line end, which is no part of the record; the loop takes off "\r\n" as
    // well as "\n".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    auto fax = std::make_shared<FXOutgoingFax>();
    if (!fax->Parse(QString::fromUtf8(line)))
        return nullptr;

    // A record names files by absolute paths: one of another folder would put any file the user
    // can read into the fax. An attachments folder that is a link is another folder.
    const QFileInfo folder(AttachmentsFolder(file));
    if (folder.isSymLink())
        AppServices::Log(
            QStringLiteral("The stationery %1 has a link for its attachments folder: none is kept")
                .arg(file));
    // Empty for a link and for a missing folder; every attachment with a rendered file is then
    // left out.
    const QString own = folder.isSymLink() ? QString() : folder.canonicalFilePath();
    QList<std::shared_ptr<FXAttachment>> kept;
    for (int i = 0; i < fax->AttachmentCount(); ++i) {
        const std::shared_ptr<FXAttachment> attachment = fax->Attachment(i);
        const QString rendered = attachment->RenderedFile();
        // The file's immediate folder must match: one in a subfolder is left out too, as is one
        // that does not exist. An attachment without a rendered file names nothing to check and
        // stays.
        if (!rendered.isEmpty() && (own.isEmpty() || CanonicalFolder(rendered) != own)) {
            AppServices::Log(QStringLiteral("The stationery %1 names a file outside its folder, left out: %2")
                                 .arg(file, rendered));
            continue;
        }
        // The files belong to the stationery, which must still have them when it is opened again.
        attachment->SetDeleteAfterSending(false);
        kept.append(attachment);
    }
    // The list is rebuilt only when something was left out; kept shares ownership, so its
    // attachments outlive the clearing and keep their order.
    if (kept.size() != fax->AttachmentCount()) {
        fax->DeleteAllAttachments();
        for (const std::shared_ptr<FXAttachment>& attachment : std::as_const(kept))
            fax->AppendAttachment(attachment);
    }
    if (copyFilesTo.isEmpty())
        return fax;
    // Copies from the filtered fax, never from the raw record. Unlike in Write, an exception from
    // the copying reaches the caller.
    auto opened = std::make_shared<FXOutgoingFax>();
    opened->CreateStationery(*fax, copyFilesTo);
    return opened;
}
