/*
 * Checks how commands convert values on their way to and from the server and what a reply may
 * change in the account. Two plain tests cover the password hash and the line-use masks; the
 * others run commands against the simulator. A reply that cannot be read in full must leave the
 * cached lists as they were, and billing fields are filled in without replacing their objects.
 */
#include "SessionFixture.h"

#include "base/FXExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/commands/FXGetBillingFieldsInfoCmd.h"
#include "rpc/commands/FXGetCoverPagesInfoCmd.h"
#include "rpc/commands/FXGetFaxLineInfoCmd.h"
#include "rpc/commands/FXGetMySettingsCmd.h"
#include "rpc/commands/FXGetSessionCmd.h"
#include "rpc/commands/FXLineUse.h"
#include "rpc/commands/FXLoginCmd.h"
#include "rpc/commands/FXSetMySettingsCmd.h"
#include "support/OnWorker.h"

#include <QJsonArray>
#include <QJsonDocument>

TEST(PasswordHash, IsTheKermitCheckOfTheMacRomanBytes) {
    EXPECT_EQ(FXLoginCmd::HashPassword(QStringLiteral("abc")), QStringLiteral("254349"));
    EXPECT_EQ(FXLoginCmd::HashPassword(QString()), QStringLiteral("0"));
    // The second argument is the number of bits per digit: 4 writes 255 in hexadecimal, 1 writes 5
    // in binary.
    EXPECT_EQ(FXLoginCmd::ToUnsignedString(255, 4), QStringLiteral("ff"));
    EXPECT_EQ(FXLoginCmd::ToUnsignedString(5, 1), QStringLiteral("101"));
}

TEST(LineUse, ConvertsWithIntegerBitArithmetic) {
    // The number is the position of the highest set bit, counted from 1: 5 is binary 101, which
    // gives 3, as 4 does. INT32_MIN has only the top bit set and gives 32.
    const std::pair<int, int> masks[] = {{0, 0}, {1, 1}, {4, 3}, {5, 3}, {256, 9}, {INT32_MIN, 32}};
    for (const auto& [mask, number] : masks)
        EXPECT_EQ(FXLineUse::NumberFromMask(mask), number) << mask;
    // The way back sets one bit, so 3 gives 4 and a mask of 5 does not survive the round trip.
    // Numbers outside 1 to 32 give 0.
    const std::pair<int, int> numbers[] = {{0, 0},          {1, 1},  {3, 4}, {9, 256},
                                           {32, INT32_MIN}, {33, 0}, {-1, 0}};
    for (const auto& [number, mask] : numbers)
        EXPECT_EQ(FXLineUse::MaskFromNumber(number), mask) << number;
}

TEST_F(SessionTest, APasswordBeyondAsciiLogsInAsTheServerHashesIt) {
    simulator.MergeData(
        QJsonDocument::fromJson(R"({"users": {"anne": {"password": "crème brûlée ∆ \uf8ff"}}})").object());
    const auto account = NewAccount(QStringLiteral("anne"), QStringLiteral("crème brûlée ∆ \uf8ff"));
    // The session comes first; the login runs within it.
    OnWorker([&] { FXGetSessionCmd(account).Run(session); });
    OnWorker([&] { FXLoginCmd(account).Run(session); });
    EXPECT_TRUE(account->Online());
}

TEST_F(SessionTest, SettingsGoOutAsAMaskWithoutTheReadOnlyMembers) {
    const auto account = OnlineAccount();
    OnWorker([&] { FXGetMySettingsCmd(account).Run(session); });
    account->User()->SetLineUse(3);
    // Makes the settings request the first one recorded, which the index 0 below relies on.
    simulator.ResetCalls();
    OnWorker([&] { FXSetMySettingsCmd(account).Run(session); });
    const QJsonObject sent = simulator.Requests()[0].toObject()["params"].toArray()[0].toObject();
    EXPECT_EQ(sent["LineUse"].toInt(), 4);
    EXPECT_EQ(sent["Alias"].toString(), QStringLiteral("Demo User"));
    EXPECT_FALSE(sent.contains("WebClient"));
    EXPECT_FALSE(sent.contains("ClientABExists"));
}

TEST_F(SessionTest, AMalformedListReplyKeepsTheCachedList) {
    const auto account = OnlineAccount();
    OnWorker([&] { FXGetCoverPagesInfoCmd(account).Run(session); });
    OnWorker([&] { FXGetFaxLineInfoCmd(account).Run(session); });
    // Copies of both lists, to compare with after the failed requests.
    const auto pages = account->Server()->CoverPages();
    const auto lines = account->Server()->FaxLines();
    // The first cover page is fine and only the second has a bad member, so a command that stored
    // pages while still reading would be caught.
    simulator.MergeData(
        QJsonDocument::fromJson(R"({"cover_pages": [{"Name": "New"}, {"Name": "Bad", "Attributes": "x"}],
                                                    "fax_lines": [{"Name": "Line 9"}]})")
            .object());
    EXPECT_THROW(OnWorker([&] { FXGetCoverPagesInfoCmd(account).Run(session); }), RuntimeException);
    EXPECT_THROW(OnWorker([&] { FXGetFaxLineInfoCmd(account).Run(session); }), RuntimeException);
    EXPECT_EQ(account->Server()->CoverPages(), pages);
    EXPECT_EQ(account->Server()->FaxLines(), lines);
    simulator.SetFault(QStringLiteral("cmdGetCoverPagesInfo"), {{"missing", QJsonArray{"Profiles"}}});
    EXPECT_THROW(OnWorker([&] { FXGetCoverPagesInfoCmd(account).Run(session); }), RuntimeException);
    EXPECT_EQ(account->Server()->CoverPages(), pages);
}

TEST_F(SessionTest, BillingFieldsAreUpdatedInPlace) {
    const auto account = OnlineAccount();
    auto& fields = account->Server()->BillingFields();
    // Pads the list to at least five entries, so that indexes 1 and 3 exist.
    while (fields.size() < 5)
        fields << std::make_shared<FXBillingField>();
    // This copy shares its objects with the account's list, so the comparison below fails if the
    // command put new objects in their place.
    const auto before = fields;
    OnWorker([&] { FXGetBillingFieldsInfoCmd(account).Run(session); });
    EXPECT_EQ(account->Server()->BillingFields(), before);
    EXPECT_EQ(before[1]->Name(), QStringLiteral("Matter"));
    EXPECT_TRUE(before[3]->Name().isEmpty());
}

TEST_F(SessionTest, AFailedRequestMethodLeavesTheAccountOfflineAndNamesItsPassage) {
    const auto account = NewAccount(QStringLiteral("demo"), QStringLiteral("wrong"));
    OnWorker([&] { FXAccountRequests(account).RequestSession(); });
    try {
        OnWorker([&] { FXAccountRequests(account).Login(); });
        FAIL();
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), -17002);
        EXPECT_EQ(error.Message(), QStringLiteral("CmdLoginFailedMessage"));
        const QStringList records = error.Records();
        ASSERT_GE(records.size(), 2);
        // Records grow from the inside out: the command's own passage comes before that of the
        // request method that called it.
        EXPECT_EQ(records.mid(records.size() - 2), (QStringList{"FXCommand.Run()", "FXAccount.Login()"}));
    }
    EXPECT_FALSE(account->Online());
}
