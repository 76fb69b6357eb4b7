#pragma once

#include <functional>

// The one error boundary of the programs. Every UI entry runs through it (window events,
// control handlers, menu commands, the completions of background work): a failure goes to
// AppServices::ReportError, which logs it and shows it to the user, and nothing escapes into
// Qt's event dispatch.
class FXErrorBoundary {
public:
    static void Guard(const std::function<void()>& entry);
};
