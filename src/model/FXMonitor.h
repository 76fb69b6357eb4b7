#pragma once

#include <QString>

class FXObject;

// The observer side of change notices. Answering true means "handled": the notice goes no
// further.
class FXMonitor {
public:
    virtual bool ModelChanged(FXObject* source, const QString& hint) = 0;

protected:
    ~FXMonitor() = default;
};
