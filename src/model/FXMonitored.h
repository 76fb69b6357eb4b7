#pragma once

#include <QString>

class FXMonitor;
class FXObject;

// The observed side of change notices: model records and the application object.
class FXMonitored {
public:
    virtual void AppendMonitor(FXMonitor* monitor) = 0;
    virtual void Changed(FXObject* source, const QString& hint) = 0;
    virtual void RemoveMonitor(FXMonitor* monitor) = 0;

protected:
    ~FXMonitored() = default;
};
