/*
 * Sets up the state a queue test starts from and reads back what the server and the disk hold
 * afterwards. Construction prepares an empty temporary folder, the message texts and, last, the
 * account. A test then hands rows built by Incoming and Outgoing to SetQueues and runs requests
 * inside OnWorker. What the simulator holds afterwards comes from ServerQueues, ServerItem or
 * Served, and the local files from TempFiles and FileContent.
 */
#include "QueueFixture.h"

#include "model/fax/FXIncomingFax.h"
#include "platform/HttpTransfer.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

QueueTest::QueueTest() {
    tempFolder = TemporaryHome::Path() + QStringLiteral("/Temp");
    // Files left by an earlier test would show up in TempFiles, so the folder is removed before it
    // is made anew.
    QDir(tempFolder).removeRecursively();
    QDir().mkpath(tempFolder);
    session.SetTempFolder(tempFolder);
    // Each key serves as its own text, so a test can compare an exception's message with the key's
    // name.
    for (const char* key :
         {"CmdGetQueueItemsFailedMessage", "CmdGetQueueUpdatesFailedMessage", "CmdRetrieveFaxFailedMessage",
          "CmdRetrieveFaxPreviewFailedMessage", "CmdGetQueueItemDetailsFailedMessage",
          "CmdSendFaxFailedMessage", "CmdDeleteQueueItemFailedMessage", "CmdRejectQueueItemFailedMessage",
          "CmdSuspendQueueItemFailedMessage", "CmdUnsuspendQueueItemFailedMessage",
          "CmdResendQueueItemFailedMessage", "CmdAddToBlockListFailedMessage", "CmdAssignFaxFailedMessage",
          "CmdSetQueueItemDetailsFailedMessage"})
        services.SetText(QLatin1String(key), QLatin1String(key));
    services.SetText(QStringLiteral("CmdSendFaxUploadFailedMessage"), QStringLiteral("sent ~1 without ~2"));
    services.SetText(QStringLiteral("CmdSendFaxUploadErrorPageMessage"),
                     QStringLiteral("sent ~1, an error page for ~2"));
    services.SetText(QStringLiteral("CmdSendFaxPagesMissingMessage"),
                     QStringLiteral("not sent ~1, no pages of ~2"));
    account = OnlineAccount();
}

// Both keys are sent on each call, so an empty array clears that queue instead of leaving it
// alone.
void QueueTest::SetQueues(const QJsonArray& incoming, const QJsonArray& outgoing) {
    simulator.MergeData({{QStringLiteral("incoming"), incoming}, {QStringLiteral("outgoing"), outgoing}});
}

// Replaces both of the server's queues, so rows set earlier are gone. The fax returned is the
// object the account's queue holds, not a copy.
std::shared_ptr<FXIncomingFax> QueueTest::ListOneIncomingFax() {
    SetQueues({Incoming(1, QStringLiteral("Invoice"))}, {});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    return account->IncomingQueue()->Fax(0);
}

// The path is appended to the base URL as it stands, so it starts with a slash. The status is not
// looked at.
QByteArray QueueTest::Served(const QString& path) const {
    return OnWorker([&] { return platform::HttpTransfer().Get(simulator.BaseUrl() + path).body; });
}

QByteArray QueueTest::FileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject QueueTest::ServerQueues() const {
    const auto result = OnWorker([&] {
        return platform::HttpTransfer().Get(simulator.BaseUrl() + QStringLiteral("/control/queues"));
    });
    // A body that is not a JSON object gives an empty object, and ServerItem then finds nothing.
    return QJsonDocument::fromJson(result.body).object();
}

QJsonObject QueueTest::ServerItem(const QString& queue, int id) const {
    for (const auto& item : ServerQueues().value(queue).toArray()) {
        if (item.toObject().value(QStringLiteral("ID")).toInt() == id)
            return item.toObject();
    }
    return {};
}

QStringList QueueTest::TempFiles() const {
    // Sorted by name, so the result can be compared as a list; subfolders are left out.
    return QDir(tempFolder).entryList(QDir::Files, QDir::Name);
}

// The owner is also the recipient. A row owned by someone other than the logged-in user is missing
// from that user's own list.
QJsonObject QueueTest::Incoming(int id, const QString& subject, const QString& owner) {
    return {{QStringLiteral("ID"), id},
            {QStringLiteral("Owner"), owner},
            {QStringLiteral("Date"), QStringLiteral("20261230T09:15:00")},
            {QStringLiteral("To"), owner},
            {QStringLiteral("Subject"), subject},
            {QStringLiteral("State"), 0},
            {QStringLiteral("Status"), QStringLiteral("Received")},
            {QStringLiteral("Pages"), 3},
            {QStringLiteral("Size"), 1234},
            {QStringLiteral("From"), QStringLiteral("Acme")},
            {QStringLiteral("FromNumber"), QStringLiteral("+1 212 555 0100")},
            {QStringLiteral("Attachments"), QJsonArray{1, 2}},
            {QStringLiteral("CoverPage"), true}};
}

// Here the owner is the sender. CommType is 3 because a cell that is missing or out of range reads
// as 1, so a lost value shows.
QJsonObject QueueTest::Outgoing(int id, const QString& subject, const QString& owner) {
    return {{QStringLiteral("ID"), id},
            {QStringLiteral("Owner"), owner},
            {QStringLiteral("Date"), QStringLiteral("20261230T10:00:00")},
            {QStringLiteral("From"), owner},
            {QStringLiteral("To"), QStringLiteral("Harbour Legal")},
            {QStringLiteral("ToNumber"), QStringLiteral("+1 718 555 0199")},
            {QStringLiteral("Subject"), subject},
            {QStringLiteral("State"), 0},
            {QStringLiteral("Status"), QStringLiteral("Queued")},
            {QStringLiteral("Position"), 1},
            {QStringLiteral("Priority"), 50},
            {QStringLiteral("CommType"), 3},
            {QStringLiteral("Attachments"), QJsonArray{2}},
            {QStringLiteral("Receipt"), true},
            {QStringLiteral("Company"), QStringLiteral("Harbour Legal LLP")},
            {QStringLiteral("Address1"), QStringLiteral("1 Pier Road")}};
}
