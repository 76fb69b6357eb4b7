/*
 * Checks which session and which accounts code reaches through FXSessionContext. The first test
 * reads the registry through Current(), with a session installed and again after it is gone. The
 * second hands a context of its own to FXAccountRequests while the fixture's session stays
 * installed, and tells the two apart by the folder that receives the files.
 */
#include "QueueFixture.h"

#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(SessionContext, WithoutARegistryThereAreNoAccountsAndNoneCanBeAdded) {
    const auto account = FXAccount::New();
    {
        // The block bounds the life of the session and the registry. Once both are destroyed,
        // Current() has to answer with an empty list and not reach for the registry that is gone.
        TestSession session;
        TestAccountRegistry registry;
        session.SetAccounts(&registry);
        registry.accounts << account;
        EXPECT_EQ(FXSessionContext::Current().Accounts().Accounts().size(), 1);
    }
    EXPECT_TRUE(FXSessionContext::Current().Accounts().Accounts().isEmpty());
    // The message is checked as well as the type, so the exception is caught by hand; FAIL() ends
    // the test if nothing was thrown.
    try {
        FXSessionContext::Current().Accounts().AddAccount(account);
        FAIL() << "the built-in registry took an account";
    } catch (const NilObjectException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No account registry is installed"));
    }
    EXPECT_TRUE(FXSessionContext::Current().Accounts().Accounts().isEmpty());
}

namespace {

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files);
}

} // namespace

// The pages go to the temporary folder of the session that the requests were handed, not to
// the installed one's.
TEST_F(QueueTest, ARequestRunsInTheSessionItIsHanded) {
    const std::shared_ptr<FXIncomingFax> fax = ListOneIncomingFax();
    FXSessionContext handed;
    // A context made here has none of the fixture's shortened times, so they are carried over.
    handed.SetTiming(session.Timing());
    // Without a temporary folder of its own it fetches nothing.
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account, handed).GetFax(fax, nullptr); }), IOException);
    // The failed fetch must leave the fax uncached, so that the second GetFax still has something
    // to fetch.
    EXPECT_FALSE(fax->Cached());
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();

    const QString other = TemporaryHome::Path() + QStringLiteral("/Other Temp");
    QDir().mkpath(other);
    handed.SetTempFolder(other);
    OnWorker([&] { FXAccountRequests(account, handed).GetFax(fax, nullptr); });
    EXPECT_EQ(FilesIn(other).size(), 3);
    EXPECT_TRUE(fax->CoverPageFile().startsWith(other)) << fax->CoverPageFile().toStdString();
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
}
