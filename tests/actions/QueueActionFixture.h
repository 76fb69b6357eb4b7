#pragma once

#include "HostWindows.h"
#include "actions/FXAction.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <gtest/gtest.h>

// Enabled and Visible of one action, compared as a pair in the actions' tables.
struct Shown {
    bool enabled;
    bool visible;
    bool operator==(const Shown&) const = default;
};

inline Shown Of(FXAction&& action) {
    return {action.Enabled(), action.Visible()};
}

// A logged-in account whose server holds incoming faxes 1 and 2 and outgoing faxes 7 and 8,
// listed by the account, and a main window that has the account selected.
class QueueActions : public QueueTest {
protected:
    QueueActions() {
        for (const char* key :
             {"DeleteDeletingProgress", "DeleteDoYouReallyWantToDeleteFaxes", "DeleteDelete", "CancelButton",
              "DeleteGenericMessage", "HoldProgress", "ReleaseProgress", "ResendProgress"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteFax"), QStringLiteral("delete ~1"));
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))},
                  {Outgoing(7, QStringLiteral("Quote")), Outgoing(8, QStringLiteral("Offer"))});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        browser.account = account;
        browser.folder = account->IncomingQueue();
        browser.accounts = {account};
        browser.show();
    }

    std::shared_ptr<FXIncomingFax> In(int index) const { return account->IncomingQueue()->Fax(index); }
    std::shared_ptr<FXOutgoingFax> Out(int index) const { return account->OutgoingQueue()->Fax(index); }

    static void Finish(const FXAction& action) {
        ASSERT_TRUE(WaitFor([&] { return !action.Running(); }, 20000)) << "the worker ended";
    }

    static QJsonObject WithState(QJsonObject item, int state) {
        item[QStringLiteral("State")] = state;
        return item;
    }

    HostBrowser browser;
};
