#pragma once

#include "platform/ClientRequest.h"

#include <QList>
#include <QThread>

#include <functional>
#include <mutex>

namespace platform {
class RequestChannel;
}

// The client's request channel as the notifier meets it, served on a thread of its own (the
// notifier's hand-over blocks its caller): it records every request and answers each as told.
class StubClient {
public:
    using Answer = std::function<bool(const platform::ClientRequest&)>;

    explicit StubClient(Answer answer = [](const platform::ClientRequest&) { return true; });
    ~StubClient();
    StubClient(const StubClient&) = delete;
    StubClient& operator=(const StubClient&) = delete;

    bool Listening() const { return mListening; }
    QList<platform::ClientRequest> Requests() const;

    // A view-fax request's three texts, "account queue ID".
    static QString ViewFaxText(const platform::ClientRequest& request);

private:
    QThread mThread;
    QObject* mContext;
    platform::RequestChannel* mChannel = nullptr;
    bool mListening = false;
    Answer mAnswer;
    mutable std::mutex mMutex;
    QList<platform::ClientRequest> mRequests;
};
