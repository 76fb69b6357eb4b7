#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <mutex>
#include <optional>

// What becomes of an error that no handler took. A server command's error is explained in
// words chosen by its number; any other error is a fault of the program, named by its kind and
// counted in the preference "AutoErrorCount": a fault that finds a count of 3 or more starts the
// automatic support report and the count again. Each error is logged with its trace; cancelled
// work only leaves a line. Callable from any thread.
class FXUnhandledErrors {
public:
    struct Alert {
        QString message;
        QString explanation;
    };

    // Starts the automatic report with the fault's message, explanation and trace; it is called
    // on the thread that handles the fault, without the count's lock held.
    using ReportStarter =
        std::function<void(const QString& message, const QString& explanation, const QString& trace)>;

    // The alert to show the user; none for cancelled work.
    std::optional<Alert> Handle(const std::exception_ptr& error);
    void SetReportStarter(ReportStarter starter) { mReportStarter = std::move(starter); }

private:
    // Without a preference store (before the open event made it) nothing is counted. True when
    // the fault makes a report due.
    bool CountFault();

    std::mutex mCountMutex;
    ReportStarter mReportStarter;
};
