#include "FXLocalFaxFolder.h"

#include "FXFax.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"
#include "platform/YieldsHeld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

QString FXLocalFaxFolder::Where(const char* operation) const {
    return mClassName + QLatin1Char('.') + QLatin1String(operation);
}

QString FXLocalFaxFolder::IndexFile() const {
    return mFolder.isEmpty() ? QString() : QDir(mFolder).filePath(mFilename);
}

QString FXLocalFaxFolder::CreateFolder(const QString& parent, const QString& name) {
    const QString folder = QDir(parent).filePath(name);
    FolderItemExtensions::CreatePrivateFolder(folder);
    FolderItemExtensions::ChangePermissions(folder, true, true);
    return folder;
}

void FXLocalFaxFolder::Append(const std::shared_ptr<FXObject>& item) {
    try {
        if (!Accepts(item.get()) || IndexOf(item.get()) >= 0)
            return;
        Load();
        auto fax = std::static_pointer_cast<FXFax>(item);
        // Files first: a fax whose files cannot be moved is not listed.
        fax->MoveFilesTo(mFolder);
        mFaxes.append(fax);
        FXFolder::Append(item);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Append"));
    }
}

void FXLocalFaxFolder::Remove(const std::shared_ptr<FXObject>& item) {
    try {
        const int index = IndexOf(item.get());
        if (index < 0)
            return;
        mFaxes.removeAt(index);
        FXFolder::Remove(item);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Remove"));
    }
}

void FXLocalFaxFolder::Delete(const std::shared_ptr<FXFax>& fax) {
    try {
        const int index = IndexOf(fax.get());
        if (index >= 0) {
            Remove(fax);
            try {
                Save();
            } catch (...) {
                // The save hands the run lock over, so the list may have changed meanwhile.
                if (IndexOf(fax.get()) < 0) {
                    mFaxes.insert(std::min<qsizetype>(index, mFaxes.size()), fax);
                    FXFolder::Append(fax);
                }
                throw;
            }
        }
        fax->DeleteFiles();
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Delete"));
    }
}

bool FXLocalFaxFolder::Restore(const std::shared_ptr<FXFax>& fax, const QString& line) {
    try {
        if (line.isEmpty() || IndexOf(fax.get()) < 0)
            return false;
        const std::shared_ptr<FXFax> stored = ParseLine(line);
        if (!stored)
            return false;
        {
            // No other thread sees the fax half restored.
            const platform::YieldsHeld atOnePoint;
            fax->RestoreFields(*stored);
        }
        // Another save may have written the changes dropped here: the disk gets the fax back too.
        if (LineOnDisk(fax.get()) != FormatLine(*fax))
            Save();
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Restore"));
    }
}

void FXLocalFaxFolder::Empty() {
    try {
        while (!mFaxes.isEmpty()) {
            Remove(mFaxes.last());
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Empty"));
    }
}

int FXLocalFaxFolder::IndexOf(const FXObject* item) const {
    return Accepts(item) ? FXFax::IndexIn(mFaxes, item) : -1;
}

std::shared_ptr<FXObject> FXLocalFaxFolder::Item(int index) const {
    try {
        return FaxAt(index);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Item"));
    }
}

std::shared_ptr<FXFax> FXLocalFaxFolder::FaxAt(int index) const {
    if (index < 0 || index >= mFaxes.size())
        throw OutOfBoundsException(QStringLiteral("No fax %1 in %2").arg(index).arg(mFolder));
    return mFaxes[index];
}

bool FXLocalFaxFolder::Load() {
    try {
        // An index that cannot be read leaves the folder unloaded: no Save writes over it.
        return !mLoaded && ReadFolder();
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Load"));
    }
}

bool FXLocalFaxFolder::ReadFolder() {
    return Publish(ReadIndex());
}

FXLocalFaxFolder::ReadList FXLocalFaxFolder::ReadIndex() {
    ReadList list;
    const QString path = IndexFile();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read the index ") + path, int(file.error()));
    const QByteArrayList lines = file.readAll().split('\n');
    file.close();
    for (const QByteArray& bytes : lines) {
        if (bytes.isEmpty())
            continue;
        bool listed = false;
        try {
            // A line that is not UTF-8 is no line of ours to rewrite: U+FFFD in its place on the
            // next save would lose its bytes for good.
            QStringDecoder decoder(QStringConverter::Utf8);
            const QString text = decoder(bytes);
            if (decoder.hasError()) {
                AppServices::Log(
                    QStringLiteral("A line of %1 is not UTF-8 and is kept as it stands").arg(path));
            } else if (const std::shared_ptr<FXFax> fax = ParseLine(text); fax && Accepts(fax.get())) {
                // The folder's line form may follow the parent; the folder reports the fax once
                // it is listed.
                if (const std::shared_ptr<FXObject> self = weak_from_this().lock())
                    fax->SetParent(self);
                list.lines.append(FormatLine(*fax));
                list.faxes.append(fax);
                listed = true;
            }
        } catch (...) {
            AppServices::Log(
                QStringLiteral("A line of %1 could not be read and is kept as it stands").arg(path),
                ExceptionExtensions::ForLog(std::current_exception()));
        }
        if (!listed)
            list.keptLines.append(bytes);
        platform::Yield();
    }
    return list;
}

bool FXLocalFaxFolder::Publish(ReadList list, const std::function<void()>& alsoPublish) {
    if (mLoaded)
        return false;
    mFaxes = list.faxes;
    mKeptLines = list.keptLines;
    mLinesOnDisk.clear();
    for (qsizetype i = 0; i < list.faxes.size(); ++i)
        mLinesOnDisk.append({list.faxes[i], list.lines[i]});
    if (alsoPublish)
        alsoPublish();
    mLoaded = true;
    // Reporting hands the run lock over: a fax taken out meanwhile is not reported.
    for (const std::shared_ptr<FXFax>& fax : std::as_const(list.faxes)) {
        try {
            if (IndexOf(fax.get()) < 0)
                continue;
            // Files an older index named elsewhere come into the folder.
            fax->MoveFilesTo(mFolder);
            FXFolder::Append(fax);
        } catch (...) {
            AppServices::Log(QStringLiteral("A fax of %1 was listed with an error").arg(IndexFile()),
                             ExceptionExtensions::ForLog(std::current_exception()));
        }
    }
    return true;
}

QString FXLocalFaxFolder::UnsyncedStamp(const QString& file, const QString& folder) {
    const QFileInfo info(file);
    // A file gone or replaced by something else was not written by this save: the line keeps
    // naming it as the old index did, and the other faxes are still saved.
    if (!info.isFile() || info.isSymLink()) {
        AppServices::Log(QStringLiteral("A fax of %1 names a missing file, %2").arg(folder, file));
        return {};
    }
    // Once on disk and unchanged, a file needs no second flush: a large folder saves in time.
    const QString stamp =
        QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    return mSyncedFiles.value(file) == stamp ? QString() : stamp;
}

std::unique_lock<std::mutex> FXLocalFaxFolder::TakeWriteTurn() {
    // No thread waits for the turn holding the run lock, so the writer that has the turn can
    // always take the run lock back.
    std::unique_lock turn(mWriting, std::try_to_lock);
    if (!turn.owns_lock()) {
        const platform::RunLockReleaser released;
        turn.lock();
    }
    return turn;
}

FXLocalFaxFolder::IndexContent FXLocalFaxFolder::MakeIndexContent() {
    const platform::YieldsHeld atOnePoint;
    IndexContent content;
    content.folder = mFolder;
    content.indexFile = IndexFile();
    content.label = mFilename;
    for (const std::shared_ptr<FXFax>& fax : std::as_const(mFaxes)) {
        const QString line = FormatLine(*fax);
        if (line.isEmpty())
            continue;
        content.bytes += line.toUtf8() + '\n';
        content.lines.append({fax, line});
        content.files += fax->StoredFiles();
    }
    for (const QByteArray& kept : std::as_const(mKeptLines))
        content.bytes += kept + '\n';
    return content;
}

void FXLocalFaxFolder::WriteIndex(const IndexContent& content) {
    // The files go to disk before the index that names them: after a crash the index is the old
    // or the new one, and every file a line names is whole.
    QHash<QString, QString> unsynced;
    for (const QString& file : content.files)
        if (const QString stamp = UnsyncedStamp(file, content.folder); !stamp.isEmpty())
            unsynced.insert(file, stamp);
    QSet<QString> folders;
    for (auto file = unsynced.cbegin(); file != unsynced.cend(); ++file) {
        FolderItemExtensions::SyncFile(file.key());
        folders.insert(QFileInfo(file.key()).absolutePath());
    }
    for (const QString& folder : std::as_const(folders))
        FolderItemExtensions::SyncFolder(folder);
    FolderItemExtensions::ReplaceWithNewTextFile(content.indexFile, content.bytes, content.label);
    for (auto file = unsynced.cbegin(); file != unsynced.cend(); ++file)
        mSyncedFiles.insert(file.key(), file.value());
}

void FXLocalFaxFolder::IndexWritten(const IndexContent& content) {
    mLinesOnDisk = content.lines;
}

QString FXLocalFaxFolder::LineOnDisk(const FXFax* fax) const {
    for (const auto& [written, line] : mLinesOnDisk)
        if (fax && written.lock().get() == fax)
            return line;
    return {};
}

void FXLocalFaxFolder::Save() {
    try {
        if (!mLoaded)
            return;
        const std::unique_lock turn = TakeWriteTurn();
        const IndexContent content = MakeIndexContent();
        {
            // Flushing waits for the disk, which on a busy machine takes long.
            const platform::RunLockReleaser released;
            WriteIndex(content);
        }
        IndexWritten(content);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Save"));
    }
}
