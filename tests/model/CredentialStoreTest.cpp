#include "platform/CredentialStore.h"
#include "model/FXAccount.h"
#include "model/FXAccountCredentials.h"
#include "model/FXAccountsFile.h"
#include "model/FXAccountsSaver.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"

#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <thread>

#include <gtest/gtest.h>

using platform::CredentialStore;

namespace {

// Runs only against the private Secret Service that scripts/test starts (and announces with
// NV_SECRET_SERVICE), never against the keyring of the user who runs the tests.
class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
            GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
        // On a worker: an earlier test of the process may have made this thread the UI thread.
        QString error;
        OnWorker([&error] {
            CredentialStore::Find(Service(QStringLiteral("probe")), QStringLiteral("nobody"), &error);
        });
        if (!error.isEmpty())
            FAIL() << "the test session's Secret Service does not answer: " << error.toStdString();
    }
    void TearDown() override {
        // On a worker: a test may have made this thread the UI thread, which the store refuses.
        OnWorker([] {
            for (const QString& host : {QStringLiteral("a"), QStringLiteral("b")}) {
                for (const QString& user : {QStringLiteral("ann"), QStringLiteral("bob")})
                    CredentialStore::Remove(Service(host), user, nullptr);
            }
        });
    }
    // Names of this process only, so parallel test runs share no entry.
    static QString Service(const QString& host) {
        return host + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
               QStringLiteral(".test");
    }
    static std::optional<QString> Find(const QString& host, const QString& user) {
        QString error;
        const std::optional<QString> password = CredentialStore::Find(Service(host), user, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return password;
    }
    std::shared_ptr<FXAccount> Account(const QString& host, const QString& user, bool remember,
                                       const QString& password) {
        auto account = FXAccount::New();
        account->Server()->SetURL(QStringLiteral("http://") + Service(host) + QStringLiteral(":8080/RPC2"));
        FXAccountsFile::ParseServerURL(*account->Server());
        account->User()->SetName(user);
        account->User()->SetPassword(password);
        account->SetRememberPassword(remember);
        return account;
    }

    TestServices services;
};

} // namespace

TEST_F(CredentialStoreTest, EntriesBelongToOneServiceAndAccount) {
    // The store is the workers': on a worker, whichever thread an earlier test made the UI thread.
    OnWorker([&] {
        QString error;
        ASSERT_TRUE(
            CredentialStore::Store(Service("a"), QStringLiteral("ann"), QStringLiteral("one"), &error))
            << error.toStdString();
        ASSERT_TRUE(
            CredentialStore::Store(Service("a"), QStringLiteral("bob"), QStringLiteral("two"), &error));
        ASSERT_TRUE(
            CredentialStore::Store(Service("b"), QStringLiteral("ann"), QStringLiteral("three"), &error));
        ASSERT_TRUE(
            CredentialStore::Store(Service("a"), QStringLiteral("ann"), QStringLiteral("één ✓"), &error));
        EXPECT_EQ(Find("a", "ann"), QStringLiteral("één ✓"));

        EXPECT_TRUE(CredentialStore::Remove(Service("a"), QStringLiteral("ann"), &error));
        EXPECT_EQ(Find("a", "ann"), std::nullopt);
        EXPECT_EQ(Find("a", "bob"), QStringLiteral("two"));
        EXPECT_EQ(Find("b", "ann"), QStringLiteral("three"));
        EXPECT_TRUE(CredentialStore::Remove(Service("a"), QStringLiteral("ann"), &error))
            << "nothing left to remove";
    });
}

TEST_F(CredentialStoreTest, TheAccountsFileKeepsRememberedPasswordsInTheStore) {
    // The store is the workers': on a worker, whichever thread an earlier test made the UI thread.
    OnWorker([&] {
        const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("credentials"));
        QDir().mkpath(folder);
        FXAccountsFile file(folder);
        const auto ann = Account("a", "ann", true, QStringLiteral("secret"));
        const auto bob = Account("a", "bob", true, QStringLiteral("other"));
        file.Save({ann, bob});
        EXPECT_EQ(Find("a", "ann"), QStringLiteral("secret"));

        QList<std::shared_ptr<FXAccount>> loaded = FXAccountsFile(folder).Load();
        ASSERT_EQ(loaded.size(), 2);
        // The login recalls them, not the load.
        EXPECT_TRUE(loaded[0]->User()->Password().isEmpty());
        EXPECT_TRUE(FXAccountCredentials::Recall(*loaded[0]) && FXAccountCredentials::Recall(*loaded[1]));
        EXPECT_EQ(loaded[0]->User()->Password(), QStringLiteral("secret"));
        EXPECT_EQ(loaded[1]->User()->Password(), QStringLiteral("other"));

        // A second account of the same server and user that forgets its password leaves the
        // entry to the one that remembers it; without that one the entry goes.
        const auto twin = Account("a", "ann", false, QString());
        file.Save({ann, twin, bob});
        EXPECT_EQ(Find("a", "ann"), QStringLiteral("secret"));
        file.Save({twin, bob});
        EXPECT_EQ(Find("a", "ann"), std::nullopt);
        EXPECT_EQ(Find("a", "bob"), QStringLiteral("other"));

        // Remembering without a password typed leaves the stored entry alone.
        bob->User()->SetPassword(QString());
        file.Save({bob});
        EXPECT_EQ(Find("a", "bob"), QStringLiteral("other"));
        EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('|').toStdString();
    });
}

// An older release wrote the password into the file, each character one code higher: the next
// save moves it to the store, and the file holds it no more.
TEST_F(CredentialStoreTest, AnOlderReleasesPasswordMovesFromTheFileToTheStore) {
    // The store is the workers': on a worker, whichever thread an earlier test made the UI thread.
    OnWorker([&] {
        const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("older"));
        QDir().mkpath(folder);
        FXAccountsFile file(folder);
        {
            QFile older(file.File());
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write(
                QStringLiteral(
                    "<logins version=\"1.1\"><login name=\"Desk\"><user name=\"ann\" password=\"tfdsfu\"/>"
                    "<server address=\"http://%1:8080/RPC2\"/><rememberpassword>true</rememberpassword>"
                    "</login></logins>")
                    .arg(Service("a"))
                    .toUtf8());
        }
        const QList<std::shared_ptr<FXAccount>> older = file.Load();
        ASSERT_EQ(older.size(), 1);
        file.Save(older);
        EXPECT_EQ(Find("a", "ann"), QStringLiteral("secret"));
        QFile saved(file.File());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray content = saved.readAll();
        EXPECT_TRUE(content.contains("password=\"\"") && !content.contains("tfdsfu") &&
                    !content.contains("secret"));
        EXPECT_TRUE(content.contains("<rememberpassword>true</rememberpassword>"));
        EXPECT_TRUE(services.Alerts().isEmpty());
    });
}

// The keyring may keep its caller waiting for as long as it likes: the UI thread never asks it,
// and the saves that it starts run on a worker, one after the other in the order asked.
TEST_F(CredentialStoreTest, SavesAskedOnTheUiThreadWriteTheStoreOnAWorkerInTheirOrder) {
    platform::UiThread::Attach();
    QString error;
    EXPECT_THROW(CredentialStore::Find(Service("a"), QStringLiteral("ann"), &error), WrongThreadException);
    EXPECT_THROW(CredentialStore::Store(Service("a"), QStringLiteral("ann"), QStringLiteral("x"), &error),
                 WrongThreadException);
    EXPECT_THROW(CredentialStore::Remove(Service("a"), QStringLiteral("ann"), &error), WrongThreadException);

    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("saver"));
    QDir().mkpath(folder);
    FXAccountsFile file(folder);
    FXAccountsSaver saver(file);
    const auto ann = Account("a", "ann", true, QStringLiteral("secret"));
    ann->SetName(QStringLiteral("Remembers"));
    const auto twin = Account("a", "ann", false, QString());
    twin->SetName(QStringLiteral("Forgets"));
    const auto bob = Account("a", "bob", true, QStringLiteral("other"));
    saver.Save({ann, bob});
    // The later save takes ann's entry away again; run first, it would leave the entry stored.
    saver.Save({twin, bob});
    ASSERT_TRUE(saver.WaitForSaves(std::chrono::seconds(20)));
    EXPECT_EQ(OnWorker([&] { return Find("a", "ann"); }), std::nullopt);
    EXPECT_EQ(OnWorker([&] { return Find("a", "bob"); }), QStringLiteral("other"));
    const QList<std::shared_ptr<FXAccount>> saved = file.Load();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0]->Name(), QStringLiteral("Forgets"));
    EXPECT_TRUE(ann->RememberPassword()) << "the store took the password";
    EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('|').toStdString();
}

// The keyring's wait hands the run lock over, and the UI thread goes on: what the user changes
// meanwhile outlives the save under way.
TEST_F(CredentialStoreTest, WhatTheUserChangesWhileASaveWaitsForTheKeyringIsKept) {
    platform::UiThread::Attach();
    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("meanwhile"));
    QDir().mkpath(folder);
    FXAccountsFile file(folder);
    FXAccountsSaver saver(file);
    const auto account = Account("a", "ann", true, QStringLiteral("open sesame"));
    saver.Save({account});
    ASSERT_TRUE(saver.WaitForSaves(std::chrono::seconds(20)));
    // Moved to another server and user before its password was read back: the save looks it up
    // under the former names.
    account->Server()->SetAddress(Service("b"));
    account->User()->SetName(QStringLiteral("bob"));
    account->SetFormerCredentials(Service("a"), QStringLiteral("ann"));
    account->User()->SetPassword(QString());
    saver.Save({account});
    // Its worker waits for the run lock, which this thread holds; once it waits, this thread
    // queues behind it, and has the lock back while the worker waits for the keyring.
    platform::RunLock& lock = platform::RunLock::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!lock.Awaited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(lock.Awaited());
    { platform::RunLockReleaser queued; }
    account->User()->SetPassword(QStringLiteral("typed"));
    saver.Save({account});
    ASSERT_TRUE(saver.WaitForSaves(std::chrono::seconds(20)));

    EXPECT_EQ(account->User()->Password(), QStringLiteral("typed"));
    EXPECT_EQ(OnWorker([&] { return Find("b", "bob"); }), QStringLiteral("typed"));
    EXPECT_EQ(OnWorker([&] { return Find("a", "ann"); }), std::nullopt);
    EXPECT_TRUE(account->FormerCredentialAddress().isEmpty());
    EXPECT_TRUE(account->RememberPassword());
    EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('|').toStdString();
}

// What a save's keyring work changed reaches the account only where the user has not changed
// the account since it was copied; the save that the user's change asks for decides the rest.
TEST(AccountCredentials, TheUpdatesOutcomeReachesOnlyWhatTheUserLeftAlone) {
    using Entry = FXAccountCredentials::Entry;
    const Entry moved{"Desk", "b", "bob", "", true, "a", "ann"};
    const Entry typed{"Desk", "b", "bob", "typed", true, "", ""};
    const struct {
        const char* name;
        Entry copied;
        Entry updated;
        // The account when the outcome comes, as the user left it.
        Entry meanwhile;
        Entry expected;
    } rows[] = {
        {"a password read back under the former names",
         moved,
         {"Desk", "b", "bob", "old", true, "", ""},
         moved,
         {"Desk", "b", "bob", "old", true, "", ""}},
        {"a password typed meanwhile stays",
         moved,
         {"Desk", "b", "bob", "old", true, "", ""},
         {"Desk", "b", "bob", "typed", true, "a", "ann"},
         typed},
        {"a password the store refused is no longer remembered",
         typed,
         {"Desk", "b", "bob", "typed", false, "", ""},
         typed,
         {"Desk", "b", "bob", "typed", false, "", ""}},
        {"also one read back under the former names",
         moved,
         {"Desk", "b", "bob", "old", false, "", ""},
         moved,
         {"Desk", "b", "bob", "old", false, "", ""}},
        {"a refused password replaced meanwhile is tried again",
         typed,
         {"Desk", "b", "bob", "typed", false, "", ""},
         {"Desk", "b", "bob", "other", true, "", ""},
         {"Desk", "b", "bob", "other", true, "", ""}},
        {"an account moved again meanwhile moves on from where the password went",
         moved,
         {"Desk", "b", "bob", "old", true, "", ""},
         {"Desk", "c", "cid", "", true, "a", "ann"},
         {"Desk", "c", "cid", "old", true, "b", "bob"}},
        {"a move asked meanwhile stays asked",
         typed,
         typed,
         {"Desk", "c", "cid", "typed", true, "b", "bob"},
         {"Desk", "c", "cid", "typed", true, "b", "bob"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto account = FXAccount::New();
        account->SetName(row.meanwhile.account);
        account->Server()->SetAddress(row.meanwhile.address);
        account->User()->SetName(row.meanwhile.user);
        account->User()->SetPassword(row.meanwhile.password);
        account->SetRememberPassword(row.meanwhile.remember);
        account->SetFormerCredentials(row.meanwhile.formerAddress, row.meanwhile.formerUser);
        FXAccountCredentials::Apply(row.copied, row.updated, *account);
        const Entry now = FXAccountCredentials::Of(*account);
        EXPECT_EQ(now.address, row.expected.address);
        EXPECT_EQ(now.user, row.expected.user);
        EXPECT_EQ(now.password, row.expected.password);
        EXPECT_EQ(now.remember, row.expected.remember);
        EXPECT_EQ(now.formerAddress, row.expected.formerAddress);
        EXPECT_EQ(now.formerUser, row.expected.formerUser);
    }
}
