#pragma once

#include "model/FXFolder.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

class FXFax;

// A folder of faxes on disk: a directory holding the faxes' files and one index file with a
// line per fax. The index is read once, on the first Load or Append, and written only after
// that, so a list never read never replaces the stored one. Lines the folder cannot read are
// kept as they stand and written back after the faxes' lines.
class FXLocalFaxFolder : public FXFolder {
public:
    // Loads first, then moves the fax's files into the folder; a fax listed already stays
    // where it is.
    void Append(const std::shared_ptr<FXObject>& item) override;
    // Leaves the files on disk and the index as it is until the next Save.
    void Remove(const std::shared_ptr<FXObject>& item) override;
    // Takes the fax out and saves the index without it, then deletes its files, so that no crash
    // leaves a listed fax without its pages. A failed save puts the fax back where it was and
    // raises, its files untouched. A fax not listed here only loses its files.
    void Delete(const std::shared_ptr<FXFax>& fax);
    void Empty() override;
    int Count() const override { return int(mFaxes.size()); }
    int IndexOf(const FXObject* item) const override;
    std::shared_ptr<FXObject> Item(int index) const override;
    // True when this call read the index (or found none).
    bool Load() override;
    // Flushes every file the faxes' lines name, then replaces the index with a new file in one
    // step; a named file that is missing, or any other failure, raises and leaves the old index
    // whole.
    void Save() override;

    QString Folder() const { return mFolder; }
    void SetFolder(const QString& folder) { mFolder = folder; }
    QString IndexFile() const;
    bool Loaded() const { return mLoaded; }

protected:
    FXLocalFaxFolder(const QString& className, const QString& filename)
        : mClassName(className), mFilename(filename) {}

    virtual bool Accepts(const FXObject* item) const = 0;
    // Nothing for a line the folder does not read.
    virtual std::shared_ptr<FXFax> ParseLine(const QString& line) = 0;
    virtual QString FormatLine(FXFax& fax) = 0;

    std::shared_ptr<FXFax> FaxAt(int index) const;
    // Makes the folder when missing, with the owner's read and write rights.
    static QString CreateFolder(const QString& parent, const QString& name);

private:
    QString Where(const char* operation) const;
    void ReadIndex();
    // The size and change time of a file a line names, to flush and remember; none for a file
    // that went to disk unchanged before, or that is missing.
    QString UnsyncedStamp(const QString& file);

    QString mClassName;
    QString mFilename;
    QString mFolder;
    bool mLoaded = false;
    QList<std::shared_ptr<FXFax>> mFaxes;
    QByteArrayList mKeptLines;
    // The files flushed so far, with their size and change time then.
    QHash<QString, QString> mSyncedFiles;
    // Held by the save that writes the files.
    std::mutex mWriting;
};
