/*
 * Checks how the application keeps accounts, user folders, preferences, page setup and the badge,
 * in memory and in the files under the test's home. The fixture hands over an application that is
 * not opened yet, so a file that a start is to read must be in place before Open(). Event_Close()
 * saves, and the tests then read the files back from disk. A listener attached in SetUp records
 * the notices in order, which lets a test compare a whole sequence of them at once.
 */
#include "AppFixture.h"
#include "model/FXAccountRegistry.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXSessionContext.h"
#include "windows/browser/FXAppIconController.h"

#include "platform/CredentialStore.h"
#include "platform/PlatformExceptions.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Hears the application's notices, with the number of accounts at the time of each.
class AppListener : public FXMonitor {
public:
    // The count is read inside the notice, so it shows whether the list had changed by then: the
    // first account gives "AccountAdded:1", and an announcement made too early would give
    // "AccountAdded:0".
    bool ModelChanged(FXObject* source, const QString& hint) override {
        heard << hint + QLatin1Char(':') + QString::number(App::Current()->ClientSession().AccountCount());
        sources << source;
        return false;
    }
    QStringList heard;
    // Runs parallel to heard: the same index belongs to the same notice. The pointers are not
    // owned and are only compared, not followed.
    QList<FXObject*> sources;
};

// Gives an empty array for a file that cannot be opened as well as for an empty one. Neither
// parses as XML, so the setContent() checks fail in both cases.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CopyFixture(const char* name, const QString& to) {
    // QFile::copy() does not overwrite, so an earlier file has to go first.
    QFile::remove(to);
    // A failed assertion leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/accounts/") + QLatin1String(name), to));
    // The copy takes over the permissions of its source. If the sources are read-only, the
    // application could not write the file without this.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

class RegistryTest : public AppFixture {
protected:
    // The listener can join only after the base has set up mApp. It is there before Open(), so it
    // hears the notices of the loading too.
    void SetUp() override {
        AppFixture::SetUp();
        mApp->AppendMonitor(&listener);
    }
    void TearDown() override {
        // mApp can be gone when a test has stopped the application itself. Otherwise the listener
        // is taken off before the base tears down, while both still exist.
        if (mApp)
            mApp->RemoveMonitor(&listener);
        AppFixture::TearDown();
    }
    QString AccountsPath() const {
        return QDir(mApp->ClientSession().ConfigurationFolder())
            .filePath(QStringLiteral("Norvane Ziz Arurod User Logins"));
    }
    QString PreferencesPath() const {
        return QDir(TemporaryHome::Path()).filePath(QStringLiteral(".config/Norvane Fax/Client Preferences"));
    }

    AppListener listener;
};

} // namespace

// With nothing on disk before the start, the close has to leave a preferences file with the
// default values and an accounts file whose root element is there although no account is.
TEST_F(RegistryTest, AFreshStartWritesEveryDefaultAndAnAccountsFile) {
    Open();
    ASSERT_TRUE(mApp->ClientSession().Preferences());
    EXPECT_EQ(mApp->ClientSession().AccountCount(), 0);
    mApp->Event_Close();
    QDomDocument preferences;
    ASSERT_TRUE(preferences.setContent(ReadFile(PreferencesPath())));
    EXPECT_EQ(preferences.documentElement().firstChildElement(QStringLiteral("Language")).text(),
              QStringLiteral("en"));
    EXPECT_EQ(preferences.documentElement().firstChildElement(QStringLiteral("ActivationAction")).text(),
              QStringLiteral("OpenBrowser"));
    QDomDocument accounts;
    ASSERT_TRUE(accounts.setContent(ReadFile(AccountsPath())));
    EXPECT_EQ(accounts.documentElement().tagName(), QStringLiteral("logins"));
}

TEST_F(RegistryTest, AStartOnTheFixturesLoadsTheirAccountsAndSettings) {
    CopyFixture("good.xml", AccountsPath());
    QFile settings(PreferencesPath());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        "<Preferences><CheckForUpdates>false</CheckForUpdates><Country>CH</Country></Preferences>");
    // Closing writes out the buffered text, so that the start below reads the whole file.
    settings.close();

    Open();
    ASSERT_EQ(mApp->ClientSession().AccountCount(), 3);
    EXPECT_EQ(mApp->ClientSession().Account(0)->Name(), QStringLiteral("Office"));
    EXPECT_TRUE(mApp->ClientSession().Account(0)->ParentIsApplication());
    // Accounts read from the file are announced one by one, each after it has joined the list,
    // just like accounts added later.
    EXPECT_EQ(listener.heard, (QStringList{"AccountAdded:1", "AccountAdded:2", "AccountAdded:3"}));
    EXPECT_EQ(listener.sources[1], mApp->ClientSession().Account(1).get());
    EXPECT_FALSE(mApp->ClientSession().Preferences()->BooleanSetting(QStringLiteral("CheckForUpdates")));
    EXPECT_EQ(mApp->ClientSession().Preferences()->StringSetting(QStringLiteral("Country")),
              QStringLiteral("CH"));

    // An account's own notices end at the application.
    mApp->ClientSession().Account(2)->SetOnline(true);
    // The account is the source of this notice, yet the application's monitor hears it. The 3 is
    // the unchanged number of accounts.
    EXPECT_EQ(listener.heard.last(), QStringLiteral("Online:3"));
    mApp->Event_Close();
    EXPECT_EQ(FXAccountsFile(mApp->ClientSession().ConfigurationFolder()).Load().size(), 3);
}

// A file that does not parse counts as no accounts, but it is set aside under a new name before
// the close writes a fresh one. The comparison is byte for byte, so nothing of the user's data may
// be lost or rewritten.
TEST_F(RegistryTest, AMalformedAccountsFileSurvivesBesideTheNewOne) {
    CopyFixture("malformed.xml", AccountsPath());
    Open();
    EXPECT_EQ(mApp->ClientSession().AccountCount(), 0);
    mApp->Event_Close();
    const QStringList kept = QDir(mApp->ClientSession().ConfigurationFolder())
                                 .entryList({QStringLiteral("Norvane Ziz Arurod User Logins.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(ReadFile(QDir(mApp->ClientSession().ConfigurationFolder()).filePath(kept[0])),
              ReadFile(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/accounts/malformed.xml")));
    QDomDocument fresh;
    EXPECT_TRUE(fresh.setContent(ReadFile(AccountsPath())));
}

// Works on the lists directly, without Open(), so no loaded account disturbs the counts.
TEST_F(RegistryTest, AccountsAndFoldersAreAnnouncedAfterTheListChanged) {
    EXPECT_FALSE(mApp->ClientSession().NotificationsActive());
    const auto first = FXAccount::New();
    const auto last = FXAccount::New();
    mApp->ClientSession().AppendAccount(first);
    mApp->ClientSession().AppendAccount(last);
    last->SetRememberPassword(true);
    EXPECT_TRUE(mApp->ClientSession().NotificationsActive());
    // Two accounts have the indexes 0 and 1; an index equal to the count is already out of bounds.
    EXPECT_THROW(mApp->ClientSession().Account(2), OutOfBoundsException);

    mApp->ClientSession().RemoveAccount(first);
    EXPECT_EQ(listener.heard, (QStringList{"AccountAdded:1", "AccountAdded:2", "AccountRemoved:1"}));
    // Removal cuts the links upwards, both the account's own and that of its queue. The test still
    // holds the account, so it outlives its place in the list.
    EXPECT_FALSE(first->ParentIsApplication());
    EXPECT_EQ(first->IncomingQueue()->Parent(), nullptr);
    // Removing an account that is no longer listed throws and changes nothing: the count stays 1
    // and no fourth notice is heard.
    EXPECT_THROW(mApp->ClientSession().RemoveAccount(first), OutOfBoundsException);
    EXPECT_EQ(mApp->ClientSession().AccountCount(), 1);
    EXPECT_EQ(listener.heard.size(), 3);

    const auto folder = std::make_shared<FXLocalIncomingFolder>();
    mApp->ClientSession().AppendUserFolder(folder);
    EXPECT_TRUE(folder->ParentIsApplication());
    EXPECT_EQ(mApp->ClientSession().UserFolder(0), folder);
    mApp->ClientSession().RemoveUserFolder(folder);
    EXPECT_FALSE(folder->ParentIsApplication());
    EXPECT_EQ(mApp->ClientSession().UserFolderCount(), 0);
    // Skips the three account notices. The number is still that of the accounts, one being left,
    // and not that of the folders; it is 1 for both notices.
    EXPECT_EQ(listener.heard.mid(3), (QStringList{"UserFolderAdded:1", "UserFolderRemoved:1"}));
    EXPECT_THROW(mApp->ClientSession().RemoveUserFolder(folder), OutOfBoundsException);
}

// Goes through the session context instead of the application, and shows that both lead to the
// same list. Once the application has stopped, the registry reads as empty and refuses additions.
TEST_F(RegistryTest, TheApplicationIsTheAccountRegistryWhileItLives) {
    Open();
    const auto account = FXAccount::New();
    account->SetName(QStringLiteral("Added"));
    FXSessionContext::Current().Accounts().AddAccount(account);
    EXPECT_EQ(FXSessionContext::Current().Accounts().Accounts(),
              (QList<std::shared_ptr<FXAccount>>{account}));
    EXPECT_EQ(listener.heard, QStringList{QStringLiteral("AccountAdded:1")});
    // Saved at once, not only at quit: on a worker, which the loop lets run.
    QList<std::shared_ptr<FXAccount>> saved;
    EXPECT_TRUE(WaitFor([&] {
        // The file is loaded anew at each try, and the last result is kept for the checks after
        // the wait.
        saved = FXAccountsFile(mApp->ClientSession().ConfigurationFolder()).Load();
        return !saved.isEmpty();
    }));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]->Name(), QStringLiteral("Added"));

    // TearDown reaches the listener only while mApp is set, so it is taken off before the
    // application stops.
    mApp->RemoveMonitor(&listener);
    Stop();
    EXPECT_TRUE(FXSessionContext::Current().Accounts().Accounts().isEmpty());
    EXPECT_THROW(FXSessionContext::Current().Accounts().AddAccount(account), NilObjectException);
}

TEST_F(RegistryTest, TheBadgeCountsTheSelectedAccountsUnviewedFaxes) {
    QSignalSpy changes(mApp.get(), &App::CountBadgeChanged);
    const auto account = FXAccount::New();
    mApp->ClientSession().AppendAccount(account);
    for (int i = 1; i <= 3; ++i) {
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetID(FXFaxID(i));
        // Only fax 2 is viewed, so faxes 1 and 3 make the badge "2".
        fax->SetViewed(i == 2);
        account->IncomingQueue()->Append(fax);
    }
    FXAppIconController controller([this](int count) { mApp->SetCountBadge(count); });
    controller.SetModel(account.get());
    EXPECT_EQ(mApp->CountBadge(), QStringLiteral("2"));

    // While a queue is filled in bulk single additions leave the badge alone.
    account->IncomingQueue()->SetLoading(true);
    auto more = std::make_shared<FXIncomingFax>();
    more->SetID(FXFaxID(4));
    account->IncomingQueue()->Append(more);
    EXPECT_EQ(mApp->CountBadge(), QStringLiteral("2"));
    // Ending the bulk fill is followed by the notice that all items were added. Fax 4 was never
    // marked as viewed, so the count goes from 2 to 3.
    account->IncomingQueue()->SetLoading(false);
    account->IncomingQueue()->Changed(nullptr, QStringLiteral("AllItemsAdded"));
    EXPECT_EQ(mApp->CountBadge(), QStringLiteral("3"));

    controller.SetModel(nullptr);
    EXPECT_EQ(mApp->CountBadge(), QString());
    mApp->SetCountBadge(1234);
    EXPECT_EQ(mApp->CountBadge(), QStringLiteral("1234"));
    // One signal for each new text: "2", "3", the empty one and "1234". The addition during the
    // bulk fill sends none.
    EXPECT_EQ(changes.size(), 4);
}

TEST_F(RegistryTest, AFailedPreferencesSaveDoesNotCostTheAccounts) {
    Open();
    mApp->ClientSession().AppendAccount(FXAccount::New());
    mApp->ClientSession().Account(0)->SetName(QStringLiteral("Kept"));
    // A folder with content in the file's place cannot be replaced, whoever runs the test.
    QDir().mkpath(QDir(PreferencesPath()).filePath(QStringLiteral("blocker")));
    // The close tries to save both files. The preferences cannot be written here, and the accounts
    // have to reach the disk all the same.
    mApp->Event_Close();
    const QList<std::shared_ptr<FXAccount>> saved =
        FXAccountsFile(mApp->ClientSession().ConfigurationFolder()).Load();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]->Name(), QStringLiteral("Kept"));
}

TEST_F(RegistryTest, AStoredPageSetupComesBackAndIsAnnouncedOnce) {
    const QPageLayout initial = mApp->PageSetup();
    QPageLayout chosen(QPageSize(QPageSize::Legal), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    // The new setup must differ from the first one, or the test could not tell a stored setup from
    // an untouched one.
    ASSERT_FALSE(initial.isEquivalentTo(chosen));

    mApp->SetPageSetup(chosen);
    EXPECT_TRUE(mApp->PageSetup().isEquivalentTo(chosen));
    EXPECT_TRUE(mApp->PageSetup().isEquivalentTo(chosen));
    // The setup is read twice before this, so a notice sent on reading would show up as a second
    // one. The 0 is the number of accounts.
    EXPECT_EQ(listener.heard.count(QStringLiteral("PageSetup:0")), 1);
    // The application's own notice names no source object.
    EXPECT_EQ(listener.sources.last(), nullptr);
}

// The keyring is written on a worker; the quit waits for it, so that the logouts and the notifier
// that take over find the password stored.
TEST_F(RegistryTest, TheQuitStoresTheRememberedPasswordsBeforeItEnds) {
    if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
    Open();
    // The process number keeps this entry apart from those of tests running side by side on the
    // same keyring.
    const QString host = QStringLiteral("quit.%1.test").arg(QCoreApplication::applicationPid());
    const auto account = FXAccount::New();
    account->SetName(QStringLiteral("Desk"));
    account->Server()->SetAddress(host);
    account->User()->SetName(QStringLiteral("ann"));
    account->User()->SetPassword(QStringLiteral("at quit"));
    account->SetRememberPassword(true);
    mApp->ClientSession().AppendAccount(account);
    mApp->Event_Close();
    QString error;
    // The password is looked up right after the close, without any waiting, so a write that was
    // still under way would be missed here.
    EXPECT_EQ(OnWorker([&] { return platform::CredentialStore::Find(host, QStringLiteral("ann"), &error); }),
              QStringLiteral("at quit"))
        << error.toStdString();
    EXPECT_EQ(FXAccountsFile(mApp->ClientSession().ConfigurationFolder()).Load().size(), 1);
    // Takes the entry out of the keyring again; it does not lie in the test's home.
    OnWorker([&] { platform::CredentialStore::Remove(host, QStringLiteral("ann"), nullptr); });
}
