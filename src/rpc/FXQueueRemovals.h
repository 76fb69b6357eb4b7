#pragma once

#include <QHash>

#include <memory>

class FXFax;
class FXFaxQueue;

// The faxes that the rows of a queue update remove, gathered so that the queue loses them all
// in one walk, a slice of notices at a time, instead of one walk and one call to the UI thread
// for each.
class FXQueueRemovals {
public:
    void Add(std::shared_ptr<FXFax> fax);
    bool Holds(const FXFax* fax) const { return fax && mFaxes.contains(fax); }
    // Removes the gathered faxes that queue still lists, from its last fax to its first, each
    // with its own "ItemRemoved", and forgets them all.
    void RemoveFrom(FXFaxQueue& queue);

private:
    // Held, so that no other fax takes the address of one gathered.
    QHash<const FXFax*, std::shared_ptr<FXFax>> mFaxes;
};
