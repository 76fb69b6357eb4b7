#pragma once

#include "SessionFixture.h"
#include "support/LocalZone.h"

#include <QJsonArray>
#include <QJsonObject>

class FXIncomingFax;
class FXMonitor;

// A logged-in demo account whose queues and fax files the test sets in the simulator, with the
// temporary folder under the test's home and Greenwich time as the client's local time.
class QueueTest : public SessionTest {
protected:
    QueueTest();

    // Replaces the simulator's incoming and outgoing items.
    void SetQueues(const QJsonArray& incoming, const QJsonArray& outgoing);
    // The server's only item, incoming fax 1 "Invoice" with the demo's pages, as the account
    // lists it.
    std::shared_ptr<FXIncomingFax> ListOneIncomingFax();
    // The simulator's /control/queues report: queues, block list, sends, uploads.
    QJsonObject ServerQueues() const;
    // The server's item of that queue ("incoming" or "outgoing") and ID; empty when gone.
    QJsonObject ServerItem(const QString& queue, int id) const;
    // The files in the temporary folder.
    QStringList TempFiles() const;
    // What the simulator serves under path, fetched on a worker as the client would.
    QByteArray Served(const QString& path) const;
    // A local file's content; empty when it cannot be read.
    static QByteArray FileContent(const QString& path);

    static QJsonObject Incoming(int id, const QString& subject,
                                const QString& owner = QStringLiteral("demo"));
    static QJsonObject Outgoing(int id, const QString& subject,
                                const QString& owner = QStringLiteral("demo"));

    LocalZone zone{"UTC"};
    QString tempFolder;
    std::shared_ptr<FXAccount> account;
};
