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
    EXPECT_EQ(FXLoginCmd::ToUnsignedString(255, 4), QStringLiteral("ff"));
    EXPECT_EQ(FXLoginCmd::ToUnsignedString(5, 1), QStringLiteral("101"));
    EXPECT_EQ(FXLoginCmd::MacRoman(QStringLiteral("é€\u4e2d")), QByteArray("\x8e\xdb?"));
}

namespace {

// Apple's Mac OS Roman, bytes 0x80 to 0xFF: the code point of each byte.
const char32_t MacRomanHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 0x80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 0x88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 0x90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 0x98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // 0xA0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // 0xA8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // 0xB0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // 0xB8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // 0xC0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // 0xC8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // 0xD0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // 0xD8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // 0xE0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // 0xE8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // 0xF0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // 0xF8
};

} // namespace

TEST(PasswordHash, EveryHighByteIsAppleMacOSRoman) {
    for (int i = 0; i < 128; ++i) {
        const char32_t codePoint = MacRomanHighHalf[i];
        EXPECT_EQ(FXLoginCmd::MacRoman(QString::fromUcs4(&codePoint, 1)), QByteArray(1, char(0x80 + i)))
            << std::hex << "byte 0x" << 0x80 + i << " code point U+" << uint32_t(codePoint);
    }
    // Greek capital delta, which other tables put at 0xC6, has no form in Apple's.
    EXPECT_EQ(FXLoginCmd::MacRoman(QStringLiteral("\u0394")), QByteArray("?"));
}

TEST(LineUse, ConvertsWithIntegerBitArithmetic) {
    const std::pair<int, int> masks[] = {{0, 0}, {1, 1}, {4, 3}, {5, 3}, {256, 9}, {INT32_MIN, 32}};
    for (const auto& [mask, number] : masks)
        EXPECT_EQ(FXLineUse::NumberFromMask(mask), number) << mask;
    const std::pair<int, int> numbers[] = {{0, 0},          {1, 1},  {3, 4}, {9, 256},
                                           {32, INT32_MIN}, {33, 0}, {-1, 0}};
    for (const auto& [number, mask] : numbers)
        EXPECT_EQ(FXLineUse::MaskFromNumber(number), mask) << number;
}

TEST_F(SessionTest, APasswordBeyondAsciiLogsInAsTheServerHashesIt) {
    simulator.MergeData(
        QJsonDocument::fromJson(R"({"users": {"anne": {"password": "crème brûlée ∆ \uf8ff"}}})").object());
    const auto account = NewAccount(QStringLiteral("anne"), QStringLiteral("crème brûlée ∆ \uf8ff"));
    OnWorker([&] { FXGetSessionCmd(account).Run(session); });
    OnWorker([&] { FXLoginCmd(account).Run(session); });
    EXPECT_TRUE(account->Online());
}

TEST_F(SessionTest, SettingsGoOutAsAMaskWithoutTheReadOnlyMembers) {
    const auto account = OnlineAccount();
    OnWorker([&] { FXGetMySettingsCmd(account).Run(session); });
    account->User()->SetLineUse(3);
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
    const auto pages = account->Server()->CoverPages();
    const auto lines = account->Server()->FaxLines();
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
    while (fields.size() < 5)
        fields << std::make_shared<FXBillingField>();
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
        EXPECT_EQ(records.mid(records.size() - 2), (QStringList{"FXCommand.Run()", "FXAccount.Login()"}));
    }
    EXPECT_FALSE(account->Online());
}
