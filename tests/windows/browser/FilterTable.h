#pragma once

#include "windows/browser/FXFolderController.h"

#include <QString>

// The step of every filter table: the row's field, condition and typed value become the
// controller's filter, and the folder is listed again through it.
inline void ApplyFilter(FXFolderController& controller, int field, int condition, const char* value) {
    controller.FilterField = field;
    controller.FilterCondition = condition;
    controller.FilterValue = QLatin1String(value);
    controller.Populate();
}
