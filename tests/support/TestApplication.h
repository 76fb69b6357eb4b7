#pragma once

#include "base/AppServices.h"
#include "model/FXMonitorList.h"
#include "model/FXMonitored.h"
#include "platform/UiThread.h"

// The application object as a test installs it: the notices that end at the application
// reach its monitors on the UI thread, in registration order, as the client's own. Installed
// for the object's lifetime.
class TestApplication : public FXMonitored {
public:
    TestApplication() { AppServices::SetApplication(this); }
    ~TestApplication() { AppServices::SetApplication(nullptr); }
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    void AppendMonitor(FXMonitor* monitor) override { mMonitors.Append(monitor); }
    void RemoveMonitor(FXMonitor* monitor) override { mMonitors.Remove(monitor); }
    void Changed(FXObject* source, const QString& hint) override {
        platform::UiThread::Call([&] { mMonitors.Notify(source, hint); });
    }

private:
    FXMonitorList mMonitors;
};
