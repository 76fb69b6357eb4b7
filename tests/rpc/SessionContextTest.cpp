#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionContext.h"

#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

TEST(SessionContext, WithoutARegistryThereAreNoAccountsAndNoneCanBeAdded) {
    const auto account = FXAccount::New();
    {
        TestSession session;
        TestAccountRegistry registry;
        session.SetAccounts(&registry);
        registry.accounts << account;
        EXPECT_EQ(FXSessionContext::Current().Accounts().Accounts().size(), 1);
    }
    EXPECT_TRUE(FXSessionContext::Current().Accounts().Accounts().isEmpty());
    try {
        FXSessionContext::Current().Accounts().AddAccount(account);
        FAIL() << "the built-in registry took an account";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No account registry is installed"));
    }
    EXPECT_TRUE(FXSessionContext::Current().Accounts().Accounts().isEmpty());
}
