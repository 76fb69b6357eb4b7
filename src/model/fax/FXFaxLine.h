#pragma once

#include "model/FXObject.h"

#include <QString>

// One telephone line of a server. Plain fields: setting one sends no notice.
class FXFaxLine : public FXObject {
public:
    bool IncomingEnabled() const { return mIncomingEnabled; }
    void SetIncomingEnabled(bool enabled) { mIncomingEnabled = enabled; }
    bool OutgoingEnabled() const { return mOutgoingEnabled; }
    void SetOutgoingEnabled(bool enabled) { mOutgoingEnabled = enabled; }
    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

    // "<number> - <name>"; callers pass the line's 1-based position in its server's list.
    virtual QString FormatedName(int number) const;

private:
    bool mIncomingEnabled = false;
    bool mOutgoingEnabled = false;
    QString mName;
};
