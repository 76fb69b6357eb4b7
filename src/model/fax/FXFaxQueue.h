#pragma once

#include "FXFaxIDIndex.h"
#include "model/FXFolder.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class FXFax;

// The common list of an account's server queue: faxes of one kind in the order they arrived.
// Never stored on disk. A queue never holds two faxes with one ID: a fax whose ID is listed
// already is not appended.
class FXFaxQueue : public FXFolder {
public:
    void Append(const std::shared_ptr<FXObject>& item) override;
    // Appends the faxes in their order as Append would one by one, with one notice for them
    // all: "AllItemsAdded", unless the queue is loading, whose end announces it. Answers the
    // faxes left out because a fax of their ID was listed by then, in their order.
    QList<std::shared_ptr<FXFax>> AppendAll(QList<std::shared_ptr<FXFax>> faxes);
    void Remove(const std::shared_ptr<FXObject>& item) override;
    void Remove(int index);
    int Count() const override { return int(mFaxes.size()); }
    int IndexOf(const FXObject* item) const override;
    std::shared_ptr<FXObject> Item(int index) const override;
    // Removes every fax, last first, each with its own "ItemRemoved"; faxes appended meanwhile
    // by another thread go too.
    void DeleteAllFaxes();
    // Walks the faxes from the last to the first and removes each that leaves answers true for,
    // with its own "ItemRemoved", last first. The walk goes a chunk of faxes at a time, at least
    // kRemovalChunk: a chunk's faxes leave the list together, then each is announced. Off the
    // UI thread, while the notices are heard, the walk runs on the UI thread in slices of about
    // a turn, each slice's notices one batch (FXChangeBatch), the run lock handed on between
    // slices. Faxes appended meanwhile behind the walk are not walked.
    void RemoveFromLast(const std::function<bool(const FXFax&)>& leaves);
    static constexpr int kRemovalChunk = 256;
    // Called by a listed fax whose ID changed from old.
    void IDChanged(FXFax* fax, FXFaxID old);
    // Called by a listed fax whose state changed from old.
    virtual void StateChanged(const FXFax& /*fax*/, int /*old*/) {}

protected:
    explicit FXFaxQueue(const QString& className) : mClassName(className) {}

    virtual bool Accepts(const FXObject* item) const = 0;
    std::shared_ptr<FXFax> FaxAt(int index, const char* operation) const;
    std::shared_ptr<FXFax> FaxWithIDIn(FXFaxID id) const;
    FXFax* ListedWithIDIn(FXFaxID id) const { return mByID.Find(id); }
    // A fax joins or leaves the list, before its notice goes out.
    virtual void Listed(const FXFax& /*fax*/) {}
    virtual void Unlisted(const FXFax& /*fax*/) {}

private:
    QString Where(const char* operation) const;
    // The faxes from first to last that leave answers true for leave the list, then each is
    // announced, last first; left gets them.
    void RemoveChunk(int first, int last, const std::function<bool(const FXFax&)>& leaves,
                     QList<std::shared_ptr<FXFax>>& left);
    // Drops fax, listed under id, from the index; another listed fax of that ID, the one
    // further to the front, takes its place.
    void Unindex(FXFax* fax, FXFaxID id);

    QString mClassName;
    QList<std::shared_ptr<FXFax>> mFaxes;
    // The listed faxes by ID, so that the queue commands find a row's item without walking a
    // long queue.
    FXFaxIDIndex mByID;
    // For an ID that more than one listed fax holds, how many of them the index does not
    // name: removing a fax of any other ID needs no walk for another.
    QHash<FXFaxID, int> mShadowed;
};
