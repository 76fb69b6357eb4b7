#include "FXPendingFaxesFolder.h"

#include "FXOutgoingFax.h"
#include "FXSentFaxesFolder.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMarksLabel = QStringLiteral("Pending Faxes Being Sent");

QString Reason(int error) {
    return QString::fromLocal8Bit(strerror(error));
}

// What stands at the marks' path: nothing, the content of a regular file read whole, or
// anything else, with the reason it is no marks file.
struct MarksOnDisk {
    bool found = false;
    std::optional<QByteArray> content;
    QString reason;
};

MarksOnDisk ReadMarksFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        const int error = errno;
        return error == ENOENT ? MarksOnDisk{} : MarksOnDisk{true, std::nullopt, Reason(error)};
    }
    // No link is followed and no pipe waited on: the check of the folder must not hang.
    const int fd = S_ISREG(info.st_mode)
                       ? ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                       : -1;
    if (fd < 0 && S_ISREG(info.st_mode)) {
        const int error = errno;
        return {true, std::nullopt, Reason(error)};
    }
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return {true, std::nullopt, QStringLiteral("not a regular file")};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {true, std::nullopt, file.errorString()};
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {true, std::nullopt, file.errorString()};
    return {true, std::move(content), {}};
}

// Whether a regular file, and nothing else, stands at the path.
bool RegularFileAt(const QString& path, bool& found) {
    struct stat info {};
    found = ::lstat(QFile::encodeName(path).constData(), &info) == 0;
    return found && S_ISREG(info.st_mode);
}

} // namespace

FXPendingFaxesFolder::FXPendingFaxesFolder(const QString& parent)
    : FXLocalOutgoingFolder(parent, QStringLiteral("Pending Faxes"),
                            QStringLiteral("Pending Faxes Configuration")) {}

bool FXPendingFaxesFolder::Load() {
    try {
        if (!FXLocalOutgoingFolder::Load())
            return false;
        RememberLines();
        ReadMarks();
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::Save() {
    try {
        // A marked fax whose line changes is marked by its old and its new line until the index
        // holds the new one: a kill between the two writes leaves it marked either way.
        if (Loaded() && MarkedFaxChanged())
            WriteMarks();
        FXLocalOutgoingFolder::Save();
        if (Loaded()) {
            RememberLines();
            WriteMarks();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent,
                                      bool keepCopy) {
    try {
        if (IndexOf(fax.get()) >= 0) {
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
        Load();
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
        Load();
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
        Load();
        return IndexOf(fax.get()) >= 0 && MarkIndex(fax.get()) >= 0;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXPendingFaxesFolder::MarksFile() const {
    return Folder().isEmpty() ? QString() : QDir(Folder()).filePath(kMarksLabel);
}

void FXPendingFaxesFolder::ReadMarks() {
    mMarked.clear();
    const MarksOnDisk marks = ReadMarksFile(MarksFile());
    if (!marks.found)
        return;
    QSet<QString> lines;
    QString damage = marks.reason;
    if (marks.content) {
        for (const QByteArray& bytes : marks.content->split('\n')) {
            if (bytes.isEmpty())
                continue;
            // Each line is a whole index line, as the marks were written; anything else is damage
            // (a cut line, a line end of another system), and no fax can be told unmarked.
            const QString line = QString::fromUtf8(bytes);
            const std::shared_ptr<FXFax> parsed = ParseLine(line);
            if (!parsed || FormatLine(*parsed) != line) {
                damage = QStringLiteral("a line is no index line");
                break;
            }
            lines.insert(line);
        }
    }
    // A well-formed line that no listed fax has is the mark of a fax filed since: it goes.
    for (int index = 0; index < Count(); ++index) {
        const std::shared_ptr<FXOutgoingFax> fax = Fax(index);
        if (fax && (!damage.isEmpty() || lines.contains(fax->Format())))
            mMarked.append(fax);
    }
    if (damage.isEmpty())
        return;
    AppServices::Log(QStringLiteral("Every pending fax of %1 counts as being sent").arg(Folder()));
    try {
        SetMarksAside(damage);
        WriteMarks();
    } catch (...) {
        // The marks stay with the faxes in memory; the next mark written raises the reason.
        AppServices::Log(QStringLiteral("The marks of %1 could not be written afresh").arg(Folder()),
                         ExceptionExtensions::ForLog(std::current_exception()));
    }
}

void FXPendingFaxesFolder::SetMarksAside(const QString& reason) {
    AppServices::Log(QStringLiteral("The marks %1 are set aside: %2").arg(MarksFile(), reason));
    UnreadableFile::MoveAside(MarksFile(), kMarksLabel);
}

void FXPendingFaxesFolder::RememberLines() {
    mLinesOnDisk.clear();
    for (int index = 0; index < Count(); ++index)
        if (const std::shared_ptr<FXOutgoingFax> fax = Fax(index))
            mLinesOnDisk.insert(fax.get(), fax->Format());
}

bool FXPendingFaxesFolder::MarkedFaxChanged() const {
    for (const std::weak_ptr<FXOutgoingFax>& marked : mMarked) {
        const std::shared_ptr<FXOutgoingFax> fax = marked.lock();
        if (fax && IndexOf(fax.get()) >= 0 && mLinesOnDisk.value(fax.get()) != fax->Format())
            return true;
    }
    return false;
}

void FXPendingFaxesFolder::WriteMarks() {
    QByteArray content;
    for (const std::weak_ptr<FXOutgoingFax>& marked : std::as_const(mMarked)) {
        const std::shared_ptr<FXOutgoingFax> fax = marked.lock();
        if (!fax || IndexOf(fax.get()) < 0)
            continue;
        // The index may still hold the line from before a change that is not saved yet.
        const QString current = fax->Format();
        const QString onDisk = mLinesOnDisk.value(fax.get());
        if (!onDisk.isEmpty() && onDisk != current)
            content += onDisk.toUtf8() + '\n';
        content += current.toUtf8() + '\n';
    }
    const QString file = MarksFile();
    bool found = false;
    const bool regular = RegularFileAt(file, found);
    // A link would be written through to a file outside the user data, a folder or pipe never.
    if (found && !regular)
        SetMarksAside(QStringLiteral("not a regular file"));
    if (!content.isEmpty())
        FolderItemExtensions::ReplaceWithNewTextFile(file, content, kMarksLabel);
    else if (regular && ::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        throw IOException(QStringLiteral("Cannot remove the marks %1: %2").arg(file, Reason(error)), error);
    }
}

int FXPendingFaxesFolder::MarkIndex(const FXOutgoingFax* fax) const {
    for (int index = 0; index < mMarked.size(); ++index) {
        if (fax && mMarked[index].lock().get() == fax)
            return index;
    }
    return -1;
}
