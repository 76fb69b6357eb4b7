#include "FXLocalFaxFolder.h"

#include "FXFax.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"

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
                mFaxes.insert(std::min<qsizetype>(index, mFaxes.size()), fax);
                FXFolder::Append(fax);
                throw;
            }
        }
        fax->DeleteFiles();
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Delete"));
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
        if (mLoaded)
            return false;
        // Set first: the Append calls of the reading must not read again.
        mLoaded = true;
        try {
            ReadIndex();
        } catch (...) {
            // An index that cannot be read must not be written over by the next Save.
            mLoaded = false;
            throw;
        }
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Load"));
    }
}

void FXLocalFaxFolder::ReadIndex() {
    const QString path = IndexFile();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read the index ") + path, int(file.error()));
    const QByteArrayList lines = file.readAll().split('\n');
    file.close();
    for (const QByteArray& bytes : lines) {
        if (bytes.isEmpty())
            continue;
        std::shared_ptr<FXFax> fax;
        try {
            // A line that is not UTF-8 is no line of ours to rewrite: U+FFFD in its place on the
            // next save would lose its bytes for good.
            QStringDecoder decoder(QStringConverter::Utf8);
            const QString text = decoder(bytes);
            if (decoder.hasError()) {
                AppServices::Log(
                    QStringLiteral("A line of %1 is not UTF-8 and is kept as it stands").arg(path));
                mKeptLines.append(bytes);
            } else if ((fax = ParseLine(text))) {
                Append(fax);
            } else {
                mKeptLines.append(bytes);
            }
        } catch (...) {
            // A fax listed before a notice failed is written back from the list: keeping its line
            // too would write it twice.
            const bool listed = fax && IndexOf(fax.get()) >= 0;
            AppServices::Log(
                listed ? QStringLiteral("A fax of %1 was listed with an error").arg(path)
                       : QStringLiteral("A line of %1 could not be read and is kept as it stands").arg(path),
                ExceptionExtensions::ForLog(std::current_exception()));
            if (!listed)
                mKeptLines.append(bytes);
        }
        platform::Yield();
    }
}

QString FXLocalFaxFolder::UnsyncedStamp(const QString& file) {
    const QFileInfo info(file);
    // A file gone or replaced by something else was not written by this save: the line keeps
    // naming it as the old index did, and the other faxes are still saved.
    if (!info.isFile() || info.isSymLink()) {
        AppServices::Log(QStringLiteral("A fax of %1 names a missing file, %2").arg(mFolder, file));
        return {};
    }
    // Once on disk and unchanged, a file needs no second flush: a large folder saves in time.
    const QString stamp =
        QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    return mSyncedFiles.value(file) == stamp ? QString() : stamp;
}

void FXLocalFaxFolder::Save() {
    try {
        if (!mLoaded)
            return;
        QByteArray content;
        // The files go to disk before the index that names them: after a crash the index is the
        // old or the new one, and every file a line names is whole.
        QHash<QString, QString> unsynced;
        const QList<std::shared_ptr<FXFax>> faxes = mFaxes;
        for (const std::shared_ptr<FXFax>& fax : faxes) {
            const QString line = FormatLine(*fax);
            if (!line.isEmpty()) {
                for (const QString& file : fax->StoredFiles())
                    if (const QString stamp = UnsyncedStamp(file); !stamp.isEmpty())
                        unsynced.insert(file, stamp);
                content += line.toUtf8() + '\n';
            }
            platform::Yield();
        }
        for (const QByteArray& kept : mKeptLines)
            content += kept + '\n';
        const QString index = IndexFile();
        // Flushing waits for the disk, which on a busy machine takes long: the run lock is handed
        // over meanwhile. The saves of the folder write one at a time, in the order they made
        // their contents, since each takes its turn to write before it lets the run lock go.
        std::unique_lock turn(mWriting);
        {
            const platform::RunLockReleaser released;
            // Given up before the run lock is taken back: the next save waits for it holding
            // the run lock.
            const std::unique_lock writing(std::move(turn));
            QSet<QString> folders;
            for (auto file = unsynced.cbegin(); file != unsynced.cend(); ++file) {
                FolderItemExtensions::SyncFile(file.key());
                folders.insert(QFileInfo(file.key()).absolutePath());
            }
            for (const QString& folder : std::as_const(folders))
                FolderItemExtensions::SyncFolder(folder);
            FolderItemExtensions::ReplaceWithNewTextFile(index, content, mFilename);
        }
        for (auto file = unsynced.cbegin(); file != unsynced.cend(); ++file)
            mSyncedFiles.insert(file.key(), file.value());
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Save"));
    }
}
