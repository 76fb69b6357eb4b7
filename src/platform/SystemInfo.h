#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What the running system says of itself.
class SystemInfo {
public:
    // The distribution's name as /etc/os-release gives it ("Debian GNU/Linux 12 (bookworm)"),
    // else the kernel's name.
    static QString DistributionName();
    // The kernel release as uname gives it ("6.1.0-18-amd64"); empty when unknown.
    static QString KernelRelease();
    // The processor's model name as /proc/cpuinfo gives it, and the count of processors online.
    static QString ProcessorName();
    static int ProcessorCount();
    // The memory installed, as /proc/meminfo's "MemTotal" gives it ("16318412 kB"); empty when
    // unknown.
    static QString MemoryTotal();
    // One line per network interface: its name and whether it is up and running, never its
    // addresses ("eth0: up, running").
    static QStringList InterfaceStates();
};

} // namespace platform
