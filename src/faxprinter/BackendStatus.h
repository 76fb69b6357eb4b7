#pragma once

#include <stdexcept>
#include <string>

// The exit statuses cupsd reads from a backend.
enum BackendStatus {
    kBackendOk = 0,
    // The queue's error policy decides (the queue is installed to abort the job).
    kBackendFailed = 1,
    // The job can never succeed: it is cancelled, the queue goes on.
    kBackendCancel = 5,
};

// Ends the job with the status; the message goes to cupsd's log as an error line.
class BackendFailure : public std::runtime_error {
public:
    BackendFailure(BackendStatus status, const std::string& message)
        : std::runtime_error(message), mStatus(status) {}
    BackendStatus Status() const { return mStatus; }

private:
    BackendStatus mStatus;
};
