#include "AvahiQtPoll.h"

#include <avahi-common/timeval.h>

#include <QSocketNotifier>
#include <QTimer>

#include <climits>

// Avahi declares these two types and leaves their contents to the poll implementation.
struct AvahiWatch {
    int fd = -1;
    AvahiWatchEvent events = AvahiWatchEvent(0);
    AvahiWatchEvent lastEvent = AvahiWatchEvent(0);
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    // Set while the callback runs: a watch freed from inside it is deleted afterwards.
    bool dispatching = false;
    bool freed = false;
};

struct AvahiTimeout {
    QTimer* timer = nullptr;
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    bool dispatching = false;
    bool freed = false;
};

namespace {

void Dispatch(AvahiWatch* watch, AvahiWatchEvent event) {
    watch->lastEvent = event;
    watch->dispatching = true;
    watch->callback(watch, watch->fd, event, watch->userdata);
    watch->dispatching = false;
    if (watch->freed) {
        watch->readNotifier->deleteLater();
        watch->writeNotifier->deleteLater();
        delete watch;
    }
}

void WatchUpdate(AvahiWatch* watch, AvahiWatchEvent events) {
    watch->events = events;
    watch->readNotifier->setEnabled(events & (AVAHI_WATCH_IN | AVAHI_WATCH_HUP | AVAHI_WATCH_ERR));
    watch->writeNotifier->setEnabled(events & AVAHI_WATCH_OUT);
}

AvahiWatch* WatchNew(const AvahiPoll*, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                     void* userdata) {
    auto* watch = new AvahiWatch;
    watch->fd = fd;
    watch->callback = callback;
    watch->userdata = userdata;
    watch->readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    watch->writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write);
    QObject::connect(watch->readNotifier, &QSocketNotifier::activated, [watch] {
        if (!watch->dispatching)
            Dispatch(watch, AVAHI_WATCH_IN);
    });
    QObject::connect(watch->writeNotifier, &QSocketNotifier::activated, [watch] {
        if (!watch->dispatching)
            Dispatch(watch, AVAHI_WATCH_OUT);
    });
    WatchUpdate(watch, events);
    return watch;
}

AvahiWatchEvent WatchGetEvents(AvahiWatch* watch) {
    return watch->dispatching ? watch->lastEvent : AvahiWatchEvent(0);
}

void WatchFree(AvahiWatch* watch) {
    watch->readNotifier->setEnabled(false);
    watch->writeNotifier->setEnabled(false);
    if (watch->dispatching) {
        watch->freed = true;
        return;
    }
    delete watch->readNotifier;
    delete watch->writeNotifier;
    delete watch;
}

void TimeoutUpdate(AvahiTimeout* timeout, const struct timeval* when) {
    if (!when) {
        timeout->timer->stop();
        return;
    }
    // avahi_age is negative for a moment still to come.
    const AvahiUsec wait = -avahi_age(when);
    const AvahiUsec ms = wait <= 0 ? 0 : (wait + 999) / 1000;
    timeout->timer->start(int(ms > INT_MAX ? INT_MAX : ms));
}

AvahiTimeout* TimeoutNew(const AvahiPoll*, const struct timeval* when, AvahiTimeoutCallback callback,
                         void* userdata) {
    auto* timeout = new AvahiTimeout;
    timeout->callback = callback;
    timeout->userdata = userdata;
    timeout->timer = new QTimer;
    timeout->timer->setSingleShot(true);
    QObject::connect(timeout->timer, &QTimer::timeout, [timeout] {
        timeout->dispatching = true;
        timeout->callback(timeout, timeout->userdata);
        timeout->dispatching = false;
        if (timeout->freed) {
            timeout->timer->deleteLater();
            delete timeout;
        }
    });
    TimeoutUpdate(timeout, when);
    return timeout;
}

void TimeoutFree(AvahiTimeout* timeout) {
    timeout->timer->stop();
    if (timeout->dispatching) {
        timeout->freed = true;
        return;
    }
    delete timeout->timer;
    delete timeout;
}

} // namespace

namespace platform {

AvahiQtPoll::AvahiQtPoll() {
    mPoll.userdata = this;
    mPoll.watch_new = WatchNew;
    mPoll.watch_update = WatchUpdate;
    mPoll.watch_get_events = WatchGetEvents;
    mPoll.watch_free = WatchFree;
    mPoll.timeout_new = TimeoutNew;
    mPoll.timeout_update = TimeoutUpdate;
    mPoll.timeout_free = TimeoutFree;
}

} // namespace platform
