#pragma once

#include <QString>

namespace platform {

// What the running system says of itself.
class SystemInfo {
public:
    // The distribution's name as /etc/os-release gives it ("Debian GNU/Linux 12 (bookworm)"),
    // else the kernel's name.
    static QString DistributionName();
    // The kernel release as uname gives it ("6.1.0-18-amd64"); empty when unknown.
    static QString KernelRelease();
};

} // namespace platform
