#include "FXPendingFaxesFolder.h"

#include "FXOutgoingFax.h"
#include "FXSentFaxesFolder.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "platform/YieldsHeld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

} // namespace

FXPendingFaxesFolder::FXPendingFaxesFolder(const QString& parent)
    : FXLocalOutgoingFolder(parent, QStringLiteral("Pending Faxes"),
                            QStringLiteral("Pending Faxes Configuration")) {}

bool FXPendingFaxesFolder::ReadFolder() {
    ReadList list = ReadIndex();
    const MarksRead marks = ReadMarks(list);
    if (!Publish(std::move(list), [&] {
            mMarked = marks.marked;
            mMarkLinesOnDisk = marks.lines;
        }))
        return false;
    if (!marks.damage.isEmpty())
        RenewMarks(marks.damage);
    return true;
}

void FXPendingFaxesFolder::Save() {
    try {
        if (!Loaded())
            return;
        const std::unique_lock turn = TakeWriteTurn();
        const IndexContent index = MakeIndexContent();
        const QStringList during = MarkLines(&index, true);
        const QStringList after = MarkLines(&index, false);
        const QString marks = MarksFile();
        {
            const platform::RunLockReleaser released;
            // A marked fax whose line changes is marked by its old and its new line until the
            // index holds the new one: a kill between the writes leaves it marked either way.
            if (!mMarkLinesOnDisk ||
                !mMarkLinesOnDisk->contains(QSet<QString>(during.cbegin(), during.cend())))
                WriteMarksFile(marks, during);
            WriteIndex(index);
            if (!mMarkLinesOnDisk || *mMarkLinesOnDisk != QSet<QString>(after.cbegin(), after.cend()))
                WriteMarksFile(marks, after);
        }
        IndexWritten(index);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent,
                                      bool keepCopy) {
    try {
        if (keepCopy) {
            // The copy is what the fax's line here holds, with files of its own: this folder's
            // stay named by its index until it drops the fax.
            auto copy = std::make_shared<FXOutgoingFax>();
            if (!copy->Parse(fax->Format(), sent.Folder()))
                throw IOException(QStringLiteral("The fax \"%1\" cannot be copied into %2")
                                      .arg(fax->Subject(), sent.Folder()));
            try {
                sent.Append(copy);
                sent.Save();
            } catch (...) {
                sent.Remove(copy);
                copy->DeleteFiles();
                throw;
            }
        }
        Delete(fax);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPendingFaxesFolder::MarkBeingSent(const std::shared_ptr<FXOutgoingFax>& fax) {
    try {
        Load();
        if (IndexOf(fax.get()) < 0)
            return;
        if (MarkIndex(fax.get()) < 0)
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

FXPendingFaxesFolder::MarksRead FXPendingFaxesFolder::ReadMarks(const ReadList& list) {
    MarksRead read;
    const MarksOnDisk marks = ReadMarksFile(MarksFile());
    if (!marks.found) {
        read.lines.emplace();
        return read;
    }
    QSet<QString> lines;
    read.damage = marks.reason;
    if (marks.content) {
        for (const QByteArray& bytes : marks.content->split('\n')) {
            if (bytes.isEmpty())
                continue;
            // Each line is a whole index line, as the marks were written; anything else is damage
            // (a cut line, a line end of another system), and no fax can be told unmarked.
            const QString line = QString::fromUtf8(bytes);
            const std::shared_ptr<FXFax> parsed = ParseLine(line);
            if (!parsed || FormatLine(*parsed) != line) {
                read.damage = QStringLiteral("a line is no index line");
                break;
            }
            lines.insert(line);
        }
    }
    // A well-formed line that no listed fax has is the mark of a fax filed since: it goes.
    for (qsizetype i = 0; i < list.faxes.size(); ++i)
        if (!read.damage.isEmpty() || lines.contains(list.lines[i]))
            read.marked.append(std::static_pointer_cast<FXOutgoingFax>(list.faxes[i]));
    if (read.damage.isEmpty())
        read.lines = lines;
    return read;
}

void FXPendingFaxesFolder::RenewMarks(const QString& damage) {
    AppServices::Log(QStringLiteral("Every pending fax of %1 counts as being sent").arg(Folder()));
    try {
        const std::unique_lock turn = TakeWriteTurn();
        const QStringList lines = MarkLines(nullptr, true);
        const QString marks = MarksFile();
        const platform::RunLockReleaser released;
        WriteMarksFile(marks, lines, damage);
    } catch (...) {
        // The marks stay with the faxes in memory; the next mark written raises the reason.
        AppServices::Log(QStringLiteral("The marks of %1 could not be written afresh").arg(Folder()),
                         ExceptionExtensions::ForLog(std::current_exception()));
    }
}

QStringList FXPendingFaxesFolder::MarkLines(const IndexContent* next, bool onDisk) {
    const platform::YieldsHeld atOnePoint;
    QStringList lines;
    const auto add = [&lines](const QString& line) {
        if (!line.isEmpty() && !lines.contains(line))
            lines.append(line);
    };
    for (const std::weak_ptr<FXOutgoingFax>& marked : std::as_const(mMarked)) {
        const std::shared_ptr<FXOutgoingFax> fax = marked.lock();
        if (!fax)
            continue;
        if (onDisk)
            add(LineOnDisk(fax.get()));
        if (!next) {
            if (IndexOf(fax.get()) >= 0)
                add(fax->Format());
            continue;
        }
        for (const auto& [written, line] : next->lines)
            if (written.lock() == fax)
                add(line);
    }
    return lines;
}

void FXPendingFaxesFolder::WriteMarks() {
    const std::unique_lock turn = TakeWriteTurn();
    const QStringList lines = MarkLines(nullptr, true);
    if (mMarkLinesOnDisk && *mMarkLinesOnDisk == QSet<QString>(lines.cbegin(), lines.cend()))
        return;
    const QString marks = MarksFile();
    const platform::RunLockReleaser released;
    WriteMarksFile(marks, lines);
}

void FXPendingFaxesFolder::WriteMarksFile(const QString& file, const QStringList& lines,
                                          const QString& damage) {
    // Unknown until this write is done: a failure leaves the file as it is or as it was.
    mMarkLinesOnDisk.reset();
    struct stat info {};
    bool found = ::lstat(QFile::encodeName(file).constData(), &info) == 0;
    if (found && (!damage.isEmpty() || !S_ISREG(info.st_mode))) {
        AppServices::Log(QStringLiteral("The marks %1 are set aside: %2")
                             .arg(file, damage.isEmpty() ? QStringLiteral("not a regular file") : damage));
        // Kept at its name too until the fresh marks replace it, so that a kill in between leaves
        // marks that mark every fax; a folder cannot be replaced, and goes first.
        bool kept = false;
        if (!S_ISDIR(info.st_mode)) {
            try {
                UnreadableFile::KeepAside(file, kMarksLabel);
                kept = true;
            } catch (const IOException&) {
            }
        }
        if (!kept) {
            UnreadableFile::MoveAside(file, kMarksLabel);
            found = false;
        }
    }
    QByteArray content;
    for (const QString& line : lines)
        content += line.toUtf8() + '\n';
    if (!content.isEmpty()) {
        FolderItemExtensions::ReplaceWithNewTextFile(file, content, kMarksLabel, false);
    } else if (found) {
        if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            throw IOException(QStringLiteral("Cannot remove the marks %1: %2").arg(file, Reason(error)),
                              error);
        }
        FolderItemExtensions::SyncFolder(QFileInfo(file).absolutePath());
    }
    mMarkLinesOnDisk = QSet<QString>(lines.cbegin(), lines.cend());
}

int FXPendingFaxesFolder::MarkIndex(const FXOutgoingFax* fax) const {
    for (int index = 0; index < mMarked.size(); ++index) {
        if (fax && mMarked[index].lock().get() == fax)
            return index;
    }
    return -1;
}
