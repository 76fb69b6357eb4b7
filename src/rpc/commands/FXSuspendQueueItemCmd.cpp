/*
 * Records the hold in the fax by setting its State.
 */
#include "FXSuspendQueueItemCmd.h"

#include "model/fax/FXOutgoingFax.h"

void FXSuspendQueueItemCmd::WriteBack(FXOutgoingFax& fax) {
    fax.SetState(2);
}
