/*
 * Gathers faxes keyed by address, so that the queue's walk tests each by one hash lookup.
 */
#include "FXQueueRemovals.h"

#include "model/fax/FXFaxQueue.h"

#include <utility>

void FXQueueRemovals::Add(std::shared_ptr<FXFax> fax) {
    const FXFax* key = fax.get();
    mFaxes.insert(key, std::move(fax));
}

void FXQueueRemovals::RemoveFrom(FXFaxQueue& queue) {
    if (mFaxes.isEmpty())
        return;
    // Emptied before the walk, so that an Add during it stays for the next.
    const QHash<const FXFax*, std::shared_ptr<FXFax>> faxes = std::exchange(mFaxes, {});
    queue.RemoveFromLast([&faxes](const FXFax& fax) { return faxes.contains(&fax); });
}
