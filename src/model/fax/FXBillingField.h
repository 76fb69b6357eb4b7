#pragma once

#include "model/FXObject.h"

#include <QString>

// One of a server's three billing fields; its position in the server's list is its number.
// Plain fields: setting one sends no notice.
class FXBillingField : public FXObject {
public:
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool Enforced() const { return mEnforced; }
    void SetEnforced(bool enforced) { mEnforced = enforced; }
    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

private:
    bool mEnabled = false;
    bool mEnforced = false;
    QString mName;
};
