#pragma once

#include "model/FXFolder.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class FXFax;

// A folder of faxes on disk: a directory holding the faxes' files and one index file with a
// line per fax. The index is read once, on the first Load or Append, and written only after
// that, so a list never read never replaces the stored one. Lines the folder cannot read are
// kept as they stand and written back after the faxes' lines.
//
// Saving hands the run lock over while another save of the folder writes and while the files go
// to disk; loading hands it over between lines. Meanwhile other threads may change the folder
// and its faxes: a save writes the folder as it is when the save's turn to write comes, and no
// older content after it, and the faxes of a load are seen only once all are read.
class FXLocalFaxFolder : public FXFolder {
public:
    // Loads first, then moves the fax's files into the folder; a fax listed already stays
    // where it is.
    void Append(const std::shared_ptr<FXObject>& item) override;
    // Leaves the files on disk and the index as it is until the next Save.
    void Remove(const std::shared_ptr<FXObject>& item) override;
    // Takes the fax out and saves the index without it, then deletes its files, so that no crash
    // leaves a listed fax without its pages. While the save has the run lock handed over, the fax
    // is out of the list and its files are still there. A failed save puts the fax back (where it
    // was, or last when the list changed meanwhile) and raises, its files untouched. A fax not
    // listed here only loses its files.
    void Delete(const std::shared_ptr<FXFax>& fax);
    // Puts a listed fax back as the line holds it, its line on disk when a composer took it up or
    // last saved it, dropping what changed in it since (the composer closed without saving). When
    // the index on disk holds another line for it, as after a save of the folder that wrote those
    // changes meanwhile, the folder is saved. False, and nothing changed, for a fax not listed or
    // a line the folder does not read.
    bool Restore(const std::shared_ptr<FXFax>& fax, const QString& line);
    void Empty() override;
    int Count() const override { return int(mFaxes.size()); }
    int IndexOf(const FXObject* item) const override;
    std::shared_ptr<FXObject> Item(int index) const override;
    // True when this call's reading of the index (or finding none) is the folder's list. Each
    // call returns once the list is read whole, by it or by another thread's call.
    bool Load() override;
    // Flushes every file the faxes' lines name, then replaces the index with a new file in one
    // step. A named file that is missing is logged and its line written as it stands; any other
    // failure raises and leaves the old index whole. The index written is the folder as it is
    // once the other saves under way have written: when Save returns, the index on disk holds
    // the folder as it was at the call or later.
    void Save() override;

    QString Folder() const { return mFolder; }
    void SetFolder(const QString& folder) { mFolder = folder; }
    QString IndexFile() const;
    bool Loaded() const { return mLoaded; }
    // The fax's line in the index on disk, as this program last wrote or read it; empty for a
    // fax the index does not hold.
    QString LineOnDisk(const FXFax* fax) const;

protected:
    FXLocalFaxFolder(const QString& className, const QString& filename)
        : mClassName(className), mFilename(filename) {}

    virtual bool Accepts(const FXObject* item) const = 0;
    // Nothing for a line the folder does not read.
    virtual std::shared_ptr<FXFax> ParseLine(const QString& line) = 0;
    virtual QString FormatLine(FXFax& fax) = 0;

    // The faxes and kept lines of the index on disk, read but not yet the folder's.
    struct ReadList {
        QList<std::shared_ptr<FXFax>> faxes;
        // Each fax's line as the folder writes it.
        QStringList lines;
        QByteArrayList keptLines;
    };
    // Reads the index, handing the run lock over between lines, and makes the read list the
    // folder's unless another load already did; answers which. A folder that reads more beside
    // its index reads it here too, and publishes it with the list.
    virtual bool ReadFolder();
    ReadList ReadIndex();
    // Makes the list the folder's, with whatever alsoPublish sets, at one point, then reports the
    // faxes added. False, and nothing changed, when another load was first.
    bool Publish(ReadList list, const std::function<void()>& alsoPublish = {});

    // What a save writes, made at one point: the index's bytes, the line of each fax in it, and
    // the files those lines name, with where they go.
    struct IndexContent {
        QString folder;
        QString indexFile;
        QString label;
        QByteArray bytes;
        QList<std::pair<std::weak_ptr<FXFax>, QString>> lines;
        QStringList files;
    };
    // Waits for the folder's write turn with the run lock handed over, and answers it with the
    // run lock held. Between the turn and its end, one writer alone writes the folder's files.
    std::unique_lock<std::mutex> TakeWriteTurn();
    IndexContent MakeIndexContent();
    // Within the write turn and without the run lock: flushes the named files and replaces the
    // index. Raises and leaves the old index whole on failure.
    void WriteIndex(const IndexContent& content);
    // Within the write turn, with the run lock: the lines written are the ones on disk.
    void IndexWritten(const IndexContent& content);
    std::shared_ptr<FXFax> FaxAt(int index) const;
    // Makes the folder when missing, with the owner's read and write rights.
    static QString CreateFolder(const QString& parent, const QString& name);

private:
    QString Where(const char* operation) const;
    // The size and change time of a file a line names, to flush and remember; none for a file
    // that went to disk unchanged before, or that is missing.
    QString UnsyncedStamp(const QString& file, const QString& folder);

    const QString mClassName;
    const QString mFilename;
    QString mFolder;
    bool mLoaded = false;
    QList<std::shared_ptr<FXFax>> mFaxes;
    QByteArrayList mKeptLines;
    QList<std::pair<std::weak_ptr<FXFax>, QString>> mLinesOnDisk;
    // The files flushed so far, with their size and change time then; touched within the write
    // turn only.
    QHash<QString, QString> mSyncedFiles;
    // Held from the point a save makes its content until that content is on disk.
    std::mutex mWriting;
};
