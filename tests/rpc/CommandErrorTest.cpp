/*
 * Makes the simulator fail in different ways and checks what a command turns each failure into:
 * the exception's number and message, the log lines and whether the account stays online. The
 * table drives one parameterized test for failures that become an FXCommandException. The single
 * tests after it cover replies of the wrong shape, a stopped server, logout and a request that
 * times out.
 */
#include "SessionFixture.h"

#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXCommand.h"
#include "rpc/commands/FXGetMySettingsCmd.h"
#include "rpc/commands/FXLogoutCmd.h"
#include "rpc/commands/FXSetMySettingsCmd.h"
#include "support/OnWorker.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// One row of the table. A null logLine means that the log's first line is not checked. An empty
// message means that the error's message must be empty too; otherwise it is the start of the
// expected one.
struct FaultCase {
    const char* name;
    const char* fault; // the simulator's fault entry for "cmdGetMySettings"
    int errorNumber;   // of the FXCommandException
    bool staysOnline;
    const char* logLine; // the first log line of the command base
    const char* message;
};

// The rows show where the line is drawn: an unusable reply (-18002) still proves that a server is
// there, so the account stays online, while an empty body counts like a dropped connection
// (-18001) and takes it offline. A result other than zero becomes the error number itself,
// positive ones included, as with 3.
const FaultCase kFaultCases[] = {
    {"HttpError", R"({"http_status": 500})", -18002, true, "SendRequest errorCode=500",
     "HTTP status 500 (error 500)"},
    {"NotXml", R"({"non_xml": true})", -18002, true, "SendRequest errorCode=500", "Malformed XML-RPC reply"},
    {"Fault", R"({"fault": [4, "Too many parameters"]})", -18002, true, "SendRequest errorCode=4",
     "Too many parameters (error 4)"},
    {"EmptyBody", R"({"empty": true})", -18001, false, "SendRequest errorCode=501", ""},
    {"Dropped", R"({"drop": true})", -18001, false, "SendRequest errorCode=501", ""},
    {"NotLoggedIn", R"({"result": -17006})", -17006, false, nullptr, "CmdGetMySettingsFailedMessage"},
    {"IncorrectPrivileges", R"({"result": -17023})", -17023, true, nullptr, "Not allowed for Front (demo)"},
    {"PositiveResult", R"({"result": 3})", 3, true, nullptr, "CmdGetMySettingsFailedMessage"},
};

class CommandErrors : public SessionTest, public ::testing::WithParamInterface<FaultCase> {};

} // namespace

TEST_P(CommandErrors, EachFaultIsOneCommandErrorAndOnlyNoReplyOrNoSessionTakesTheAccountOffline) {
    const FaultCase& c = GetParam();
    const auto account = OnlineAccount();
    // The alias and the user's name both show in the expected text "Not allowed for Front (demo)".
    account->User()->SetAlias(QStringLiteral("Front"));
    // A marker value: if the command stored anything from a failed reply here, the check below
    // would see it.
    account->User()->SetDDINumber(QStringLiteral("kept"));
    simulator.SetFault(QStringLiteral("cmdGetMySettings"), QJsonDocument::fromJson(c.fault).object());
    // Bringing the account online may have logged lines of its own, so only those after this point
    // are looked at.
    const int logBefore = int(services.LogLines().size());

    FXGetMySettingsCmd command(account);
    try {
        OnWorker([&] { command.Run(session); });
        FAIL() << "no error";
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), c.errorNumber);
        // An unusable reply carries what the server sent (the start of it, for a reply that is
        // no XML); the others their command's text.
        EXPECT_TRUE(*c.message ? error.Message().startsWith(QLatin1String(c.message))
                               : error.Message().isEmpty())
            << error.Message().toStdString();
        EXPECT_TRUE(error.Records().contains(QStringLiteral("FXCommand.SendRequest()")));
    }
    EXPECT_EQ(account->Online(), c.staysOnline);
    // Nothing of a failed reply reaches the records.
    EXPECT_EQ(account->User()->DDINumber(), QStringLiteral("kept"));
    const QStringList log = services.LogLines().mid(logBefore);
    if (c.logLine) {
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), QLatin1String(c.logLine));
    }
    // An unusable reply's log line holds what the server sent, as the error's message does.
    if (c.errorNumber == FXCommand::kBadResponse) {
        // Cuts the error part off the expected text: "HTTP status 500 (error 500)" becomes "HTTP
        // status 500", and a text without that part stays whole. Exactly one log line may match.
        EXPECT_EQ(log.filter(QStringLiteral("Unusable reply: ") +
                             QString::fromLatin1(c.message).section(QStringLiteral(" (error"), 0, 0))
                      .size(),
                  1)
            << log.join('|').toStdString();
    }
    if (c.errorNumber == FXCommand::kServerUnreachable) {
        // The second line, after the SendRequest one. QStringList::value gives an empty string
        // when the log is shorter, so the test fails without reading past the end.
        EXPECT_EQ(log.value(1), QStringLiteral("Server unreachable (%1) for account (Account of demo)")
                                    .arg(simulator.Endpoint()));
    }
}

// The row's name becomes the end of the test's name; googletest wants these unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FaultSwitches, CommandErrors, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, AReplyWithoutAnIntegerResultIsNoCommandErrorAndLeavesErrorCodeAlone) {
    const auto account = OnlineAccount();
    const std::pair<const char*, const char*> cases[] = {{R"({"missing": ["result"]})", "NilObjectException"},
                                                         {R"({"not_struct": true})", "IllegalCastException"}};
    for (const auto& [fault, kind] : cases) {
        simulator.SetFault(QStringLiteral("cmdGetMySettings"), QJsonDocument::fromJson(fault).object());
        FXGetMySettingsCmd command(account);
        // Kept as a pointer because these failures are of different types, none of them an
        // FXCommandException, and are told apart by type name.
        std::exception_ptr failure;
        try {
            OnWorker([&] { command.Run(session); });
        } catch (...) {
            failure = std::current_exception();
        }
        EXPECT_EQ(ExceptionExtensions::Type(failure), QLatin1String(kind)) << fault;
        EXPECT_EQ(command.ErrorCode(), 0);
        EXPECT_TRUE(account->Online());
    }
}

TEST_F(SessionTest, AnUnreachableServerTakesAnOnlineAccountOfflineAndLeavesAnOfflineOneAlone) {
    const auto online = OnlineAccount();
    const auto offline = NewAccount();
    // The server may stop only now, since OnlineAccount needs it for the login.
    simulator.Stop();
    for (const auto& account : {online, offline}) {
        FXGetMySettingsCmd command(account);
        try {
            OnWorker([&] { command.Run(session); });
            FAIL();
        } catch (const FXCommandException& error) {
            EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
            EXPECT_TRUE(error.Message().isEmpty());
        }
        // The command keeps the transport's code 501, while the exception carries
        // kServerUnreachable.
        EXPECT_EQ(command.ErrorCode(), 501);
        EXPECT_FALSE(account->Online());
    }
}

TEST_F(SessionTest, LogoutLeavesTheAccountOfflineEvenWhenTheServerCannotBeTold) {
    const auto account = OnlineAccount();
    simulator.Stop();
    try {
        OnWorker([&] { FXLogoutCmd(account).Run(session); });
        FAIL();
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
    }
    // The error still reaches the caller, but the account is offline all the same.
    EXPECT_FALSE(account->Online());
}

TEST_F(SessionTest, AChangingRequestThatOutlastsTheTimeOutIsNeverSentTwice) {
    const auto account = OnlineAccount();
    simulator.ResetCalls();
    // Longer than the whole retry window (3 s in these tests).
    simulator.SetFault(QStringLiteral("cmdSetMySettings"), {{QStringLiteral("delay"), 4}});
    QElapsedTimer clock;
    clock.start();
    try {
        OnWorker([&] { FXSetMySettingsCmd(account).Run(session); });
        FAIL();
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
    }
    // The command waited for the reply and did not give up at once; the margin below 3 s allows
    // for timer differences.
    EXPECT_GE(clock.elapsed(), 2500);
    // A second send could apply the change twice, as the server may have carried out the first
    // without its reply arriving in time.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSetMySettings")), 1);
}
