#pragma once

#include "FXClientHandOver.h"
#include "model/fax/FXFaxID.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class FXNotification;
class QObject;

// Shows announced faxes in the client: one request per notice, in order, each waiting for the
// one before. A request that fails ends the run, and the faxes after it are not handed over;
// the client's failure shows once the run is over. The notices are read when the action is
// made, so that a window may let them go while the run goes on. Run once: afterwards the
// action holds nothing.
class FXViewFaxAction {
public:
    FXViewFaxAction(const QList<std::shared_ptr<FXNotification>>& notifications, FXClientHandOver handOver);
    FXViewFaxAction(const std::shared_ptr<FXNotification>& notification, FXClientHandOver handOver);

    // Runs the hand-over on a worker of owner, since the client may take long to answer or to
    // start; on the UI thread, the failure shows and ended runs, whatever the outcome.
    void Start(QObject* owner, std::function<void()> ended);
    // The hand-over itself, on a worker: the failure in words for the user, empty when the
    // client took every fax.
    QString HandOver();

    // "Incoming" for a received fax, else "Outgoing".
    static QString QueueName(const FXNotification& notification);

private:
    struct Request {
        QString account;
        QString queue;
        FXFaxID faxID;
    };

    static QString Deliver(const QList<Request>& requests, const FXClientHandOver& handOver);

    QList<Request> mRequests;
    FXClientHandOver mHandOver;
};
