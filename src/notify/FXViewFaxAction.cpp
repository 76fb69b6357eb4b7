#include "FXViewFaxAction.h"

#include "FXCautionAlert.h"
#include "FXNotification.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/RunLock.h"

FXViewFaxAction::FXViewFaxAction(QList<std::shared_ptr<FXNotification>> notifications, FXClientHandOver handOver)
    : mNotifications(std::move(notifications)), mHandOver(std::move(handOver)) {}

FXViewFaxAction::FXViewFaxAction(const std::shared_ptr<FXNotification>& notification, FXClientHandOver handOver)
    : FXViewFaxAction(QList<std::shared_ptr<FXNotification>>{notification}, std::move(handOver)) {}

void FXViewFaxAction::Run() {
    const QList<std::shared_ptr<FXNotification>> notifications = std::exchange(mNotifications, {});
    for (const std::shared_ptr<FXNotification>& notification : notifications) {
        const QString failure = mHandOver.ViewFax(notification->Account()->Name(), QueueName(*notification),
                                                  notification->Fax()->ID());
        if (!failure.isEmpty()) {
            FXCautionAlert::Show(failure);
            return;
        }
        platform::Yield();
    }
}

QString FXViewFaxAction::QueueName(const FXNotification& notification) {
    return dynamic_cast<const FXIncomingFax*>(notification.Fax().get()) ? QStringLiteral("Incoming")
                                                                         : QStringLiteral("Outgoing");
}
