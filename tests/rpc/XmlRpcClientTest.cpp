/*
 * Checks how the XML-RPC client sends a request, repeats it and reports its outcome, against a
 * simulated server. RecordingClient keeps what the hooks deliver, and the simulator keeps what
 * arrived and fails on demand, so a test can compare attempts made with calls received. The
 * central rule is that a request that only reads may be repeated, while a changing one may be
 * repeated only when no connection was made.
 */
#include "rpc/xmlrpc/XMLRPC_Client.h"
#include "rpc/xmlrpc/XMLRPC_Dictionary.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"
#include "support/FaxServerSimulator.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Keeps what the hooks report, as the account's client does.
class RecordingClient : public XMLRPC_Client {
public:
    explicit RecordingClient(const QString& endpoint) {
        SetServer(endpoint);
        // The rule at a tenth of the real times, so that a test waits seconds, not half a minute.
        SetTiming({500, 2000, 3000, 500});
    }

    // Zero stands for no error. Nothing here is reset between messages, so a test takes a new
    // client for each message it checks.
    int errorCode = 0;
    QString errorMessage;
    XMLRPC_ValuePtr response;
    // Counted before each try, so retries show here; completions counts the finished message once.
    int attempts = 0;
    int completions = 0;
    QString agent = QStringLiteral("NorvaneTest/1.0");

protected:
    void Error(int32_t code, const QString& message) override {
        errorCode = code;
        errorMessage = message;
    }
    // The value is kept as it came, whatever its class; a test has to cast it before use.
    void ResponseReceived(const QString&, const XMLRPC_ValuePtr& result) override { response = result; }
    void SendingMessage(const XMLRPC_Message&) override { ++attempts; }
    void SendComplete(const XMLRPC_Message&) override { ++completions; }
    QString UserAgent() override { return agent; }
};

// Every method gets the same single struct. Its text is looked up again in the parameters the
// simulator recorded.
XMLRPC_Message Request(const QString& method) {
    XMLRPC_Message message(method);
    message.AddParam_Dictionary({{"SessionID", std::make_shared<XMLRPC_String>("none")}});
    return message;
}

class XmlRpcClientTest : public ::testing::Test {
protected:
    FaxServerSimulator simulator{FaxServerSimulator::Folder() + QStringLiteral("/demo.json")};
};

TEST_F(XmlRpcClientTest, AReplyArrivesAsValues) {
    RecordingClient client(simulator.Endpoint());
    client.SendMessage(Request("cmdGetSession"));
    const auto reply = std::dynamic_pointer_cast<XMLRPC_Dictionary>(client.response);
    ASSERT_TRUE(reply);
    EXPECT_EQ(client.errorCode, 0);
    EXPECT_EQ(reply->Required<XMLRPC_Integer>("result")->Value(), 0);
    EXPECT_FALSE(reply->Required<XMLRPC_String>("SessionID")->Value().isEmpty());
    EXPECT_EQ(client.attempts, 1);
    // However many attempts a message takes, its completion is expected once.
    EXPECT_EQ(client.completions, 1);
    const QJsonObject request = simulator.Requests().last().toObject();
    EXPECT_EQ(request["user_agent"].toString(), "NorvaneTest/1.0");
    EXPECT_EQ(request["content_type"].toString(), "text/xml");
    EXPECT_EQ(request["params"].toArray()[0].toObject()["SessionID"].toString(), "none");
}

TEST_F(XmlRpcClientTest, AnEmptyUserAgentSendsTheDefault) {
    RecordingClient client(simulator.Endpoint());
    client.agent.clear();
    client.SendMessage(Request("cmdGetSession"));
    EXPECT_TRUE(
        simulator.Requests().last().toObject()["user_agent"].toString().startsWith("XMLRPC_Client/1.1 ("));
}

// One way for the server to fail, written as the JSON that SetFault takes, with what the client
// must make of it.
struct FaultCase {
    const char* label;
    const char* fault;
    int errorCode;
    bool hasResponse;
    // The error text the client reports; not checked when none.
    const char* errorMessage = nullptr;
};

class FaultSwitches : public XmlRpcClientTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultSwitches, MapToOneClearError) {
    const FaultCase& c = GetParam();
    // The method only reads, so the client may repeat it. A case marked "every time" therefore has
    // to fail on each attempt to end in an error.
    simulator.SetFault("cmdGetMySettings", QJsonDocument::fromJson(c.fault).object());
    RecordingClient client(simulator.Endpoint());
    client.SendMessage(Request("cmdGetMySettings"));
    EXPECT_EQ(client.errorCode, c.errorCode) << c.label << ": " << client.errorMessage.toStdString();
    // A reply with odd content still counts as a response and leaves the error at 0; judging its
    // members is left to the caller.
    EXPECT_EQ(client.response != nullptr, c.hasResponse) << c.label;
    if (c.errorMessage) {
        EXPECT_EQ(client.errorMessage.toStdString(), c.errorMessage) << c.label;
    }
}

// In these cases 500 means that something came back but was unusable, and 501 that no reply
// arrived in time. HTTP 404 also becomes 500, a readable fault code is passed on as it is, and an
// unreadable one becomes 500 with the server's text kept. The delay of 4 seconds outlasts the 3
// second window.
const FaultCase kFaultCases[] = {
    {"HTTP 500 is never data", R"({"http_status": 500})", 500, false},
    {"HTTP 404 is never data", R"({"http_status": 404})", 500, false},
    {"a body that is not XML", R"({"non_xml": true})", 500, false},
    {"a fault reply", R"({"fault": [4, "Simulated"]})", 4, false, "Simulated"},
    {"a fault whose code is a text of digits", R"({"fault": ["42", "Busy"]})", 42, false, "Busy"},
    {"a fault whose code is a word keeps its text", R"({"fault": ["busy", "Server busy"]})", 500, false,
     "Server busy"},
    {"an empty body, every time", R"({"empty": true})", 501, false},
    {"a dropped connection, every time", R"({"drop": true})", 501, false},
    {"a delay past the attempts", R"({"delay": 4})", 501, false},
    {"a reply missing its members is still a reply", R"({"missing": ["result"]})", 0, true},
    {"a reply that is not a struct is still a reply", R"({"not_struct": true})", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Simulator, FaultSwitches, ::testing::ValuesIn(kFaultCases));

// Python's reader on the other side tells what the server gets.
TEST_F(XmlRpcClientTest, LineEndsReachTheServerAsWritten) {
    // An XML reader turns a raw carriage return into a line feed, so the client has to write it as
    // a character reference. The text has one at its start, before a line feed and at its end, and
    // the member name has one too.
    RecordingClient client(simulator.Endpoint());
    XMLRPC_Message message("cmdGetSession");
    message.AddParam_Dictionary({{"SessionID", std::make_shared<XMLRPC_String>("\ra\r\nb\nc\r")},
                                 {"Key\r", std::make_shared<XMLRPC_String>("x")}});
    client.SendMessage(message);
    ASSERT_TRUE(client.response) << client.errorMessage.toStdString();
    const QJsonObject params = simulator.Requests().last().toObject()["params"].toArray()[0].toObject();
    EXPECT_EQ(params["SessionID"].toString(), "\ra\r\nb\nc\r");
    EXPECT_EQ(params["Key\r"].toString(), "x");
}

TEST_F(XmlRpcClientTest, AReadIsRepeatedUntilItIsAnswered) {
    // The fault applies once: the first attempt is dropped and the second is answered, which makes
    // two attempts and two calls.
    simulator.SetFault("cmdGetDialingInfo", QJsonObject{{"drop", true}, {"times", 1}});
    RecordingClient client(simulator.Endpoint());
    client.SendMessage(Request("cmdGetDialingInfo"));
    EXPECT_EQ(client.errorCode, 0);
    EXPECT_TRUE(client.response);
    EXPECT_EQ(client.attempts, 2);
    EXPECT_EQ(simulator.CallCount("cmdGetDialingInfo"), 2);
}

// A server slow to answer, as a long queue list on a busy machine, is waited for: asked again,
// it would only start the same work over beside the first.
TEST_F(XmlRpcClientTest, AReadAnsweredLaterThanOneAttemptIsWaitedForNotAskedAgain) {
    // The reply after 1.2 seconds is late for a single attempt but well inside the 3 second
    // window.
    simulator.SetFault("cmdGetDialingInfo", QJsonObject{{"delay", 1.2}});
    RecordingClient client(simulator.Endpoint());
    client.SendMessage(Request("cmdGetDialingInfo"));
    EXPECT_EQ(client.errorCode, 0);
    EXPECT_TRUE(client.response);
    EXPECT_EQ(client.attempts, 1);
    EXPECT_EQ(simulator.CallCount("cmdGetDialingInfo"), 1);
}

// A changing request that reached the server must never run there twice, whatever befalls
// its reply.
TEST_F(XmlRpcClientTest, AChangingRequestIsNeverSentTwice) {
    for (const char* fault : {R"({"delay": 4})", R"({"drop": true})", R"({"empty": true})"}) {
        // The count starts again for each fault; otherwise the calls of the earlier rounds would
        // add up.
        simulator.ResetCalls();
        simulator.SetFault("cmdSetMySettings", QJsonDocument::fromJson(fault).object());
        RecordingClient client(simulator.Endpoint());
        QElapsedTimer clock;
        clock.start();
        client.SendMessage(Request("cmdSetMySettings"));
        EXPECT_EQ(client.errorCode, 501) << fault;
        EXPECT_EQ(client.attempts, 1) << fault;
        EXPECT_EQ(simulator.CallCount("cmdSetMySettings"), 1) << fault;
        if (QByteArray(fault).contains("delay")) {
            // The one attempt waited the whole window, not one attempt's time.
            EXPECT_GE(clock.elapsed(), 2900) << fault;
        }
    }
}

TEST_F(XmlRpcClientTest, ARefusedConnectionIsRetriedForEveryRequest) {
    // Refused connections never reach the server, so even the changing method can be repeated
    // without running twice. The endpoint is noted before the simulator stops.
    const QString endpoint = simulator.Endpoint();
    simulator.Stop();
    for (const char* method : {"cmdGetMySettings", "cmdSetMySettings"}) {
        RecordingClient client(endpoint);
        QElapsedTimer clock;
        clock.start();
        client.SendMessage(Request(method));
        EXPECT_EQ(client.errorCode, 501) << method;
        // Attempts spaced by the pause across the window, also on the UI thread: no spinning.
        EXPECT_GE(client.attempts, 5) << method;
        // A pause of 500 ms in a window of 3000 ms gives about seven attempts. The bounds leave
        // room for a slow machine.
        EXPECT_LE(client.attempts, 8) << method;
        EXPECT_GE(clock.elapsed(), 2900) << method;
    }
}

TEST_F(XmlRpcClientTest, OffTheUiThreadThePauseIsTheFullOne) {
    const QString endpoint = simulator.Endpoint();
    simulator.Stop();
    RecordingClient client(endpoint);
    // The thread is joined before the client's fields are read, because they have no lock.
    std::thread worker([&] { client.SendMessage(Request("cmdGetMySettings")); });
    worker.join();
    EXPECT_EQ(client.errorCode, 501);
    // Attempts at 0, 0.5, 1, 1.5, 2, 2.5 and 3 seconds.
    EXPECT_GE(client.attempts, 6);
    EXPECT_LE(client.attempts, 8);
}

TEST(XmlRpcClientRule, OnlyReadsAreRepeatable) {
    // The name alone decides. A Get in it is neither required, as cmdGroupList shows, nor enough,
    // as the two queue update methods show.
    EXPECT_TRUE(XMLRPC_Client::OnlyReads("cmdGetSession"));
    EXPECT_TRUE(XMLRPC_Client::OnlyReads("cmdGetQueueActivity"));
    EXPECT_TRUE(XMLRPC_Client::OnlyReads("cmdGroupList"));
    for (const char* changing : {"cmdLogin", "cmdLogout", "cmdSendFax", "cmdDeleteQueueItem",
                                 "cmdSetMySettings", "cmdAssignFax", "cmdRetrieveFax",
                                 // Each answer moves the server's mark of what the session saw.
                                 "cmdGetMyQueueUpdates", "cmdGetAllQueueUpdates"})
        EXPECT_FALSE(XMLRPC_Client::OnlyReads(changing)) << changing;
}

} // namespace
