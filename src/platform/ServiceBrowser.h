#pragma once

#include "AvahiQtPoll.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct AvahiClient;
struct AvahiServiceBrowser;

namespace platform {

// One report of a browse, in the terms of DNS service discovery: flags 1 when more reports
// follow at once, 2 when the service was added (clear for one that went away). An added service
// is resolved before it is reported; Host and Port stay empty and 0 when that failed. A report
// with no name only ends a run of reports.
struct ServiceReply {
    static constexpr std::uint32_t MoreComing = 1;
    static constexpr std::uint32_t Add = 2;

    std::uint32_t flags = 0;
    int interfaceIndex = 0;
    int errorCode = 0;
    QString serviceName;
    QString regtype;
    QString replyDomain;
    // The resolved address of the service's host, as text, and its port.
    QString host;
    int port = 0;
};

// DNS service discovery through the Avahi daemon, on the Qt event loop of the thread that
// makes it (the UI thread): browses one service type in one domain and reports each service
// that comes or goes to Event_ServiceBrowse. Without a system bus or a daemon nothing is
// available, and every call answers at once.
class ServiceBrowser {
public:
    ServiceBrowser();
    virtual ~ServiceBrowser();
    ServiceBrowser(const ServiceBrowser&) = delete;
    ServiceBrowser& operator=(const ServiceBrowser&) = delete;

    // Whether the daemon answers on the system bus (DBUS_SYSTEM_BUS_ADDRESS when set).
    static bool Available();

    // interfaceIndex 0 browses every interface. True when the browse started; a browse that
    // runs already is closed first.
    bool Browse(int interfaceIndex, const QString& regtype, const QString& domain);
    bool Running() const;
    // Stops browsing and resolving; nothing is reported after it.
    void Close();

protected:
    virtual void Event_ServiceBrowse(const ServiceReply& reply) = 0;

private:
    class Resolve;
    struct Callbacks;

    void Report(ServiceReply reply);
    void Resolved(Resolve* resolve, ServiceReply reply);
    void ClientFailed();

    AvahiQtPoll mPoll;
    AvahiClient* mClient = nullptr;
    AvahiServiceBrowser* mBrowser = nullptr;
    std::vector<std::unique_ptr<Resolve>> mResolves;
    // The daemon said that it has reported everything it knows for now.
    bool mAllForNow = false;
};

} // namespace platform
