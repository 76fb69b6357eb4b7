/*
 * Pairs an account with a fax and works out once, at construction, what the fax's class and state
 * bits announce; clearing drops both pointers but leaves that kind readable.
 */
#include "FXNotification.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"

FXNotification::FXNotification(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax)
    : mAccount(account), mFax(fax), mKind(fax ? KindOf(*fax) : None) {}

void FXNotification::Clear() {
    mAccount.reset();
    mFax.reset();
}

int FXNotification::KindOf(const FXFax& fax) {
    if (dynamic_cast<const FXIncomingFax*>(&fax))
        return Received;
    if (!dynamic_cast<const FXOutgoingFax*>(&fax))
        return None;
    // A failure outranks a rejection, which outranks a delivery.
    const int state = fax.State();
    // State 20 (16 + 4) gives Failed, because the highest bit is tested first.
    if (state & 16)
        return Failed;
    if (state & 8)
        return Rejected;
    if (state & 4)
        return Sent;
    return None;
}
