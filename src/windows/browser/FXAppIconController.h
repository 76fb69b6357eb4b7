#pragma once

#include "model/FXMonitor.h"

#include <functional>

class FXMonitored;

// Keeps the application's badge at the number of unviewed incoming faxes of the account that
// the main window has selected; any other model clears it.
class FXAppIconController : public FXMonitor {
public:
    // Where the count goes: the application's badge. Without one the count is dropped.
    explicit FXAppIconController(std::function<void(int count)> receiver) : mReceiver(std::move(receiver)) {}
    ~FXAppIconController();

    // Leaves the old model, watches the new one (which must outlive the assignment) and
    // brings the badge up to date. Assigning the same model again moves the controller to
    // the end of its monitors.
    void SetModel(FXMonitored* model);
    // Never ends a notice.
    bool ModelChanged(FXObject* source, const QString& hint) override;

private:
    void UpdateBadge();

    const std::function<void(int count)> mReceiver;
    FXMonitored* mModel = nullptr;
};
