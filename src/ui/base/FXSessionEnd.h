#pragma once

#include "model/FXMonitor.h"

#include <QObject>

#include <functional>
#include <memory>

class FXAccount;

// Ties a sheet or question to the session it asks for: ended runs, on the UI thread, once the
// account logs out or is removed from the application. It goes with its parent, the sheet.
class FXSessionEnd : public QObject, public FXMonitor {
public:
    FXSessionEnd(std::shared_ptr<FXAccount> account, std::function<void()> ended, QObject* parent);
    ~FXSessionEnd() override;

    bool ModelChanged(FXObject* source, const QString& hint) override;

private:
    std::shared_ptr<FXAccount> mAccount;
    std::function<void()> mEnded;
};
