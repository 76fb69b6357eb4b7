#include "FXPendingFaxesFolder.h"

#include "FXOutgoingFax.h"
#include "FXSentFaxesFolder.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QSet>

FXPendingFaxesFolder::FXPendingFaxesFolder(const QString& parent)
    : FXLocalOutgoingFolder(parent, QStringLiteral("Pending Faxes"),
                            QStringLiteral("Pending Faxes Configuration")) {}

void FXPendingFaxesFolder::Save() {
    try {
        FXLocalOutgoingFolder::Save();
        if (mMarksRead)
            WriteMarks();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent,
                                      bool keepCopy) {
    try {
        if (IndexOf(fax.get()) >= 0) {
            ReadMarks();
            if (const int mark = MarkIndex(fax.get()); mark >= 0)
                mMarked.removeAt(mark);
            Remove(fax);
            // The index without the fax goes to disk first, then the marks without its mark.
            Save();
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
        ReadMarks();
        if (IndexOf(fax.get()) < 0 || MarkIndex(fax.get()) >= 0)
            return;
        mMarked.append(fax);
        WriteMarks();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::ClearBeingSent(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        ReadMarks();
        const int index = MarkIndex(fax.get());
        if (index < 0)
            return;
        mMarked.removeAt(index);
        WriteMarks();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXPendingFaxesFolder::BeingSent(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        ReadMarks();
        return IndexOf(fax.get()) >= 0 && MarkIndex(fax.get()) >= 0;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXPendingFaxesFolder::MarksFile() const {
    return Folder().isEmpty() ? QString()
                              : QDir(Folder()).filePath(QStringLiteral("Pending Faxes Being Sent"));
}

void FXPendingFaxesFolder::ReadMarks() {
    if (mMarksRead)
        return;
    Load();
    QFile file(MarksFile());
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw IOException(QStringLiteral("Cannot read the marks ") + file.fileName(), int(file.error()));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QSet<QString> marks(lines.begin(), lines.end());
        for (int index = 0; index < Count(); ++index) {
            const std::shared_ptr<FXOutgoingFax> fax = Fax(index);
            if (fax && marks.contains(fax->Format()))
                mMarked.append(fax);
        }
    }
    mMarksRead = true;
}

void FXPendingFaxesFolder::WriteMarks() {
    QByteArray content;
    for (const std::weak_ptr<FXOutgoingFax>& marked : std::as_const(mMarked)) {
        const std::shared_ptr<FXOutgoingFax> fax = marked.lock();
        if (fax && IndexOf(fax.get()) >= 0)
            content += fax->Format().toUtf8() + '\n';
    }
    const QString file = MarksFile();
    if (!content.isEmpty())
        FolderItemExtensions::ReplaceWithNewTextFile(file, content,
                                                     QStringLiteral("Pending Faxes Being Sent"));
    else if (QFile::exists(file) && !QFile::remove(file))
        throw IOException(QStringLiteral("Cannot remove the marks ") + file);
}

int FXPendingFaxesFolder::MarkIndex(const FXOutgoingFax* fax) const {
    for (int index = 0; index < mMarked.size(); ++index) {
        if (fax && mMarked[index].lock().get() == fax)
            return index;
    }
    return -1;
}
