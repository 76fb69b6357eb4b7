/*
 * Records the release in the fax by resetting its State.
 */
#include "FXUnsuspendQueueItemCmd.h"

#include "model/fax/FXOutgoingFax.h"

void FXUnsuspendQueueItemCmd::WriteBack(FXOutgoingFax& fax) {
    fax.SetState(0);
}
