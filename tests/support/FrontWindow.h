#pragma once

#include "support/EventWait.h"
#include "ui/base/FXWindow.h"

// Shows the window and makes it the last activated one, as a click on it would; false when the
// window system did not bring it forward in time.
inline bool BringToFront(FXWindow& window) {
    window.show();
    window.activateWindow();
    return WaitFor([&] { return FXWindow::Windows().value(0) == &window; }, 10000);
}
