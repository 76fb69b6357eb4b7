#include "FXClientHandOver.h"

#include "base/AppServices.h"
#include "platform/CancelToken.h"
#include "platform/RequestChannel.h"
#include "platform/RunLockReleaser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString gClientProgram;

// How long one look for the started client's channel may take, and the pause between two.
constexpr int kProbeMs = 200;
constexpr std::chrono::milliseconds kProbePause(50);

} // namespace

const QString FXClientHandOver::kChannelName = QStringLiteral("norvane-client");

FXClientHandOver::FXClientHandOver(QString client, std::chrono::milliseconds answerWait,
                                   std::chrono::milliseconds startWait)
    : mClient(std::move(client)), mAnswerWait(answerWait), mStartWait(startWait) {}

QString FXClientHandOver::FindClient() {
    const QString program =
        gClientProgram.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("norvane-client"))
            : gClientProgram;
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

void FXClientHandOver::SetClientProgram(const QString& program) {
    gClientProgram = program;
}

platform::ClientRequest FXClientHandOver::ViewFaxRequest(const QString& account, const QString& queue,
                                                         FXFaxID faxID) {
    platform::ClientRequest request;
    request.eventClass = QStringLiteral("NVFX");
    request.eventID = QStringLiteral("vfax");
    request.parameters = {{QStringLiteral("acnt"), account},
                          {QStringLiteral("qeue"), queue},
                          {QStringLiteral("fxid"), faxID.Text()}};
    return request;
}

QStringList FXClientHandOver::ViewFaxArguments(const platform::ClientRequest& request) {
    return {QStringLiteral("-viewfax"), request.parameters.value(QStringLiteral("acnt")),
            request.parameters.value(QStringLiteral("qeue")),
            request.parameters.value(QStringLiteral("fxid"))};
}

QString FXClientHandOver::ViewFax(const QString& account, const QString& queue, FXFaxID faxID) const {
    const platform::ClientRequest request = ViewFaxRequest(account, queue, faxID);
    return Deliver(request, ViewFaxArguments(request));
}

QString FXClientHandOver::OpenClient() const {
    return Deliver(platform::ClientRequest{}, {});
}

QString FXClientHandOver::Deliver(const platform::ClientRequest& request,
                                  const QStringList& startArguments) const {
    // The client's answer may take a while; other threads go on meanwhile.
    platform::RunLockReleaser released;
    if (!platform::RequestChannel::Served(kChannelName, kProbeMs))
        return Start(startArguments);
    const std::optional<bool> handled =
        platform::RequestChannel::Send(kChannelName, request, int(mAnswerWait.count()));
    if (!handled)
        return AppServices::LocalizedString(QStringLiteral("NotifierClientNoAnswerMessage"));
    if (!*handled)
        return AppServices::LocalizedString(QStringLiteral("NotifierClientRefusedMessage"));
    return {};
}

QString FXClientHandOver::Start(const QStringList& arguments) const {
    // The started client serves its command line once it is up; its channel tells that it is.
    if (mClient.isEmpty() || !QProcess::startDetached(mClient, arguments))
        return AppServices::LocalizedString(QStringLiteral("NotifierClientCannotStartMessage"));
    // The wait answers the worker's cancel, so that a window that goes need not wait it out.
    const platform::CancelToken token = platform::CancelToken::Current();
    const QDeadlineTimer deadline(mStartWait);
    while (!platform::RequestChannel::Served(kChannelName, kProbeMs)) {
        if (deadline.hasExpired())
            return AppServices::LocalizedString(QStringLiteral("NotifierClientDidNotStartMessage"));
        if (token.Sleep(kProbePause))
            token.ThrowIfCancelled();
    }
    return {};
}
