#include "FXSessionContext.h"

#include "FXRPCClient.h"
#include "FXSessionServices.h"
#include "model/FXAccountRegistry.h"
#include "model/fax/FXUserFolderRegistry.h"

#include <atomic>

namespace {
// Workers read the context while the UI thread installs it.
std::atomic<const FXSessionContext*> gCurrent = nullptr;
} // namespace

const FXSessionContext& FXSessionContext::Current() {
    static const FXSessionContext none;
    // Loaded once, so that the test and the dereference see the same pointer even if Install runs
    // in between.
    const FXSessionContext* context = gCurrent.load();
    return context ? *context : none;
}

void FXSessionContext::Install(const FXSessionContext* context) {
    gCurrent.store(context);
}

FXSessionServices& FXSessionContext::Services() const {
    // One instance for the whole program, shared by every context without services.
    static FXSessionServices none;
    return mServices ? *mServices : none;
}

FXAccountRegistry& FXSessionContext::Accounts() const {
    static FXAccountRegistry none;
    return mAccounts ? *mAccounts : none;
}

FXUserFolderRegistry& FXSessionContext::UserFolders() const {
    static FXUserFolderRegistry none;
    return mUserFolders ? *mUserFolders : none;
}

QDateTime FXSessionContext::Now() const {
    return mClock ? mClock() : QDateTime::currentDateTime();
}

std::unique_ptr<FXRPCClient> FXSessionContext::NewClient(const FXServer* server) const {
    auto client = std::make_unique<FXRPCClient>(server);
    client->SetTiming(mTiming);
    return client;
}
