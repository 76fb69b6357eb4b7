/*
 * Shows that an account registry counts as installed for the lifetime of a TestAccountRegistry,
 * and that the built-in one behind it stays empty and refuses accounts.
 */
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "platform/PlatformExceptions.h"

#include "support/TestAccountRegistry.h"

#include <gtest/gtest.h>

TEST(AccountRegistry, WithoutAnInstalledRegistryThereAreNoAccountsAndNoneCanBeAdded) {
    const auto account = FXAccount::New();
    {
        TestAccountRegistry installed;
        installed.accounts << account;
        EXPECT_EQ(FXAccountRegistry::Current().Accounts().size(), 1);
    }
    // The account still exists here; its registry went with the block.
    EXPECT_TRUE(FXAccountRegistry::Current().Accounts().isEmpty());
    try {
        FXAccountRegistry::Current().AddAccount(account);
        FAIL() << "the built-in registry took an account";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No account registry is installed"));
    }
    // The refused account must not have been kept.
    EXPECT_TRUE(FXAccountRegistry::Current().Accounts().isEmpty());
}
