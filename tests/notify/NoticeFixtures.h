#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class FXAccount;
class FXNotification;

// What the notifier's window and hand-over tests share: accounts and their notices, the alerts
// on show, and a stand-in client program.
namespace NoticeFixtures {

std::shared_ptr<FXAccount> Account(const QString& name, const QString& server = QStringLiteral("fax.example"),
                                   const QString& user = QStringLiteral("ann"));
// A notice of a received fax, or of an outgoing one in that state (4 sent, 8 rejected).
std::shared_ptr<FXNotification> Received(const std::shared_ptr<FXAccount>& account, int id,
                                         const QString& subject = {});
std::shared_ptr<FXNotification> Outgoing(const std::shared_ptr<FXAccount>& account, int id, int state);

// The texts of the alerts on show, each dismissed once read.
QStringList TakeAlerts();

// An executable under the temporary home that, when run, writes its arguments one a line into
// the file Arguments() names, and serves nothing.
QString RecordingClient();
QString Arguments();

} // namespace NoticeFixtures
