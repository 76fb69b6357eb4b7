#pragma once

#include "rpc/FXSessionServices.h"

class App;

// The session workers' view of the client: its accounts, its pending faxes and its last-chance
// error report. The queue, address book and send steps come with their own code.
class FXClientSessionServices : public FXSessionServices {
public:
    explicit FXClientSessionServices(App& app) : mApp(app) {}

    QList<std::shared_ptr<FXAccount>> Accounts() override;
    QList<std::shared_ptr<FXOutgoingFax>> ReloadPendingFaxes() override;
    void ReportFailure(const std::exception_ptr& error) override;

private:
    App& mApp;
};
