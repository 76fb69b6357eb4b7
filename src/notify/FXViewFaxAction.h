#pragma once

#include "FXClientHandOver.h"

#include <QList>

#include <memory>

class FXNotification;

// Shows announced faxes in the client: one request per notice, in order, each waiting for the
// one before. A request that fails shows the client's failure and ends the run; the faxes
// after it are not handed over. Run once: afterwards the action holds nothing.
class FXViewFaxAction {
public:
    FXViewFaxAction(QList<std::shared_ptr<FXNotification>> notifications, FXClientHandOver handOver);
    FXViewFaxAction(const std::shared_ptr<FXNotification>& notification, FXClientHandOver handOver);

    void Run();

    // "Incoming" for a received fax, else "Outgoing".
    static QString QueueName(const FXNotification& notification);

private:
    QList<std::shared_ptr<FXNotification>> mNotifications;
    FXClientHandOver mHandOver;
};
