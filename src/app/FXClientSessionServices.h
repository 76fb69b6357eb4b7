#pragma once

#include "rpc/FXSessionServices.h"

class FXClientSession;
class FXSessionContext;

// The session workers' view of the client: its pending faxes, the queue and address book
// requests of a login, the sending of the pending faxes that a login offers, and its
// last-chance error report.
class FXClientSessionServices : public FXSessionServices {
public:
    // The session context is the one whose requests these services answer.
    FXClientSessionServices(FXClientSession& session, const FXSessionContext& context)
        : mSession(session), mContext(context) {}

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
    const FXSessionContext& mContext;
};
