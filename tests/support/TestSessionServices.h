#pragma once

#include "model/FXAccount.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionServices.h"

#include <QList>
#include <QStringList>

#include <memory>

// The application's later login steps, as a test sees them: each request is recorded instead of
// sent, the pending faxes are the test's list, and faxes are sent only once the test installs a
// sender. The session's for the object's lifetime.
class TestSessionServices : public FXSessionServices {
public:
    explicit TestSessionServices(FXSessionContext& session) : mSession(session) { session.SetServices(this); }
    ~TestSessionServices() override { mSession.SetServices(nullptr); }

    QStringList steps;
    QList<std::shared_ptr<FXOutgoingFax>> pending;
    bool sendsFaxes = false;
    QList<std::shared_ptr<FXOutgoingFax>> sent;
    int failuresReported = 0;

    QList<std::shared_ptr<FXOutgoingFax>> ReloadPendingFaxes() override { return pending; }
    void GetAddressBook(const std::shared_ptr<FXAccount>& account) override {
        steps << QStringLiteral("address book ") + account->Name();
    }
    void PutClientAddressBook(const std::shared_ptr<FXAccount>& account) override {
        steps << QStringLiteral("publish ") + account->Name();
    }
    void GetQueueItems(const std::shared_ptr<FXAccount>& account) override {
        steps << QStringLiteral("queues ") + account->Name();
    }
    void PlaySuccessSound() override { steps << QStringLiteral("sound"); }
    bool SendsFaxes() const override { return sendsFaxes; }
    void SendFaxes(const QList<std::shared_ptr<FXOutgoingFax>>& faxes, FXProgressMonitor*) override {
        sent << faxes;
    }
    void ReportFailure(const std::exception_ptr&) override { ++failuresReported; }

private:
    FXSessionContext& mSession;
};
