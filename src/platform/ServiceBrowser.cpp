/*
 * Browses for network services through Avahi and reports each find or loss as a ServiceReply to
 * Event_ServiceBrowse. Browse starts an Avahi browser whose callbacks arrive through mPoll; an
 * added service first gets a Resolve, which looks up its address and port and hands the completed
 * reply to Resolved. A removed service is reported directly. Report marks replies with MoreComing
 * until the first listing is complete and no resolve is pending.
 */
#include "ServiceBrowser.h"

#include "DebugLog.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/error.h>

#include <algorithm>

namespace platform {

namespace {

QString Text(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Callers name service types and domains fully qualified, with the closing dot; Avahi takes
// them without it.
QByteArray Bare(const QString& name) {
    // "_ipp._tcp." becomes "_ipp._tcp"; a name without a closing dot stays as it is.
    QString bare = name;
    while (bare.endsWith(QLatin1Char('.')))
        bare.chop(1);
    return bare.toUtf8();
}

} // namespace

// The resolution of one added service, until it answers.
class ServiceBrowser::Resolve {
public:
    Resolve(ServiceBrowser* browser, ServiceReply reply) : mBrowser(browser), mReply(std::move(reply)) {}
    // Freeing the resolver also ends its callbacks, so Answered cannot run with a dead userdata.
    // It is null when Start failed.
    ~Resolve() {
        if (mResolver)
            avahi_service_resolver_free(mResolver);
    }
    Resolve(const Resolve&) = delete;
    Resolve& operator=(const Resolve&) = delete;

    // Asks for an IPv4 address only, although the browse itself covers both protocols. False means
    // that no answer will come, so the caller must not keep this object waiting.
    bool Start(AvahiClient* client, AvahiIfIndex interface, AvahiProtocol protocol) {
        mResolver =
            avahi_service_resolver_new(client, interface, protocol, mReply.serviceName.toUtf8().constData(),
                                       Bare(mReply.regtype).constData(), Bare(mReply.replyDomain).constData(),
                                       AVAHI_PROTO_INET, AvahiLookupFlags(0), Answered, this);
        return mResolver != nullptr;
    }

    ServiceReply Reply() const { return mReply; }

private:
    static void Answered(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                         const char*, const char*, const char*, const char*, const AvahiAddress* address,
                         uint16_t port, AvahiStringList*, AvahiLookupResultFlags, void* userdata) {
        auto* resolve = static_cast<Resolve*>(userdata);
        ServiceReply reply = resolve->mReply;
        if (event == AVAHI_RESOLVER_FOUND && address) {
            char text[AVAHI_ADDRESS_STR_MAX] = {};
            avahi_address_snprint(text, sizeof text, address);
            reply.host = QString::fromLatin1(text);
            reply.port = port;
        } else {
            // The error is read from the client by way of the resolver, so this must come before
            // Resolved, which frees that resolver.
            reply.errorCode = avahi_client_errno(avahi_service_resolver_get_client(resolve->mResolver));
        }
        // Must stay the last step: Resolved destroys this Resolve.
        resolve->mBrowser->Resolved(resolve, reply);
    }

    ServiceBrowser* mBrowser;
    ServiceReply mReply;
    AvahiServiceResolver* mResolver = nullptr;
};

// The C callbacks that Avahi calls; userdata is the ServiceBrowser that Browse passed as this.
struct ServiceBrowser::Callbacks {
    static void ClientState(AvahiClient*, AvahiClientState state, void* userdata) {
        if (state == AVAHI_CLIENT_FAILURE)
            static_cast<ServiceBrowser*>(userdata)->ClientFailed();
    }

    static void Browsed(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
                        AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                        AvahiLookupResultFlags, void* userdata) {
        auto* browser = static_cast<ServiceBrowser*>(userdata);
        ServiceReply reply;
        // Avahi's unspecified interface is negative and is reported as 0, the value that Browse
        // turns back into AVAHI_IF_UNSPEC.
        reply.interfaceIndex = interface < 0 ? 0 : interface;
        reply.serviceName = Text(name);
        reply.regtype = Text(type);
        reply.replyDomain = Text(domain);
        switch (event) {
        case AVAHI_BROWSER_NEW: {
            reply.flags = ServiceReply::Add;
            auto resolve = std::make_unique<Resolve>(browser, reply);
            // Only a resolve that started joins mResolves; one that did not would never answer and
            // would hold MoreComing on for good.
            if (resolve->Start(browser->mClient, interface, protocol))
                browser->mResolves.push_back(std::move(resolve));
            else
                browser->Report(reply);
            break;
        }
        case AVAHI_BROWSER_REMOVE:
            // Goes out without the Add flag, which is what tells a loss from a find; it needs no
            // address.
            browser->Report(reply);
            break;
        case AVAHI_BROWSER_ALL_FOR_NOW:
            browser->mAllForNow = true;
            // With no resolve pending, no later reply would close the listing, so an empty one
            // does. Otherwise the last resolve to answer closes it.
            if (browser->mResolves.empty())
                browser->Report(ServiceReply());
            break;
        case AVAHI_BROWSER_CACHE_EXHAUSTED:
            break;
        case AVAHI_BROWSER_FAILURE:
            DebugLog::Write(QStringLiteral("Service browse failed: ") +
                            Text(avahi_strerror(avahi_client_errno(browser->mClient))));
            browser->Close();
            break;
        }
    }
};

ServiceBrowser::ServiceBrowser() = default;

ServiceBrowser::~ServiceBrowser() {
    // Before the client is freed: avahi_client_free also frees the client's browsers and
    // resolvers, which Close would then free a second time.
    Close();
    if (mClient)
        avahi_client_free(mClient);
}

bool ServiceBrowser::Available() {
    // Declared ahead of the client, which is freed while its poll still exists.
    AvahiQtPoll poll;
    int error = 0;
    // Without AVAHI_CLIENT_NO_FAIL a missing bus or daemon fails here at once.
    AvahiClient* client = avahi_client_new(poll.Poll(), AvahiClientFlags(0), nullptr, nullptr, &error);
    if (!client) {
        DebugLog::Write(QStringLiteral("DNS service discovery is not available: ") +
                        Text(avahi_strerror(error)));
        return false;
    }
    avahi_client_free(client);
    return true;
}

bool ServiceBrowser::Browse(int interfaceIndex, const QString& regtype, const QString& domain) {
    // Ends the previous browse, so one object runs one browse at a time, and drops its resolvers
    // before a failed client is freed below.
    Close();
    if (mClient && avahi_client_get_state(mClient) == AVAHI_CLIENT_FAILURE) {
        avahi_client_free(mClient);
        mClient = nullptr;
    }
    if (!mClient) {
        int error = 0;
        mClient = avahi_client_new(mPoll.Poll(), AvahiClientFlags(0), Callbacks::ClientState, this, &error);
        if (!mClient) {
            DebugLog::Write(QStringLiteral("Cannot reach the DNS service discovery daemon: ") +
                            Text(avahi_strerror(error)));
            return false;
        }
    }
    // Each browse lists afresh, so its replies carry MoreComing until Avahi says that the listing
    // is complete.
    mAllForNow = false;
    mBrowser = avahi_service_browser_new(
        mClient, interfaceIndex == 0 ? AVAHI_IF_UNSPEC : interfaceIndex, AVAHI_PROTO_UNSPEC,
        Bare(regtype).constData(), Bare(domain).constData(), AvahiLookupFlags(0), Callbacks::Browsed, this);
    if (!mBrowser)
        DebugLog::Write(QStringLiteral("Cannot browse for services: ") +
                        Text(avahi_strerror(avahi_client_errno(mClient))));
    return mBrowser != nullptr;
}

bool ServiceBrowser::Running() const {
    return mBrowser != nullptr;
}

void ServiceBrowser::Close() {
    // Drops the pending resolves unreported; the client stays for the next Browse.
    mResolves.clear();
    if (mBrowser) {
        avahi_service_browser_free(mBrowser);
        mBrowser = nullptr;
    }
}

void ServiceBrowser::ClientFailed() {
    // The daemon went away; the client itself is replaced at the next browse.
    Close();
}

void ServiceBrowser::Resolved(Resolve* resolve, ServiceReply reply) {
    const auto found =
        std::find_if(mResolves.begin(), mResolves.end(),
                     [resolve](const std::unique_ptr<Resolve>& item) { return item.get() == resolve; });
    // Erased before the report, so that Report counts only the resolves still pending; resolve
    // dangles from here on, while reply is a copy of its own.
    if (found != mResolves.end())
        mResolves.erase(found);
    Report(reply);
}

void ServiceBrowser::Report(ServiceReply reply) {
    // With the listing complete and two resolves pending, the first answer still finds one in
    // mResolves and gets MoreComing; the second finds none and goes out without it.
    if (!mAllForNow || !mResolves.empty())
        reply.flags |= ServiceReply::MoreComing;
    Event_ServiceBrowse(reply);
}

} // namespace platform
