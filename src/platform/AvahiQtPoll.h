#pragma once

#include <avahi-common/watch.h>

namespace platform {

// Avahi's main-loop interface served by the Qt event loop of the thread that makes it: file
// descriptors through socket notifiers, time-outs through single-shot timers. Avahi's callbacks
// so run on that thread, between other events, and never block it.
class AvahiQtPoll {
public:
    AvahiQtPoll();
    ~AvahiQtPoll() = default;
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* Poll() const { return &mPoll; }

private:
    AvahiPoll mPoll;
};

} // namespace platform
