#include "FXProgressDisplay.h"

#include "model/FXProgressMonitor.h"

void FXProgressDisplay::SetAnimated(bool animated) {
    if (mMonitor)
        mMonitor->SetProgressAnimated(animated);
}

void FXProgressDisplay::SetMessage(const QString& message) {
    if (mMonitor)
        mMonitor->SetProgressMessage(message);
}

void FXProgressDisplay::Reset() {
    SetAnimated(false);
    SetMessage({});
}
