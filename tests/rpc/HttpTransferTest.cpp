/*
 * Checks how HttpTransfer reports replies and failures, using a simulator started afresh for each
 * test. Faults set on a path delay or drop its reply, and the tests then look at the failure kind,
 * the body and whether the request may have gone out. Two tests run a transfer on a second thread,
 * to cancel it midway or to see that it gives up the run lock while waiting. The last one needs a
 * server with a self-made certificate and so stands outside the fixture.
 */
#include "platform/HttpTransfer.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockHolder.h"
#include "platform/RunLockReleaser.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::HttpTransfer;

namespace {

class HttpTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three paths with different replies: a text without a stated status, which is served as
        // 200, an error status with a body, and an error status alone.
        simulator.MergeData(QJsonObject{
            {"files", QJsonObject{{"/queue.txt", QJsonObject{{"content", "ID\tName\n1\tZo\u00eb\n"}}},
                                  {"/gone", QJsonObject{{"content", "moved"}, {"status", 410}}},
                                  {"/upload/big", QJsonObject{{"status", 413}}}}}});
    }
    QString Url(const char* path) const { return simulator.BaseUrl() + QLatin1String(path); }

    FaxServerSimulator simulator;
};

TEST_F(HttpTransferTest, GetAnswersStatusAndBody) {
    HttpTransfer transfer;
    const auto ok = transfer.Get(Url("/queue.txt"));
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.status, 200);
    // Compared as UTF-8 bytes, in which the "ë" takes two.
    EXPECT_EQ(ok.body, QString::fromUtf8("ID\tName\n1\tZoë\n").toUtf8());
    EXPECT_TRUE(ok.contentType.startsWith("text/plain")) << ok.contentType.toStdString();
    const auto gone = transfer.Get(Url("/gone"));
    // Ok() says that a reply arrived, not that the server agreed: a 410 is still Ok, and callers
    // must look at the status themselves.
    EXPECT_TRUE(gone.Ok());
    EXPECT_EQ(gone.status, 410);
    EXPECT_EQ(gone.body, "moved");
}

TEST_F(HttpTransferTest, PostSendsBodyTypeAgentAndHeaders) {
    HttpTransfer transfer;
    transfer.SetUserAgent("Norvane Test");
    transfer.AddHeader("X-Queue", "incoming");
    const QByteArray body(200000, 'r');
    const auto result = transfer.Post(Url("/upload/list"), body, "tab-separated-values");
    EXPECT_EQ(result.status, 200);
    // The simulator records what it received, so these checks cover what went over the wire rather
    // than what was set on the transfer.
    const QJsonObject seen = simulator.Requests().last().toObject();
    EXPECT_EQ(seen["body_length"].toInt(), body.size());
    EXPECT_EQ(seen["content_type"].toString(), "tab-separated-values");
    EXPECT_EQ(seen["user_agent"].toString(), "Norvane Test");
    EXPECT_EQ(seen["headers"].toObject()["X-Queue"].toString(), "incoming");
    EXPECT_EQ(transfer.Post(Url("/upload/big"), body, "image/tiff").status, 413);
}

// MaybeSent() separates failures after the request could have reached the server (time-out,
// dropped connection) from those before any connection existed (refused, unresolved name, connect
// time-out). Only the latter rule out that the server has acted on it.
TEST_F(HttpTransferTest, FailuresTellWhetherTheRequestWentOut) {
    simulator.SetFault("/queue.txt", QJsonObject{{"delay", 2}});
    HttpTransfer slow;
    // The reply comes after 2 s and the limit is 400 ms, so the connection is made but the wait
    // for the answer runs out.
    slow.SetTimeout(400);
    const auto late = slow.Get(Url("/queue.txt"));
    EXPECT_EQ(late.failure, HttpTransfer::Failure::Timeout);
    EXPECT_TRUE(late.MaybeSent());
    EXPECT_TRUE(late.body.isEmpty());

    simulator.SetFault("/queue.txt", QJsonObject{{"drop", true}});
    const auto dropped = HttpTransfer().Get(Url("/queue.txt"));
    EXPECT_EQ(dropped.failure, HttpTransfer::Failure::Dropped);
    EXPECT_TRUE(dropped.MaybeSent());

    // The address is taken while the simulator still runs; once it has stopped, nothing listens on
    // that port and the connection is refused.
    const QString url = Url("/queue.txt");
    simulator.Stop();
    const auto refused = HttpTransfer().Get(url);
    EXPECT_EQ(refused.failure, HttpTransfer::Failure::Refused);
    EXPECT_FALSE(refused.MaybeSent());
    EXPECT_FALSE(refused.error.isEmpty());

    HttpTransfer nowhere;
    nowhere.SetConnectTimeout(2000);
    // The top-level name "invalid" is reserved and never resolves in the public DNS.
    const auto unresolved = nowhere.Get(QStringLiteral("http://fax.invalid/queue.txt"));
    // Where no resolver answers at all, the name's wait ends as a connect time-out instead.
    EXPECT_TRUE(unresolved.failure == HttpTransfer::Failure::NotResolved ||
                unresolved.failure == HttpTransfer::Failure::ConnectTimeout);
    EXPECT_FALSE(unresolved.MaybeSent());
}

TEST_F(HttpTransferTest, TheWorksCancelTokenEndsARunningTransferAndAPause) {
    simulator.SetFault("/queue.txt", QJsonObject{{"delay", 20}});
    platform::CancelToken token;
    // An exception that left the thread's function would end the program, so it is carried over to
    // the test's thread and examined there.
    std::exception_ptr failure;
    std::thread worker([&] {
        // Binds the token to this thread for the scope's lifetime; the transfer finds it there
        // without being passed it.
        platform::CancelToken::Scope scope(token);
        try {
            HttpTransfer().Get(Url("/queue.txt"));
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // Cancelled once the request has reached the server, so that curl is inside the transfer.
    ASSERT_TRUE(WaitFor([&] { return !simulator.Requests().isEmpty(); }, 10000));
    token.Cancel();
    worker.join();
    // Rethrowing an empty exception pointer is undefined, so the test must stop here if the
    // transfer ended without throwing.
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), CancelledException);

    // The token stays cancelled, so on this thread both the one-minute pause and a new transfer
    // must throw.
    platform::CancelToken::Scope scope(token);
    EXPECT_THROW(HttpTransfer::Pause(60000), CancelledException);
    EXPECT_THROW(HttpTransfer().Get(Url("/queue.txt")), CancelledException)
        << "nothing starts once cancelled";
}

TEST_F(HttpTransferTest, AReplyLargerThanTheLimitFailsWithoutBeingKept) {
    HttpTransfer transfer;
    // The text is 15 bytes long, so a limit of 8 is passed partway through the body. The part
    // already received must not be handed out.
    transfer.SetMaxBodySize(8);
    const auto result = transfer.Get(Url("/queue.txt"));
    EXPECT_EQ(result.failure, HttpTransfer::Failure::TooLarge);
    EXPECT_TRUE(result.body.isEmpty());
    // The same object must work again after the failure, once the limit allows the reply.
    transfer.SetMaxBodySize(HttpTransfer::kDefaultMaxBodySize);
    EXPECT_TRUE(transfer.Get(Url("/queue.txt")).Ok());
}

TEST_F(HttpTransferTest, AWorkerHandsTheRunLockOverWhileItWaits) {
    // Leaves 1.5 s in which the request is pending and this thread can take the lock.
    simulator.SetFault("/queue.txt", QJsonObject{{"delay", 1.5}});
    // A test before may have bound the run lock to this thread's event loop: hand it over.
    platform::RunLockReleaser notHoldingIt;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        platform::RunLockHolder hold;
        HttpTransfer().Get(Url("/queue.txt"));
        done = true;
    });
    // Once the server holds the request the transfer waits, and the lock must be free meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (simulator.CallCount(QStringLiteral("/queue.txt")) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the request never reached the server";
            // Leaves the loop instead of the test, so that the worker is still joined below.
            break;
        }
    }
    {
        // Waits until the lock is free. Had the worker kept it through the transfer, this thread
        // would get it only after done was set. The block ends before the join because the worker
        // needs the lock back to finish; holding it there would deadlock.
        platform::RunLockHolder mine;
        EXPECT_FALSE(done.load()) << "the run lock was held through the transfer";
    }
    worker.join();
    EXPECT_TRUE(done.load());
}

} // namespace

namespace {

// A server whose certificate no authority signed must not be talked to.
TEST(HttpTransferSecurity, AnUntrustedCertificateIsRefused) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl is needed to make the test certificate";
    const QString cert = TemporaryHome::Path() + QStringLiteral("/simulator.crt");
    const QString key = TemporaryHome::Path() + QStringLiteral("/simulator.key");
    // The certificate signs itself and names the very address requested, so the missing authority
    // is what is being tested. "-nodes" leaves the key without a passphrase, so nothing prompts
    // for one.
    ChildProcess make(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                "/CN=127.0.0.1", "-keyout", key, "-out", cert});
    // The simulator below needs both files, so they must be complete before it starts.
    ASSERT_EQ(make.WaitForExit(20000), 0);
    FaxServerSimulator secure(FaxServerSimulator::Certificate{cert, key});
    const auto result =
        HttpTransfer().Get(QStringLiteral("https://127.0.0.1:%1/clientupdates.xml").arg(secure.Port()));
    // The failure has its own kind, apart from an unreachable server, and no part of the reply is
    // handed out.
    EXPECT_EQ(result.failure, HttpTransfer::Failure::Security) << result.error.toStdString();
    EXPECT_TRUE(result.body.isEmpty());
}

} // namespace
