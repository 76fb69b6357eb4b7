#include "FXPendingFaxesFolder.h"

#include "FXOutgoingFax.h"
#include "FXSentFaxesFolder.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QSet>

FXPendingFaxesFolder::FXPendingFaxesFolder(const QString& parent)
    : FXLocalOutgoingFolder(parent, QStringLiteral("Pending Faxes"),
                            QStringLiteral("Pending Faxes Configuration")) {}

void FXPendingFaxesFolder::FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent,
                                      bool keepCopy) {
    try {
        if (IndexOf(fax.get()) >= 0) {
            const QString mark = MarkOf(fax);
            Remove(fax);
            Save();
            QStringList marks = ReadMarks();
            if (marks.removeAll(mark) > 0)
                WriteMarks(marks);
        }
        if (keepCopy) {
            sent.Append(fax);
            sent.Save();
        } else {
            // No index names them any more: left, they would lie in the folder for good.
            fax->DeleteFiles();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::MarkBeingSent(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        Load();
        if (IndexOf(fax.get()) < 0)
            return;
        QStringList marks = ReadMarks();
        const QString mark = MarkOf(fax);
        if (!marks.contains(mark))
            marks << mark;
        WriteMarks(marks);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::ClearBeingSent(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        if (IndexOf(fax.get()) < 0)
            return;
        QStringList marks = ReadMarks();
        if (marks.removeAll(MarkOf(fax)) > 0)
            WriteMarks(marks);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXPendingFaxesFolder::BeingSent(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        return IndexOf(fax.get()) >= 0 && ReadMarks().contains(MarkOf(fax));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXPendingFaxesFolder::MarksFile() const {
    return Folder().isEmpty() ? QString()
                              : QDir(Folder()).filePath(QStringLiteral("Pending Faxes Being Sent"));
}

QStringList FXPendingFaxesFolder::ReadMarks() const {
    QFile file(MarksFile());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read the marks ") + file.fileName(), int(file.error()));
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void FXPendingFaxesFolder::WriteMarks(const QStringList& marks) {
    QSet<QString> listed;
    for (int index = 0; index < Count(); ++index)
        listed.insert(MarkOf(Fax(index)));
    QByteArray content;
    for (const QString& mark : marks)
        if (listed.contains(mark))
            content += mark.toUtf8() + '\n';
    const QString file = MarksFile();
    if (content.isEmpty()) {
        if (QFile::exists(file) && !QFile::remove(file))
            throw IOException(QStringLiteral("Cannot remove the marks ") + file);
        return;
    }
    FolderItemExtensions::ReplaceWithNewTextFile(file, content, QStringLiteral("Pending Faxes Being Sent"));
}

QString FXPendingFaxesFolder::MarkOf(const std::shared_ptr<FXOutgoingFax>& fax) {
    return fax ? FormatLine(*fax) : QString();
}
