#include "FXProgressDisplay.h"

#include "model/FXProgressMonitor.h"
#include "platform/UiThread.h"

void FXProgressDisplay::SetAnimated(bool animated) {
    if (mMonitor)
        platform::UiThread::Call([&] { mMonitor->SetProgressAnimated(animated); });
}

void FXProgressDisplay::SetMessage(const QString& message) {
    if (mMonitor)
        platform::UiThread::Call([&] { mMonitor->SetProgressMessage(message); });
}

void FXProgressDisplay::Reset() {
    SetAnimated(false);
    SetMessage({});
}
