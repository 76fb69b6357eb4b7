#pragma once

#include <QString>

#include <exception>
#include <mutex>
#include <optional>

// What becomes of an error that no handler took. A server command's error is explained in
// words chosen by its number; any other error is a fault of the program, named by its kind and
// counted in the preference "AutoErrorCount", whose every fourth fault makes an automatic
// support report due. Each error is logged with its trace; cancelled work only leaves a line.
// Callable from any thread.
class FXUnhandledErrors {
public:
    struct Alert {
        QString message;
        QString explanation;
    };

    // The alert to show the user; none for cancelled work.
    std::optional<Alert> Handle(const std::exception_ptr& error);

private:
    // Without a preference store (before the open event made it) nothing is counted.
    void CountFault();

    std::mutex mCountMutex;
};
