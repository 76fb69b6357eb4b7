// The account's request methods for the session, settings, privileges, directory and server
// information commands: each makes its command for the account, runs it once and hands any
// failure on.
#include "FXAccount.h"

#include "base/ExceptionExtensions.h"
#include "rpc/FXRPCClient.h"
#include "rpc/commands/FXGetAllGroupsCmd.h"
#include "rpc/commands/FXGetBillingFieldsInfoCmd.h"
#include "rpc/commands/FXGetCoverPagesInfoCmd.h"
#include "rpc/commands/FXGetDialingInfoCmd.h"
#include "rpc/commands/FXGetFaxLineInfoCmd.h"
#include "rpc/commands/FXGetMyMembershipCmd.h"
#include "rpc/commands/FXGetMyPrivilegesCmd.h"
#include "rpc/commands/FXGetMySettingsCmd.h"
#include "rpc/commands/FXGetRegisteredUsersListCmd.h"
#include "rpc/commands/FXGetSessionCmd.h"
#include "rpc/commands/FXGetUserPrivilegesCmd.h"
#include "rpc/commands/FXLoginCmd.h"
#include "rpc/commands/FXLogoutCmd.h"
#include "rpc/commands/FXSetMySettingsCmd.h"

namespace {
template <class Command> void RunCommand(FXAccount& account, const char* place) {
    try {
        Command(std::static_pointer_cast<FXAccount>(account.shared_from_this())).Run();
    } catch (...) {
        ExceptionExtensions::Cascade(QLatin1String(place));
    }
}
} // namespace

std::unique_ptr<FXRPCClient> FXAccount::RPCClient() const {
    return std::make_unique<FXRPCClient>(mServer.get());
}

void FXAccount::RequestSession() {
    RunCommand<FXGetSessionCmd>(*this, "FXAccount.RequestSession");
}

void FXAccount::Login() {
    RunCommand<FXLoginCmd>(*this, "FXAccount.Login");
}

void FXAccount::Logout() {
    RunCommand<FXLogoutCmd>(*this, "FXAccount.Logout");
}

void FXAccount::GetSettings() {
    RunCommand<FXGetMySettingsCmd>(*this, "FXAccount.GetSettings");
}

void FXAccount::SetSettings() {
    RunCommand<FXSetMySettingsCmd>(*this, "FXAccount.SetSettings");
}

void FXAccount::GetPrivileges() {
    RunCommand<FXGetMyPrivilegesCmd>(*this, "FXAccount.GetPrivileges");
}

void FXAccount::GetUserPrivileges() {
    RunCommand<FXGetUserPrivilegesCmd>(*this, "FXAccount.GetUserPrivileges");
}

void FXAccount::GetUsers() {
    RunCommand<FXGetRegisteredUsersListCmd>(*this, "FXAccount.GetUsers");
}

void FXAccount::GetMembership() {
    RunCommand<FXGetMyMembershipCmd>(*this, "FXAccount.GetMembership");
}

void FXAccount::GetAllGroups() {
    RunCommand<FXGetAllGroupsCmd>(*this, "FXAccount.GetAllGroups");
}

void FXAccount::GetCoverPages() {
    RunCommand<FXGetCoverPagesInfoCmd>(*this, "FXAccount.GetCoverPages");
}

void FXAccount::GetBillingFields() {
    RunCommand<FXGetBillingFieldsInfoCmd>(*this, "FXAccount.GetBillingFields");
}

void FXAccount::GetDialingInfo() {
    RunCommand<FXGetDialingInfoCmd>(*this, "FXAccount.GetDialingInfo");
}

void FXAccount::GetFaxLines() {
    RunCommand<FXGetFaxLineInfoCmd>(*this, "FXAccount.GetFaxLines");
}
