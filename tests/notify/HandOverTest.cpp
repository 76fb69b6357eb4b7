/*
 * Follows requests from FXViewFaxAction and FXClientHandOver to the client, which is played either
 * by a StubClient that answers on the channel or by a shell script that records its command line.
 * Each hand-over returns a text, empty on success, and the action shows a failure text as an
 * alert. The order of set-up decides the path taken: a stub that already listens gets the request
 * over the channel, while without one the program is started and the channel awaited.
 */
#include "NoticeFixtures.h"
#include "StubClient.h"

#include "notify/FXClientHandOver.h"
#include "notify/FXNotification.h"
#include "notify/FXViewFaxAction.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each failure gets its own words, so a returned text tells which path produced it.
        services.SetText(QStringLiteral("NotifierClientRefusedMessage"), QStringLiteral("refused"));
        services.SetText(QStringLiteral("NotifierClientCannotStartMessage"), QStringLiteral("cannot start"));
        services.SetText(QStringLiteral("NotifierClientDidNotStartMessage"), QStringLiteral("did not start"));
        services.SetText(QStringLiteral("OKButton"), QStringLiteral("OK"));
    }

    // Flattens each request to account, queue and ID, such as "Main Incoming 7", so that one list
    // comparison checks content, order and number together.
    QStringList ViewFaxTexts(const StubClient& client) {
        QStringList texts;
        for (const platform::ClientRequest& request : client.Requests())
            texts << StubClient::ViewFaxText(request);
        return texts;
    }

    // Declared before the account, so the services are set up first and torn down last.
    TestServices services;
    const std::shared_ptr<FXAccount> account = NoticeFixtures::Account(QStringLiteral("Main"));
};

// The IDs 2147483647 and 1000000 would show digit grouping if a number were formatted for a
// locale. The queue name follows the class of the fax, and a state of 0, which makes no kind of
// notice, does not keep a fax from being handed over.
TEST_F(HandOverTest, EachFaxGoesInOrderWithItsQueueAndItsIDInBareDigits) {
    StubClient client;
    ASSERT_TRUE(client.Listening());
    // The program path does not exist, so the requests can arrive only over the channel the stub
    // listens on.
    FXViewFaxAction action(
        {NoticeFixtures::Received(account, 7), NoticeFixtures::Outgoing(account, 2147483647, 4),
         NoticeFixtures::Outgoing(account, 1000000, 0), NoticeFixtures::Received(account, 3)},
        FXClientHandOver(QStringLiteral("/nonexistent/norvane-client")));
    action.HandOver();

    EXPECT_EQ(ViewFaxTexts(client),
              (QStringList{QStringLiteral("Main Incoming 7"), QStringLiteral("Main Outgoing 2147483647"),
                           QStringLiteral("Main Outgoing 1000000"), QStringLiteral("Main Incoming 3")}));
    EXPECT_EQ(NoticeFixtures::TakeAlerts(), QStringList());
    // Run once: a second run hands nothing over, as does an action without notices.
    action.HandOver();
    FXViewFaxAction(QList<std::shared_ptr<FXNotification>>(), FXClientHandOver(QString())).HandOver();
    // Still the four of the first run.
    EXPECT_EQ(client.Requests().size(), 4);
}

TEST_F(HandOverTest, AFailedRequestShowsWhyAndTheFaxesAfterItStay) {
    // The stub refuses fax 2 by answering false, yet it still records the request, which is why
    // two texts are expected below and not one.
    StubClient client([](const platform::ClientRequest& request) {
        return request.parameters.value(QStringLiteral("fxid")) != QLatin1String("2");
    });
    // The action is a temporary that ends with the statement, so the run and its callback must not
    // need it. The owner and the flag are declared before it and stay alive through the wait.
    QObject owner;
    bool ended = false;
    FXViewFaxAction({NoticeFixtures::Received(account, 1), NoticeFixtures::Received(account, 2),
                     NoticeFixtures::Received(account, 3)},
                    FXClientHandOver(QString()))
        .Start(&owner, [&] { ended = true; });
    ASSERT_TRUE(WaitFor([&] { return ended; }, 20000));

    EXPECT_EQ(ViewFaxTexts(client),
              (QStringList{QStringLiteral("Main Incoming 1"), QStringLiteral("Main Incoming 2")}));
    // One alert for two undelivered faxes: the third was never tried, so it has no failure of its
    // own.
    EXPECT_EQ(NoticeFixtures::TakeAlerts(), QStringList{QStringLiteral("refused")});
}

TEST_F(HandOverTest, OpenClientSendsAnEmptyCommandLine) {
    StubClient client;
    EXPECT_EQ(FXClientHandOver(QString()).OpenClient(), QString());
    // An assertion that stops the test, because the next lines index the list.
    ASSERT_EQ(client.Requests().size(), 1);
    EXPECT_TRUE(client.Requests()[0].IsCommandLine());
    EXPECT_TRUE(client.Requests()[0].items.isEmpty());
}

// An empty path and a path to a missing file end in the same text.
TEST_F(HandOverTest, WithoutAClientProgramNothingStarts) {
    EXPECT_EQ(
        FXClientHandOver(QString()).ViewFax(QStringLiteral("Main"), QStringLiteral("Incoming"), FXFaxID(7)),
        QStringLiteral("cannot start"));
    EXPECT_EQ(FXClientHandOver(QStringLiteral("/nonexistent/norvane-client")).OpenClient(),
              QStringLiteral("cannot start"));

    // The program path is static and outlives the test, so it is cleared at the end; otherwise
    // later tests in this process would find the script. FindClient gives back the path only if
    // the file is there.
    FXClientHandOver::SetClientProgram(QStringLiteral("/nonexistent/norvane-client"));
    EXPECT_EQ(FXClientHandOver::FindClient(), QString());
    const QString program = NoticeFixtures::RecordingClient();
    FXClientHandOver::SetClientProgram(program);
    EXPECT_EQ(FXClientHandOver::FindClient(), program);
    FXClientHandOver::SetClientProgram({});
}

TEST_F(HandOverTest, AClientThatIsNotRunningStartsWithTheFirstRequestAndIsWaitedFor) {
    const QString program = NoticeFixtures::RecordingClient();
    // A client that never opens its channel: the wait ends, and says so.
    EXPECT_EQ(FXClientHandOver(program, 5s, 300ms)
                  .ViewFax(QStringLiteral("Main"), QStringLiteral("Incoming"), FXFaxID(7)),
              QStringLiteral("did not start"));
    // The script may still be running when ViewFax returns. Its file is awaited and then removed,
    // because the next wait looks for the same name and a leftover would satisfy it at once.
    ASSERT_TRUE(WaitFor([] { return QFile::exists(NoticeFixtures::Arguments()); }));
    QFile::remove(NoticeFixtures::Arguments());

    // One that opens it in time: the request came on its command line, and the channel shows
    // that the client took it.
    QString answer = QStringLiteral("no answer");
    // ViewFax blocks until the channel opens, so it runs on a worker while this thread creates the
    // stub. The answer is read only after the worker ended, and starts as a text that cannot pass
    // for the empty success result.
    platform::WorkerThread handOver([&] {
        answer = FXClientHandOver(program, 5s, 20s)
                     .ViewFax(QStringLiteral("Main"), QStringLiteral("Outgoing"), FXFaxID(12));
    });
    handOver.Start();
    ASSERT_TRUE(WaitFor([] { return QFile::exists(NoticeFixtures::Arguments()); }));
    // Created only once the script has run: a stub listening earlier would be sent the request
    // directly and no program would start.
    StubClient client;
    ASSERT_TRUE(handOver.WaitForEnd(20s));
    EXPECT_EQ(answer, QString());
    EXPECT_TRUE(client.Requests().isEmpty());
    QFile arguments(NoticeFixtures::Arguments());
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // One argument a line, in the order switch, account, queue, ID.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()), QStringLiteral("-viewfax\nMain\nOutgoing\n12\n"));
}

} // namespace
