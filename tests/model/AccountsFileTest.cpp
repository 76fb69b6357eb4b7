/*
 * Checks how accounts are written to and read from their XML file, working in a folder that is
 * emptied before each test. Most tests write XML text or a fixture, load it through a new file
 * object and compare the accounts; others save first and inspect the bytes, the permissions or the
 * folder. Reading back through a new object shows that the data came from disk and not from
 * memory. Further tests cover server address splitting, malformed files, passwords and characters
 * that XML cannot hold.
 */
#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXPreferences.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Accounts = QList<std::shared_ptr<FXAccount>>;

// A file that cannot be opened reads as empty bytes, so a missing file and an empty one look alike
// to the callers.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The source directory comes from the build as a string literal, which is joined to the rest of
// the path at compile time.
QByteArray Fixture(const char* name) {
    return ReadFile(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/accounts/") + QLatin1String(name));
}

class AccountsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left, then makes the folder again so that WriteAccounts can
        // create the file without a save coming first.
        QDir(mFolder).removeRecursively();
        QDir().mkpath(mFolder);
    }
    void WriteAccounts(const QByteArray& content) {
        QFile out(file.File());
        // The assertion can only leave this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope, so the content is complete
        // before a load follows.
        out.write(content);
    }
    Accounts LoadFrom(const QByteArray& content) {
        WriteAccounts(content);
        // Loads through a temporary object, so the fixture's own file object has not loaded
        // anything when a test later saves with it.
        return FXAccountsFile(mFolder).Load();
    }
    // An account element with the given children, read on its own.
    std::shared_ptr<FXAccount> LoadLogin(const QString& children) {
        // Replaces the whole accounts file on each call. The result is null when the load gives no
        // accounts, as it would for malformed children.
        const Accounts accounts = LoadFrom(("<logins><login>" + children + "</login></logins>").toUtf8());
        return accounts.isEmpty() ? nullptr : accounts[0];
    }

    TestServices services;
    // Must stay above the file object, whose initialiser uses this path.
    QString mFolder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("accounts"));
    FXAccountsFile file{mFolder};
};

} // namespace

TEST_F(AccountsFileTest, NoFileGivesNoAccountsAndAnEmptyListRoundTrips) {
    EXPECT_TRUE(file.Load().isEmpty());
    file.Save({});
    QDomDocument document;
    ASSERT_TRUE(document.setContent(ReadFile(file.File())));
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("logins"));
    // A list saved without any earlier load gets this version on its root.
    EXPECT_EQ(document.documentElement().attribute(QStringLiteral("version")), QStringLiteral("1.1"));
    EXPECT_FALSE(document.documentElement().hasChildNodes());
    EXPECT_TRUE(FXAccountsFile(mFolder).Load().isEmpty());
    // A missing file is a normal first start, so it must not be logged as an error.
    EXPECT_TRUE(services.LogLines().isEmpty());
}

TEST_F(AccountsFileTest, TheFileAndItsFolderAreTheOwnersOnly) {
    file.Save({FXAccount::New()});
    const auto mode = [](const QString& path) {
        struct stat info {};
        // The mask drops the file type and keeps the permission bits together with the set-id and
        // sticky bits. A failed stat gives -1, which matches no expected mode.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    EXPECT_EQ(mode(file.File()), 0600);
    // SetUp has already made the folder, so the save has to leave an existing folder closed to
    // others, not only one it creates.
    EXPECT_EQ(mode(mFolder), 0700);
}

TEST_F(AccountsFileTest, ElementFormsReadWithTheirDefaults) {
    // Only the word "true" in whatever letter case switches a flag on; "yes" and "1" do not. A
    // number is read from its leading digits, so "15 x" gives 15, while "x15", an empty text and 0
    // end at the lowest interval, 1. Nested elements do not count as a value, a comment inside a
    // number gives neither 7 nor 71, and of two equal elements the later one wins.
    const struct {
        const char* children;
        bool autologin;
        int interval;
        const char* chime;
    } cases[] = {
        {"", false, 1, ""},
        {"<autologin>TRUE</autologin><pollinginterval>15 x</pollinginterval><chime>Gong</chime>", true, 15,
         "Gong"},
        {"<AutoLogin>yes</AutoLogin><PollingInterval>x15</PollingInterval>", false, 1, ""},
        {"<autologin>1</autologin><pollinginterval></pollinginterval><chime></chime>", false, 1, ""},
        {"<autologin></autologin><pollinginterval>0</pollinginterval>", false, 1, ""},
        {"<autologin><b>true</b></autologin><pollinginterval>7<!-- c -->1</pollinginterval>", false, 1, ""},
        {"<autologin>true</autologin><autologin>false</autologin><unknown>9</unknown>", false, 1, ""},
    };
    for (const auto& c : cases) {
        const auto account = LoadLogin(QString::fromLatin1(c.children));
        ASSERT_TRUE(account) << c.children;
        EXPECT_EQ(account->LoginAutomatically(), c.autologin) << c.children;
        EXPECT_EQ(account->PollingInterval(), c.interval) << c.children;
        EXPECT_EQ(account->Chime(), QLatin1String(c.chime)) << c.children;
        EXPECT_TRUE(account->NotifyWindow() && account->ShowNotifications()) << c.children;
    }
    // The element says "my activity only" while the property says "all activity", so the value is
    // turned round on reading: "false" gives true. A missing element counts as "true" and gives
    // false.
    const struct {
        const char* element;
        bool allIncoming;
    } inverted[] = {{"", false},
                    {"<isincomingnotificationmyactivity>true</isincomingnotificationmyactivity>", false},
                    {"<isincomingnotificationmyactivity>false</isincomingnotificationmyactivity>", true}};
    for (const auto& c : inverted)
        EXPECT_EQ(LoadLogin(QString::fromLatin1(c.element))->NotifyOfAllIncomingActivity(), c.allIncoming)
            << c.element;
}

TEST_F(AccountsFileTest, TheFixtureLoadsEveryElement) {
    FXPreferences preferences;
    // Holds an address different from the one expected below, so the check on the user's email
    // address shows that it was not taken from the preferences.
    preferences.SetSetting(QStringLiteral("EmailAddress"), QStringLiteral("old@example.org"));
    services.SetPreferences(&preferences);
    const Accounts accounts = LoadFrom(Fixture("good.xml"));
    // The services hold a pointer to a local object and outlive it. It is withdrawn before the
    // next assertion, which may leave the test early.
    services.SetPreferences(nullptr);
    ASSERT_EQ(accounts.size(), 3);

    const FXAccount& office = *accounts[0];
    EXPECT_EQ(office.Name(), QStringLiteral("Office"));
    EXPECT_EQ(office.SessionID(), QStringLiteral("S-123"));
    EXPECT_TRUE(office.ShowAllUsersSetting() && office.ShowAllUsers() && office.LoginAutomatically());
    EXPECT_FALSE(office.RememberPassword());
    EXPECT_TRUE(office.NotifyOfAllIncomingActivity());
    EXPECT_FALSE(office.NotifyOfAllOutgoingActivity());
    EXPECT_TRUE(office.OpenIncomingOnLogin() && office.NotifyAudible() && office.NotifyWindow());
    EXPECT_FALSE(office.ShowNotifications());
    EXPECT_EQ(office.DefaultCoverPage(), 0);
    EXPECT_EQ(office.PollingInterval(), 15);
    EXPECT_EQ(office.Chime(), QStringLiteral("Gong"));

    const FXUser& user = *office.User();
    EXPECT_EQ(user.Name(), QStringLiteral("ann"));
    EXPECT_EQ(user.DisplayName(), QStringLiteral("Ann Example"));
    EXPECT_EQ(user.DefaultGroup(), QStringLiteral("Sales"));
    EXPECT_EQ(user.EmailForwardingAddress(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(user.EmailAddress(), QStringLiteral("ann@office.example.org"));
    EXPECT_TRUE(user.Administrator() && user.Printing());
    EXPECT_FALSE(user.DDI() || user.EmailForwarding());
    EXPECT_EQ(user.LineUse(), 15);
    EXPECT_TRUE(user.AllowAlias() && user.AllowShowAllUsers());
    EXPECT_FALSE(user.AllowUrgent() || user.AllowBroadcast());
    ASSERT_EQ(user.Groups().size(), 2);
    EXPECT_EQ(user.Groups()[0]->Name(), QStringLiteral("Sales"));
    EXPECT_EQ(user.Groups()[0]->Attributes(), 5);
    EXPECT_TRUE(user.Groups()[0]->DDI());
    EXPECT_EQ(user.Groups()[1]->Attributes(), 0);
    EXPECT_FALSE(user.Groups()[1]->DDI());

    const FXServer& server = *office.Server();
    // The stored URL is also split into its parts: host, the explicit port 8080 in place of the
    // default 8008, and the path with its leading slash.
    EXPECT_EQ(server.URL(), QStringLiteral("http://fax.example.org:8080/RPC2"));
    EXPECT_EQ(server.Address(), QStringLiteral("fax.example.org"));
    EXPECT_EQ(server.Port(), 8080);
    EXPECT_EQ(server.RPCPath(), QStringLiteral("/RPC2"));
    EXPECT_EQ(server.Name(), QStringLiteral("Office server"));
    EXPECT_EQ(server.BillingFieldsTitle(), QStringLiteral("Billing"));
    ASSERT_EQ(server.BillingFields().size(), 3);
    EXPECT_EQ(server.BillingFields()[0]->Name(), QStringLiteral("Client"));
    EXPECT_TRUE(server.BillingFields()[1]->Enforced());
    EXPECT_FALSE(server.BillingFields()[0]->Enforced() || server.BillingFields()[2]->Enforced());
    EXPECT_EQ(server.Version().Str(), QStringLiteral("4.2.1b7"));
    EXPECT_EQ(server.Platform(), 2);
    EXPECT_EQ(server.Compatibility(), 1);
    EXPECT_EQ(server.PlatformVersion(), QStringLiteral("10.6.8"));
    ASSERT_EQ(server.CoverPages().size(), 3);
    EXPECT_EQ(server.CoverPages()[0]->Attributes(), 3);
    EXPECT_EQ(server.CoverPages()[1]->Attributes(), 0);
    EXPECT_EQ(server.CoverPages()[2]->Name(), QStringLiteral("Second list"));
    // Attributes are signed, so a negative number has to come through unchanged.
    EXPECT_EQ(server.CoverPages()[2]->Attributes(), -2);
    ASSERT_EQ(server.FaxLines().size(), 2);
    EXPECT_TRUE(server.FaxLines()[0]->IncomingEnabled());
    EXPECT_FALSE(server.FaxLines()[0]->OutgoingEnabled() || server.FaxLines()[1]->IncomingEnabled());
    EXPECT_EQ(server.CountryCode(), QStringLiteral("1"));
    EXPECT_EQ(server.AreaCode(), QStringLiteral("617"));
    EXPECT_EQ(server.InternationalCode(), QStringLiteral("011"));
    EXPECT_EQ(server.LongDistanceCode(), QStringLiteral("1"));
    EXPECT_TRUE(server.AlwaysDialInternational() && server.AlwaysDialAreaCode());
    EXPECT_FALSE(server.AlwaysDialLongDistance());
    EXPECT_EQ(server.NeverDialLongDistanceAreaCodes(), QStringList{QStringLiteral("508")});
    EXPECT_EQ(server.AlwaysDialLongDistancePrefixes(), QStringList{QStringLiteral("555")});
    // The empty name in the middle is kept, so the entries after it do not move up.
    EXPECT_EQ(server.Users(), (QStringList{QStringLiteral("ann"), QString(), QStringLiteral("bob")}));

    // Any child of the root is an account; one without settings takes no address.
    EXPECT_EQ(accounts[1]->Name(), QStringLiteral("Home"));
    EXPECT_EQ(accounts[1]->PollingInterval(), 1);
    // Port 0 shows that the split never ran. An empty server element does run it and ends at port
    // 8008, as the address test shows.
    EXPECT_EQ(accounts[1]->Server()->Port(), 0); // no server element: no address split
    EXPECT_TRUE(accounts[2]->Name().isEmpty());
}

TEST_F(AccountsFileTest, SavingAndLoadingKeepsEverything) {
    const Accounts first = LoadFrom(Fixture("good.xml"));
    file.Save(first);
    const QByteArray saved = ReadFile(file.File());
    const Accounts second = FXAccountsFile(mFolder).Load();
    ASSERT_EQ(second.size(), first.size());
    // The version read is the version written back.
    EXPECT_TRUE(saved.contains("version=\"1.0\""));
    FXAccountsFile again(mFolder);
    again.Load();
    again.Save(second);
    // A second round of loading and saving has to give the same bytes, so a value that is changed
    // or lost a little on every save would show here.
    EXPECT_EQ(ReadFile(file.File()), saved);
    // These pin spellings that differ within one file: a capital inside an element name, "True"
    // with a capital in an attribute but "true" in an element, and an empty element in its short
    // form.
    EXPECT_TRUE(saved.contains("<alwaysdialInternational>true</alwaysdialInternational>"));
    EXPECT_TRUE(saved.contains("incomingenabled=\"True\""));
    EXPECT_TRUE(saved.contains("<phonecardinfo/>"));
}

TEST_F(AccountsFileTest, ServerAddressesSplitIntoHostPortAndPath) {
    // The scheme is optional and a missing port becomes 8008, even for an empty URL. A port that
    // is present but not a number becomes 0 instead of the default, and a URL without a path
    // leaves the path empty.
    const struct {
        const char* url;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"http://fax.example.org:8008/RPC2", "fax.example.org", 8008, "/RPC2"},
        {"http://fax.example.org/RPC2", "fax.example.org", 8008, "/RPC2"},
        {"http://fax.example.org", "fax.example.org", 8008, ""},
        {"fax.example.org:9000", "fax.example.org", 9000, ""},
        {"http://fax.example.org:x1/RPC2", "fax.example.org", 0, "/RPC2"},
        {"", "", 8008, ""},
    };
    for (const auto& c : cases) {
        FXServer server;
        server.SetURL(QString::fromLatin1(c.url));
        // Works in place: it reads the URL from the server object and sets address, port and path
        // on the same object.
        FXAccountsFile::ParseServerURL(server);
        EXPECT_EQ(server.Address(), QLatin1String(c.host)) << c.url;
        EXPECT_EQ(server.Port(), c.port) << c.url;
        EXPECT_EQ(server.RPCPath(), QLatin1String(c.path)) << c.url;
    }
    const auto bare = LoadLogin(QStringLiteral("<server/>"));
    EXPECT_EQ(bare->Server()->Port(), 8008);
    // Even a server element with no content yields three billing fields, the same count as in the
    // full fixture.
    EXPECT_EQ(bare->Server()->BillingFields().size(), 3);
    EXPECT_EQ(bare->Server()->Version().PrereleaseType, FXVersion::Release);
}

TEST_F(AccountsFileTest, AMalformedFileIsKeptAsideAndNotOverwritten) {
    const QByteArray malformed = Fixture("malformed.xml");
    EXPECT_TRUE(LoadFrom(malformed).isEmpty());
    EXPECT_EQ(services.LogLines().first(), QStringLiteral("XmlException in FXAccountsFile.Load"));
    // The load ran on another object, so the malformed content has to survive although this object
    // never read it. Without the copy, this save would destroy the user's only list.
    file.Save({FXAccount::New()});
    const QStringList kept =
        QDir(mFolder).entryList({QStringLiteral("Norvane Ziz Arurod User Logins.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(ReadFile(QDir(mFolder).filePath(kept[0])), malformed);
    EXPECT_EQ(FXAccountsFile(mFolder).Load().size(), 1);
}

TEST_F(AccountsFileTest, PasswordsNeverReachTheFile) {
    // Establishes that the stored form reads back as "secret", which the two loads below and the
    // final search of the file depend on.
    const QString earlier = FXAccountsFile::Decrypt(QStringLiteral("tfdsfu"));
    EXPECT_EQ(earlier, QStringLiteral("secret"));
    const auto forgotten = LoadLogin(QStringLiteral("<user name=\"ann\" password=\"tfdsfu\"/>"));
    EXPECT_TRUE(forgotten->User()->Password().isEmpty());
    // The remember flag comes after the user element here, so whether the password stays cannot
    // depend on the flag being read first.
    const auto remembered = LoadLogin(
        QStringLiteral("<user name=\"ann\" password=\"tfdsfu\"/><rememberpassword>true</rememberpassword>"));
    EXPECT_EQ(remembered->User()->Password(), QStringLiteral("secret"));
    remembered->Server()->SetAddress(QStringLiteral("never-stored.invalid"));
    file.Save({remembered});
    EXPECT_FALSE(ReadFile(file.File()).contains("secret"));
    // Neither the plain password nor its stored form may appear, even though this account is set
    // to remember it.
    EXPECT_FALSE(ReadFile(file.File()).contains("tfdsfu"));
}

// Texts the server sends are stored as they came, but a character XML cannot hold would make
// the whole file unreadable at the next start and cost every account.
TEST_F(AccountsFileTest, ServerTextsWithCharactersXmlCannotHoldKeepEveryAccount) {
    QStringList unstorable;
    // XML 1.0 allows just tab, line feed and carriage return below 0x20, which leaves 29 forbidden
    // codes. With the two noncharacters and the two lone surrogates added below, that makes 33
    // accounts in one file.
    for (char16_t code = 0; code < 0x20; ++code) {
        if (code != u'\t' && code != u'\n' && code != u'\r')
            unstorable << QString(QChar(code));
    }
    unstorable << QString(QChar(0xFFFE)) << QString(QChar(0xFFFF)) << QString(QChar(0xD800))
               << QString(QChar(0xDC00));
    Accounts accounts;
    for (const QString& bad : std::as_const(unstorable)) {
        auto account = FXAccount::New();
        account->SetName(QStringLiteral("Desk"));
        account->User()->SetName(QStringLiteral("demo"));
        account->User()->SetAlias(QStringLiteral("Demo") + bad + QStringLiteral("User"));
        account->Server()->SetName(QStringLiteral("Front") + bad + QStringLiteral("Office"));
        account->Server()->SetAddress(QStringLiteral("10.0.0.5"));
        accounts << account;
    }
    // A character beyond the first plane is a surrogate pair, which XML holds.
    accounts[0]->User()->SetAlias(QStringLiteral("Demo") + QString::fromUcs4(U"\U0001F4E0") +
                                  QStringLiteral("User"));
    file.Save(accounts);

    const Accounts loaded = FXAccountsFile(mFolder).Load();
    ASSERT_EQ(loaded.size(), accounts.size()) << "the file stayed readable";
    EXPECT_EQ(loaded[0]->User()->Alias(),
              QStringLiteral("Demo") + QString::fromUcs4(U"\U0001F4E0") + QStringLiteral("User"));
    // Starts at 1 because the first account now has a different alias. The forbidden character is
    // dropped without a replacement, so the two halves of the text join up.
    for (qsizetype i = 1; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i]->User()->Alias(), QStringLiteral("DemoUser")) << i;
        EXPECT_EQ(loaded[i]->Server()->Name(), QStringLiteral("FrontOffice")) << i;
    }
}
