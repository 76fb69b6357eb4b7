/*
 * Narrows the base queue's lookups to FXOutgoingFax by static casts, which check nothing at run
 * time and so rest on Accepts.
 */
#include "FXOutgoingQueue.h"

#include "FXOutgoingFax.h"

std::shared_ptr<FXOutgoingFax> FXOutgoingQueue::Fax(int index) const {
    return std::static_pointer_cast<FXOutgoingFax>(FaxAt(index, "Fax"));
}

std::shared_ptr<FXOutgoingFax> FXOutgoingQueue::FaxWithID(FXFaxID id) const {
    return std::static_pointer_cast<FXOutgoingFax>(FaxWithIDIn(id));
}

const FXOutgoingFax* FXOutgoingQueue::ListedWithID(FXFaxID id) const {
    return static_cast<const FXOutgoingFax*>(ListedWithIDIn(id));
}

// A null item is refused too, since dynamic_cast of null gives null.
bool FXOutgoingQueue::Accepts(const FXObject* item) const {
    return dynamic_cast<const FXOutgoingFax*>(item) != nullptr;
}
