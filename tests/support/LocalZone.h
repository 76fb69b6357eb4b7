#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets the process's local time zone (TZ, e.g. "Europe/Berlin") for the object's lifetime and
// restores the one before; local time and the system's zone id follow it at once.
class LocalZone {
public:
    explicit LocalZone(const char* zone) : mHad(qEnvironmentVariableIsSet("TZ")), mBefore(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (mHad)
            qputenv("TZ", mBefore);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool mHad;
    QByteArray mBefore;
};
