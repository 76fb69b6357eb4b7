#pragma once

#include <functional>

// Runs the event loop until the condition holds or the time is up. The loop really waits
// between checks, so the UI thread hands the run lock over meanwhile (QTRY_* spins without
// ever waiting, and so would starve the workers). The default ends well within a test's 30 s,
// so that a wait that fails says so instead of being cut off.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
