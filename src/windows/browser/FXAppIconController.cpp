#include "FXAppIconController.h"

#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/fax/FXIncomingFax.h"

namespace {
// A fax's fields other than its state leave the number of unviewed faxes as it is; a refresh
// that changes many faxes would otherwise count the whole queue again for each field.
bool LeavesCountAlone(const QString& hint) {
    for (const QString* field :
         {&FXChangeHints::Attachments, &FXChangeHints::DateTime, &FXChangeHints::Flags,
          &FXChangeHints::Recipients, &FXChangeHints::Sender, &FXChangeHints::SenderNumber,
          &FXChangeHints::Status, &FXChangeHints::Subject}) {
        if (hint == *field)
            return true;
    }
    return false;
}
} // namespace

FXAppIconController::~FXAppIconController() {
    if (mModel)
        mModel->RemoveMonitor(this);
}

void FXAppIconController::SetModel(FXMonitored* model) {
    if (mModel)
        mModel->RemoveMonitor(this);
    mModel = model;
    if (mModel)
        mModel->AppendMonitor(this);
    UpdateBadge();
}

bool FXAppIconController::ModelChanged(FXObject*, const QString& hint) {
    const auto* account = dynamic_cast<FXAccount*>(mModel);
    if (hint == FXChangeHints::ItemAdded || hint == FXChangeHints::ItemRemoved) {
        // A queue that is being filled announces the end with "AllItemsAdded".
        if (!account || (!account->IncomingQueue()->Loading() && !account->OutgoingQueue()->Loading()))
            UpdateBadge();
    } else if (!LeavesCountAlone(hint)) {
        UpdateBadge();
    }
    return false;
}

void FXAppIconController::UpdateBadge() {
    const auto* account = dynamic_cast<FXAccount*>(mModel);
    const int count = account ? account->IncomingQueue()->UnviewedCount() : 0;
    if (mReceiver)
        mReceiver(count);
}
