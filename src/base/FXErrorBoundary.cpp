/*
 * Runs an entry and turns whatever it throws into one report.
 */
#include "FXErrorBoundary.h"

#include "AppServices.h"

void FXErrorBoundary::Guard(const std::function<void()>& entry) {
    try {
        entry();
    } catch (...) {
        AppServices::ReportError(std::current_exception());
    }
}
