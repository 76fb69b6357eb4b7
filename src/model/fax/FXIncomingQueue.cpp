/*
 * Narrows the general queue to incoming faxes and keeps a running tally of the viewed ones.
 * Accepts refuses null and other kinds of fax, which is what makes the static casts here valid.
 */
#include "FXIncomingQueue.h"

#include "FXIncomingFax.h"

std::shared_ptr<FXIncomingFax> FXIncomingQueue::Fax(int index) const {
    return std::static_pointer_cast<FXIncomingFax>(FaxAt(index, "Fax"));
}

std::shared_ptr<FXIncomingFax> FXIncomingQueue::FaxWithID(FXFaxID id) const {
    return std::static_pointer_cast<FXIncomingFax>(FaxWithIDIn(id));
}

const FXIncomingFax* FXIncomingQueue::ListedWithID(FXFaxID id) const {
    return static_cast<const FXIncomingFax*>(ListedWithIDIn(id));
}

void FXIncomingQueue::StateChanged(const FXFax& fax, int old) {
    // Entering state 1 adds 1 - 0, leaving it adds 0 - 1, and a change from 1 to 1 adds 0.
    mViewed += int(fax.State() == FXIncomingFax::ViewedState) - int(old == FXIncomingFax::ViewedState);
}

void FXIncomingQueue::Listed(const FXFax& fax) {
    mViewed += int(fax.State() == FXIncomingFax::ViewedState);
}

void FXIncomingQueue::Unlisted(const FXFax& fax) {
    mViewed -= int(fax.State() == FXIncomingFax::ViewedState);
}

bool FXIncomingQueue::Accepts(const FXObject* item) const {
    return dynamic_cast<const FXIncomingFax*>(item) != nullptr;
}
