/*
 * Runs a request channel on a second thread, so that a test can make a blocking hand-over and
 * still get an answer. The channel is created and deleted on that thread, and the mutex guards the
 * request list that both threads use.
 */
#include "StubClient.h"

#include "notify/FXClientHandOver.h"
#include "platform/RequestChannel.h"

StubClient::StubClient(Answer answer) : mContext(new QObject), mAnswer(std::move(answer)) {
    mThread.start();
    mContext->moveToThread(&mThread);
    // Blocks until the channel listens, so Listening() is settled when the constructor returns.
    // The thread must already be running, or this would wait for ever.
    QMetaObject::invokeMethod(
        mContext,
        [this] {
            mChannel = new platform::RequestChannel;
            mListening = mChannel->Listen(FXClientHandOver::kChannelName,
                                          [this](const platform::ClientRequest& request) {
                                              std::lock_guard guard(mMutex);
                                              mRequests << request;
                                              // Runs with the mutex held, so an answer must not
                                              // call Requests().
                                              return mAnswer(request);
                                          });
        },
        Qt::BlockingQueuedConnection);
}

StubClient::~StubClient() {
    // The channel goes first, while its thread still handles events; the context follows once the
    // thread has ended.
    QMetaObject::invokeMethod(
        mContext, [this] { delete mChannel; }, Qt::BlockingQueuedConnection);
    mThread.quit();
    mThread.wait();
    delete mContext;
}

QList<platform::ClientRequest> StubClient::Requests() const {
    std::lock_guard guard(mMutex);
    return mRequests;
}

QString StubClient::ViewFaxText(const platform::ClientRequest& request) {
    if (request.eventClass != QLatin1String("NVFX") || request.eventID != QLatin1String("vfax"))
        return QStringLiteral("not a view fax");
    const auto& parameters = request.parameters;
    return QStringList{parameters.value(QStringLiteral("acnt")), parameters.value(QStringLiteral("qeue")),
                       parameters.value(QStringLiteral("fxid"))}
        .join(QLatin1Char(' '));
}
