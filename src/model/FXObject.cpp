#include "FXObject.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "platform/UiThread.h"

#include <functional>

void FXObject::AppendMonitor(FXMonitor* monitor) {
    mMonitors.Append(monitor);
}

void FXObject::RemoveMonitor(FXMonitor* monitor) {
    mMonitors.Remove(monitor);
}

void FXObject::Changed(FXObject* source, const QString& hint) {
    try {
        if (!source)
            source = this;
        const auto deliver = [&] {
            Deliver(source, hint);
        };
        if (platform::UiThread::IsCurrent())
            deliver();
        else if (Heard(hint))
            // By reference: the call waits for the delivery, and the function stays small.
            platform::UiThread::Call(std::cref(deliver));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXObject::Heard(const QString& hint) const {
    std::shared_ptr<const FXObject> held;
    for (const FXObject* record = this;;) {
        if (!record->mMonitors.IsEmpty())
            return true;
        std::shared_ptr<const FXObject> parent = record->mParent.lock();
        if (!parent)
            return record->mParentIsApplication && AppServices::ApplicationHears(hint);
        held = std::move(parent);
        record = held.get();
    }
}

void FXObject::Deliver(FXObject* source, const QString& hint) {
    // A monitor may drop the last owner of this record; the walk must not go on in freed memory.
    const std::shared_ptr<FXObject> keepAlive = weak_from_this().lock();
    if (mMonitors.Notify(source, hint))
        return;
    if (const std::shared_ptr<FXObject> parent = mParent.lock())
        parent->Changed(source, hint);
    else if (mParentIsApplication)
        AppServices::ApplicationChanged(source, hint);
}
