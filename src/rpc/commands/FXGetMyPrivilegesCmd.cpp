#include "FXGetMyPrivilegesCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"

#include <array>
#include <iterator>

namespace {
using Setter = void (FXUser::*)(bool);

struct Flag {
    const char* member;
    Setter setter;
};

// In the order read; the flags after kRequiredFlags default to false when absent.
constexpr Flag kFlags[] = {
    {"Admin", &FXUser::SetAdministrator},
    {"AllowAlias", &FXUser::SetAllowAlias},
    {"AutoLogin", &FXUser::SetAllowAutomaticLogin},
    {"Broadcast", &FXUser::SetAllowBroadcast},
    {"AllowEmailForwarding", &FXUser::SetAllowEmailForwarding},
    {"FullQueueAccess", &FXUser::SetAllowShowAllUsers},
    {"PrivateSend", &FXUser::SetAllowPrivate},
    {"Urgent", &FXUser::SetAllowUrgent},
    {"EnforceGroup", &FXUser::SetEnforceGroup},
    {"AllowLineChange", &FXUser::SetAllowLineChange},
    {"AllowPhoneCardChange", &FXUser::SetAllowPhoneCardChange},
    {"CanAddToBlockList", &FXUser::SetCanAddToBlockList},
    {"CanAddAddressBookEntry", &FXUser::SetCanAddAddressBookEntry},
    {"CanModifyAddressBookEntry", &FXUser::SetCanModifyAddressBookEntry},
    {"CanDeleteAddressBookEntry", &FXUser::SetCanDeleteAddressBookEntry},
};
constexpr size_t kRequiredFlags = 11;
} // namespace

void FXGetMyPrivilegesCmd::Execute() {
    try {
        StoreFlags(*SendRequest(Request(), FailureKey()));
    } catch (...) {
        ExceptionExtensions::CascadeAs(Place());
    }
}

XMLRPC_Message FXGetMyPrivilegesCmd::Request() const {
    return SessionMessage(QStringLiteral("cmdGetMyPrivileges"));
}

void FXGetMyPrivilegesCmd::StoreFlags(const XMLRPC_Dictionary& reply) {
    // Every flag is read before the first is stored: a reply that lacks one changes nothing.
    std::array<bool, std::size(kFlags)> values{};
    size_t index = 0;
    for (const Flag& flag : kFlags) {
        const QString name = QLatin1String(flag.member);
        const bool optional = index >= kRequiredFlags;
        values[index++] =
            optional && !reply.Value(name) ? false : reply.Required<XMLRPC_Boolean>(name)->Value();
    }
    FXUser& user = UserRecord();
    index = 0;
    for (const Flag& flag : kFlags)
        (user.*flag.setter)(values[index++]);
}
