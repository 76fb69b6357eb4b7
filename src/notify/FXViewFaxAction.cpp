#include "FXViewFaxAction.h"

#include "FXCautionAlert.h"
#include "FXNotification.h"
#include "base/FXWorker.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/RunLock.h"

FXViewFaxAction::FXViewFaxAction(const QList<std::shared_ptr<FXNotification>>& notifications,
                                 FXClientHandOver handOver)
    : mHandOver(std::move(handOver)) {
    for (const std::shared_ptr<FXNotification>& notification : notifications)
        mRequests << Request{notification->Account()->Name(), QueueName(*notification),
                             notification->Fax()->ID()};
}

FXViewFaxAction::FXViewFaxAction(const std::shared_ptr<FXNotification>& notification,
                                 FXClientHandOver handOver)
    : FXViewFaxAction(QList<std::shared_ptr<FXNotification>>{notification}, std::move(handOver)) {}

void FXViewFaxAction::Start(QObject* owner, std::function<void()> ended) {
    auto failure = std::make_shared<QString>();
    FXWorker::Start(
        owner,
        [requests = std::exchange(mRequests, {}), handOver = mHandOver, failure] {
            *failure = Deliver(requests, handOver);
        },
        [failure, ended = std::move(ended)](const std::exception_ptr& error) {
            ended();
            FXWorker::Raise(error);
            if (!failure->isEmpty())
                FXCautionAlert::Show(*failure);
        });
}

QString FXViewFaxAction::HandOver() {
    return Deliver(std::exchange(mRequests, {}), mHandOver);
}

QString FXViewFaxAction::Deliver(const QList<Request>& requests, const FXClientHandOver& handOver) {
    for (const Request& request : requests) {
        const QString failure = handOver.ViewFax(request.account, request.queue, request.faxID);
        if (!failure.isEmpty())
            return failure;
        platform::Yield();
    }
    return {};
}

QString FXViewFaxAction::QueueName(const FXNotification& notification) {
    return dynamic_cast<const FXIncomingFax*>(notification.Fax().get()) ? QStringLiteral("Incoming")
                                                                        : QStringLiteral("Outgoing");
}
