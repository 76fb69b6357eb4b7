#pragma once

#include "FXMonitorList.h"
#include "FXMonitored.h"

#include <memory>

// The base of every model record. Records live in shared pointers (folders, windows and
// workers may hold one at once); a record's parent is the container that hears the notices
// that no monitor of the record handled.
class FXObject : public FXMonitored, public std::enable_shared_from_this<FXObject> {
public:
    virtual ~FXObject() = default;

    void AppendMonitor(FXMonitor* monitor) override;
    void RemoveMonitor(FXMonitor* monitor) override;
    // Asks the monitors, then the parent, else the application. Off the UI thread the notice
    // is delivered on the UI thread while the caller waits, unless nobody on its way hears it
    // (a queue emptied at quit, once the windows have stopped watching it).
    void Changed(FXObject* source, const QString& hint) override;

    virtual bool Deletable() const { return false; }

    std::shared_ptr<FXObject> Parent() const { return mParent.lock(); }
    void SetParent(const std::shared_ptr<FXObject>& parent) { mParent = parent; }
    bool ParentIsApplication() const { return mParentIsApplication; }
    void SetParentIsApplication(bool value) { mParentIsApplication = value; }

protected:
    // Whether a monitor of this record or of a parent, or else the application, may hear the
    // notice; read under the run lock.
    bool Heard(const QString& hint) const;

private:
    void Deliver(FXObject* source, const QString& hint);

    FXMonitorList mMonitors;
    std::weak_ptr<FXObject> mParent;
    bool mParentIsApplication = false;
};
