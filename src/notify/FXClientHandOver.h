#pragma once

#include "model/fax/FXFaxID.h"
#include "platform/ClientRequest.h"

#include <QString>

#include <chrono>

// Hands requests to the user's Norvane Client through its request channel: a view-fax event
// ("NVFX" "vfax" with the account, queue and fax ID as texts) or an empty command line, which
// brings the client forward. With no client listening it starts the client with the request as
// its command line and waits a bounded time for the client's channel. Every answer is a text:
// empty when the client took the request, else what went wrong, in words for the user. The
// requests block their caller: call them on a worker, whose cancel ends the wait for a client.
class FXClientHandOver {
public:
    // The channel the client serves.
    static const QString kChannelName;

    // client: the client's program. The waits bound the client's answer to one request, and
    // the time a started client has to open its channel.
    explicit FXClientHandOver(QString client, std::chrono::milliseconds answerWait = std::chrono::seconds(10),
                              std::chrono::milliseconds startWait = std::chrono::seconds(30));

    // The client beside the notifier's own program, or the one SetClientProgram named; empty
    // when there is no such program.
    static QString FindClient();
    // Names the client's program in place of the one beside the notifier; empty to undo.
    static void SetClientProgram(const QString& program);

    QString ViewFax(const QString& account, const QString& queue, FXFaxID faxID) const;
    QString OpenClient() const;

    // The view-fax event, and the command line that starts the client with it.
    static platform::ClientRequest ViewFaxRequest(const QString& account, const QString& queue,
                                                  FXFaxID faxID);
    static QStringList ViewFaxArguments(const platform::ClientRequest& request);

private:
    QString Deliver(const platform::ClientRequest& request, const QStringList& startArguments) const;
    QString Start(const QStringList& arguments) const;

    QString mClient;
    std::chrono::milliseconds mAnswerWait;
    std::chrono::milliseconds mStartWait;
};
