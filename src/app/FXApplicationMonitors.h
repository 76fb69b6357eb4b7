#pragma once

#include "model/FXMonitorList.h"
#include "model/FXMonitored.h"

class FXClientSession;

// The root of change notices, where every model chain ends: the application's monitors, in
// registration order, until one answers true. The source is passed on as it is, none included.
// Notices may come from any thread; the monitors hear them on the UI thread.
class FXApplicationMonitors : public FXMonitored {
public:
    // The books list of that session follows the current book's file.
    explicit FXApplicationMonitors(FXClientSession& session) : mSession(session) {}

    void AppendMonitor(FXMonitor* monitor) override;
    void Changed(FXObject* source, const QString& hint) override;
    void RemoveMonitor(FXMonitor* monitor) override;
    // Whether a notice with that hint reaches anything here; read under the run lock, from any
    // thread.
    bool Hears(const QString& hint) const;

private:
    FXClientSession& mSession;
    FXMonitorList mMonitors;
};
