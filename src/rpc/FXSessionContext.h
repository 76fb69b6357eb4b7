#pragma once

#include "rpc/xmlrpc/XMLRPC_Client.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class FXAccountRegistry;
class FXRPCClient;
class FXServer;
class FXSessionPrompts;
class FXSessionServices;
class FXUserFolderRegistry;

// What one session of the program hands to its requests, commands and workers: the services
// and prompts the application answers with, its account and folder lists, where fetched pages
// go, the transport's timing and the clock. The program builds one at start-up and installs it
// for its lifetime; a test builds its own in its fixture. A part left unset is the built-in
// one: no services, no prompts, no accounts or folders, the client's own timing, the system
// clock.
class FXSessionContext {
public:
    FXSessionContext() = default;
    FXSessionContext(const FXSessionContext&) = delete;
    FXSessionContext& operator=(const FXSessionContext&) = delete;

    // The installed context, or the built-in one while none is installed.
    static const FXSessionContext& Current();

    // The one installer; none goes back to the built-in context.
    static void Install(const FXSessionContext* context);

    FXSessionServices& Services() const;
    // None answers every question with its cancel.
    FXSessionPrompts* Prompts() const { return mPrompts.load(); }
    FXAccountRegistry& Accounts() const;
    FXUserFolderRegistry& UserFolders() const;
    // Empty without one; a retrieval then fails instead of writing somewhere unexpected.
    QString TempFolder() const { return mTempFolder; }
    // The retry rule of every request of the session.
    XMLRPC_Client::Timing Timing() const { return mTiming; }
    // How long a file channel transfer may move no byte either way before it fails.
    static constexpr int kDefaultStallLimitMs = 30000;
    int StallLimit() const { return mStallLimitMs; }
    QDateTime Now() const;
    // Whether a clock was set rather than the system's.
    bool HasClock() const { return bool(mClock); }

    // The one construction of the session's transport: the XML-RPC client of the server, for
    // one call, with the session's timing. No server raises NilObjectException.
    std::unique_ptr<FXRPCClient> NewClient(const FXServer* server) const;

    // Set before the context is installed; the parts must outlive it.
    void SetServices(FXSessionServices* services) { mServices = services; }
    // The one part that may come later, while workers run: the client's windows answer only
    // once it has opened.
    void SetPrompts(FXSessionPrompts* prompts) { mPrompts.store(prompts); }
    void SetAccounts(FXAccountRegistry* accounts) { mAccounts = accounts; }
    void SetUserFolders(FXUserFolderRegistry* folders) { mUserFolders = folders; }
    void SetTempFolder(const QString& folder) { mTempFolder = folder; }
    void SetTiming(const XMLRPC_Client::Timing& timing) { mTiming = timing; }
    void SetStallLimit(int ms) { mStallLimitMs = ms; }
    void SetClock(std::function<QDateTime()> now) { mClock = std::move(now); }

private:
    FXSessionServices* mServices = nullptr;
    std::atomic<FXSessionPrompts*> mPrompts = nullptr;
    FXAccountRegistry* mAccounts = nullptr;
    FXUserFolderRegistry* mUserFolders = nullptr;
    QString mTempFolder;
    XMLRPC_Client::Timing mTiming;
    int mStallLimitMs = kDefaultStallLimitMs;
    std::function<QDateTime()> mClock;
};
