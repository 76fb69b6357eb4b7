/*
 * Checks the values that server, client and user records hold when first made, and two values
 * derived from them: a server's URL and a client's version text. The server test reuses one record
 * for a table of addresses, while the client and user tests first set up TestServices, whose
 * version the clients read.
 */
#include "model/FXAccount.h"
#include "model/FXClient.h"
#include "model/FXServer.h"
#include "model/FXUser.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

TEST(ServerRecord, StartsWithItsDefaultsAndFormsItsURLUnchecked) {
    FXServer server;
    EXPECT_EQ(server.RPCPath(), QStringLiteral("/RPC2"));
    EXPECT_EQ(server.Port(), 0);
    EXPECT_TRUE(server.InactivityLimitEnabled());
    EXPECT_EQ(server.InactivityLimitMinutes(), 5);
    ASSERT_EQ(server.BillingFields().size(), 3);
    for (const auto& field : server.BillingFields())
        EXPECT_TRUE(field && field->Name().isEmpty() && !field->Enabled() && !field->Enforced());
    const FXVersion version = server.Version();
    EXPECT_EQ(version.Str(), QStringLiteral("0.0"));
    // A version compares as the greater one against no version at all.
    EXPECT_EQ(version.Compare(nullptr), 1);

    const struct {
        const char* address;
        int port;
        const char* path;
        const char* url;
    } cases[] = {
        {"fax.example.org", 8080, "/RPC2", "http://fax.example.org:8080/RPC2"},
        {"fax.example.org", 0, "/RPC2", "http://fax.example.org:0/RPC2"},
        {"", 8008, "/RPC2", "http://:8008/RPC2"},
        {"fax", 80, "rpc", "http://fax:80rpc"},
    };
    for (const auto& c : cases) {
        server.SetAddress(QString::fromLatin1(c.address));
        server.SetPort(c.port);
        server.SetRPCPath(QString::fromLatin1(c.path));
        server.MakeURL();
        EXPECT_EQ(server.URL(), QLatin1String(c.url));
    }
}

TEST(ClientRecord, SharesTheProgramsVersion) {
    TestServices services;
    services.Version()->MajorNumber = 3;
    FXClient one;
    FXClient two;
    EXPECT_EQ(one.APIVersion(), QStringLiteral("1.4"));
    EXPECT_EQ(one.Type(), 1);
    EXPECT_EQ(one.Platform(), 2);
    EXPECT_FALSE(one.PlatformVersion().isEmpty());
    EXPECT_EQ(one.Version().get(), two.Version().get());
    // Changed after both clients exist: the second one then reads 3.7, which holds only if it
    // shares the version object instead of a copy.
    services.Version()->MinorNumber = 7;
    EXPECT_EQ(two.Version()->Str(), QStringLiteral("3.7"));
}

TEST(UserRecord, ANewAccountsUserHoldsNoPrivilege) {
    TestServices services;
    const auto account = FXAccount::New();
    // The reference is reached through the account, so the account stays in a variable of its own.
    const FXUser& user = *account->User();
    EXPECT_TRUE(user.Name().isEmpty() && user.Password().isEmpty() && user.Groups().isEmpty());
    EXPECT_FALSE(user.Administrator() || user.AllowAlias() || user.AllowAutomaticLogin() ||
                 user.AllowBroadcast() || user.AllowShowAllUsers() || user.AllowUrgent() ||
                 user.CanAddToBlockList() || user.WebClientEnabled());
    EXPECT_EQ(user.LineUse(), 0);
}
