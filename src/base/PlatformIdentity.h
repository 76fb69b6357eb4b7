#pragma once

#include "FXVersion.h"

#include <QString>

#include <optional>

// How the program presents itself and what it runs on: what it reports to the fax server, the
// line separator of its own text files, its HTTP and mail identification.
class PlatformIdentity {
public:
    // The platform code that the fax server knows this client by.
    static int Platform() { return 2; }
    // The running distribution's name.
    static QString PlatformName();
    static QString PlatformDelimiter() { return QStringLiteral("\n"); }
    // The kernel's version; none when the system does not tell.
    static std::optional<FXVersion> PlatformVersion();
    static QString UserAgent(const FXVersion& version);
    static QString XMailer(const FXVersion& version);
    // The local time's offset from GMT in seconds, positive east of Greenwich.
    static float CalculateGMTOffset();
};
