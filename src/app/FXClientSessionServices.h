#pragma once

#include "rpc/FXSessionServices.h"

class FXClientSession;

// The session workers' view of the client: its pending faxes, the queue and address book
// requests of a login, the sending of the pending faxes that a login offers, and its
// last-chance error report.
class FXClientSessionServices : public FXSessionServices {
public:
    explicit FXClientSessionServices(FXClientSession& session) : mSession(session) {}

    QList<std::shared_ptr<FXOutgoingFax>> ReloadPendingFaxes() override;
    void GetAddressBook(const std::shared_ptr<FXAccount>& account) override;
    void PutClientAddressBook(const std::shared_ptr<FXAccount>& account) override;
    void GetQueueItems(const std::shared_ptr<FXAccount>& account) override;
    void PlaySuccessSound() override;
    bool SendsFaxes() const override { return true; }
    void SendFaxes(const QList<std::shared_ptr<FXOutgoingFax>>& faxes, FXProgressMonitor* monitor) override;
    void ReportFailure(const std::exception_ptr& error) override;

private:
    FXClientSession& mSession;
};
