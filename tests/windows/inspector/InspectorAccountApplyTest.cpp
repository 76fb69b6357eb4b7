/*
 * Drives the account pane of the inspector through Apply and checks where the edits end up. A
 * typical test lists an account, shows it, types into the fields, presses Apply, and then compares
 * the live account, the copy that Saved() returns, and the simulator's record or call count. Edits
 * come after Show, while faults and answers to questions are set before the Apply they are meant
 * for. The parameterised tests run one body over a table, one for refused input and one for
 * remembered passwords that move to another keyring entry. Checks that read the keyring run only
 * where NV_SECRET_SERVICE is set.
 */
#include "InspectorFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

#include <functional>

namespace {

// A file that cannot be opened reads as empty, so a check that some text is absent proves
// something only after a check that the content is not empty.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names of this process only: the tests running side by side share the keyring.
QString Host(const char* name) {
    // The process ID makes the name unique: in process 4711, Host("old") gives "old.4711.test".
    // The same name gives the same host throughout one run, so set-up, checks and clean-up meet
    // the same entries.
    return QStringLiteral("%1.%2.test").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
}

// The optional keeps a missing entry apart from one with an empty password, which the test of a
// moved credential relies on. The lookup runs on a worker thread and its result is handed back to
// the test.
std::optional<QString> Keyring(const QString& host, const QString& user) {
    return OnWorker([&] { return platform::CredentialStore::Find(host, user, nullptr); });
}

} // namespace

TEST_F(AccountPaneTest, OfflineApplyStoresThePaneAndSavesWithoutAskingTheServer) {
    auto account = ListedAccount();
    // What the user cannot see is not blanked on Apply.
    account->User()->SetAlias("Kept alias");
    account->User()->SetEmailAddress("kept@example.com");
    account->User()->SetEmailForwardingAddress("forward@example.com");
    account->User()->SetPhoneCardInfo("4711");
    account->User()->SetLineUse(2);
    Show(account);
    // Counting starts after the pane is shown, so the zero expected below covers the edits and
    // Apply alone.
    simulator.ResetCalls();

    // The suffix makes this a changed user name and keeps its keyring entry apart from the one of
    // User(), which other tests use.
    const QString user = User() + QStringLiteral("-desk");
    Control("AccountNameField")->SetText("Front Desk");
    Control("AccountUserNameField")->SetText(user);
    Control("AccountPasswordField")->SetText("typed");
    // The first choice is the one that opens the incoming faxes on login, as OpenIncomingOnLogin()
    // confirms below.
    Popup("AccountLoginFolder")->SetListIndex(0);
    // Zero is below the shortest interval: Apply raises it to 1, and the field, the account and
    // the saved copy must all show the 1.
    Control("AccountPollingIntervalField")->SetText("0");
    Box("InspectorAccountChime")->click();
    // Position 10 in the list is the chime "Its4U", so a change to the order or number of chimes
    // breaks the check below.
    Popup("AccountChime")->SetListIndex(10);
    Apply();

    EXPECT_EQ(simulator.CallCount("cmdSetMySettings"), 0);
    EXPECT_EQ(accounts.changed, QList{account});
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(inspector->windowTitle(), "InspectorAccountTitle Front Desk");
    EXPECT_EQ(Control("AccountPollingIntervalField")->Text(), "1");
    EXPECT_TRUE(prompts.questions.isEmpty());
    const auto saved = accounts.Saved();
    ASSERT_EQ(saved.size(), 1);
    // The same checks run on the account in memory and on its saved copy, so a value that is
    // stored in just one of them fails.
    for (const auto& held : {account, saved.first()}) {
        EXPECT_EQ(held->Name(), "Front Desk");
        EXPECT_EQ(held->User()->Name(), user);
        EXPECT_TRUE(held->OpenIncomingOnLogin());
        EXPECT_EQ(held->PollingInterval(), 1);
        EXPECT_TRUE(held->NotifyAudible());
        EXPECT_EQ(held->Chime(), "Its4U");
        EXPECT_EQ(held->User()->Alias(), "Kept alias");
        EXPECT_EQ(held->User()->EmailAddress(), "kept@example.com");
        EXPECT_EQ(held->User()->EmailForwardingAddress(), "forward@example.com");
        EXPECT_EQ(held->User()->PhoneCardInfo(), "4711");
        EXPECT_EQ(held->User()->LineUse(), 2);
    }
    // The password is checked on the live account alone and stays out of the loop over the saved
    // copy.
    EXPECT_EQ(account->User()->Password(), "typed");
    // With a keyring present, the entry under the new user name is removed so that it does not
    // outlast the test.
    if (qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        OnWorker([&] { platform::CredentialStore::Remove(simulator.Host(), user, nullptr); });
}

// Offline, an address the client cannot reach is mended in the pane, and the next login
// reaches the server.
TEST_F(AccountPaneTest, OfflineAnUnreachableAddressIsMendedAndTheNextLoginReachesTheServer) {
    auto account = ListedAccount();
    account->Server()->SetAddress(QStringLiteral("127.0.0.19"));
    account->Server()->SetPort(1);
    // The URL is rebuilt once both address and port are set, so that it holds the two of them.
    account->Server()->MakeURL();
    Show(account);
    for (const char* name : {"AccountAddressField", "AccountPortField"})
        ASSERT_TRUE(Control(name)->isEnabled()) << name;
    Control("AccountAddressField")->SetText(simulator.Host());
    Control("AccountPortField")->SetText(QString::number(simulator.Port()));
    Apply();

    const auto saved = accounts.Saved();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first()->Server()->Address(), simulator.Host());
    EXPECT_EQ(saved.first()->Server()->Port(), simulator.Port());
    // The session is requested before the login. Both steps use the account as the pane left it,
    // so going online proves that the mended address and port are in use.
    OnWorker([&] { FXAccountRequests(account).RequestSession(); });
    OnWorker([&] { FXAccountRequests(account).Login(); });
    EXPECT_TRUE(account->Online());
}

// Typed with its scheme, a secure server stays secure after the file is read again.
TEST_F(AccountPaneTest, AnHttpsAddressIsStoredAsTyped) {
    auto account = ListedOnlineAccount(false);
    Show(account);
    Control("AccountAddressField")->SetText("https://fax.example.org");
    Control("AccountPortField")->SetText("8443");
    Apply();
    EXPECT_EQ(account->Server()->Address(), "https://fax.example.org");
    // The URL is put together from the address with its scheme, the port and the path /RPC2.
    EXPECT_EQ(account->Server()->URL(), "https://fax.example.org:8443/RPC2");
    const auto saved = accounts.Saved();
    EXPECT_EQ(saved.first()->Server()->Address(), "https://fax.example.org");
    // The saved copy must come out secure as well, which it does only if the scheme survives
    // storing.
    EXPECT_TRUE(saved.first()->Server()->Secure());
    EXPECT_EQ(saved.first()->Server()->Port(), 8443);
    if (qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        OnWorker([] {
            // The keyring entry goes by the address as typed, scheme included, so the removal has
            // to name it the same way.
            platform::CredentialStore::Remove(QStringLiteral("https://fax.example.org"), User(), nullptr);
        });
}

// With the administrator's privilege, Apply has two destinations: the settings go to the server,
// whose own record is read back, and the same values go into the saved account.
TEST_F(AccountPaneTest, AnAdministratorsSettingsReachTheServerAndTheFile) {
    auto account = ListedOnlineAccount(true);
    Show(account);
    AliasField()->setEditText("Front Desk");
    Box("InspectorAccountEnableForwarding")->click();
    Control("AccountForwardingEmailField")->SetText("fwd@example.com");
    Control("AccountEmailAddressField")->SetText("desk@example.com");
    Control<QLineEdit>("AccountPhoneCardField")->setText("0815");
    // The first line in the list is stored as line use 0, the value expected in the server's
    // record.
    Popup("AccountFaxLine")->SetListIndex(0);
    Apply();

    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    const auto server = ServerRecord();
    EXPECT_EQ(server->Alias(), "Front Desk");
    EXPECT_TRUE(server->EmailForwarding());
    EXPECT_EQ(server->EmailForwardingAddress(), "fwd@example.com");
    EXPECT_EQ(server->EmailAddress(), "desk@example.com");
    EXPECT_EQ(server->PhoneCardInfo(), "0815");
    EXPECT_EQ(server->LineUse(), 0);
    // Sent as the record holds it.
    EXPECT_EQ(server->DefaultGroup(), "Sales");
    const auto saved = accounts.Saved();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first()->User()->Alias(), "Front Desk");
    EXPECT_EQ(saved.first()->User()->EmailAddress(), "desk@example.com");
}

// Without the administrator's privilege the server is not asked, and it keeps its settings.
TEST_F(AccountPaneTest, AUserWhoIsNoAdministratorSendsNothing) {
    auto account = ListedOnlineAccount(false);
    Show(account);
    // Calls made while the account came online and was shown do not count; from here on the
    // settings command must not be sent at all.
    simulator.ResetCalls();
    Control("AccountNameField")->SetText("Renamed");
    Apply();
    EXPECT_EQ(simulator.CallCount("cmdSetMySettings"), 0);
    EXPECT_EQ(accounts.Saved().first()->User()->Alias(), "Demo User");
    EXPECT_EQ(ServerRecord()->Alias(), "Demo User");
}

// The file never holds what the server refused, and the user's other edits are not lost.
TEST_F(AccountPaneTest, ARefusedSettingsCommandKeepsTheServersValuesAndSavesTheRest) {
    // The refusal set up below is reported as an error, so the test announces it beforehand.
    services.ExpectErrors();
    auto account = ListedOnlineAccount(true);
    Show(account);
    AliasField()->setEditText("Refused");
    Control("AccountNameField")->SetText("Renamed");
    simulator.SetFault("cmdSetMySettings", {{"result", -17000}});
    Apply();

    ASSERT_EQ(services.ReportedErrors().size(), 1);
    // The refused alias stays in its field and Apply stays enabled, so the user can try again,
    // while the account goes back to or keeps the server's "Demo User". The new name does not
    // depend on the server and is saved regardless.
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(AliasField()->currentText(), "Refused");
    EXPECT_EQ(account->User()->Alias(), "Demo User");
    EXPECT_EQ(accounts.changed, QList{account});
    const auto saved = accounts.Saved();
    EXPECT_EQ(saved.first()->Name(), "Renamed");
    EXPECT_EQ(saved.first()->User()->Alias(), "Demo User");

    // Again once the server takes it.
    simulator.ClearFaults();
    // Nothing is typed again: the alias still in the field is what this second Apply sends.
    Apply();
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(ServerRecord()->Alias(), "Refused");
    EXPECT_EQ(accounts.Saved().first()->User()->Alias(), "Refused");
}

TEST_F(AccountPaneTest, AnIntervalPastTheServersLimitIsShortenedWithAMessage) {
    auto account = ListedOnlineAccount(false);
    // The name is set because the message about the interval quotes it.
    account->SetName("Desk");
    Show(account);
    Control("AccountPollingIntervalField")->SetText("60");
    // Dismissed without its OK, the message applies nothing.
    Apply();
    // No answer is queued, so the question counts as dismissed: 60 is neither stored nor shortened
    // to 29, and the edit stays pending.
    EXPECT_EQ(Questions(), QStringList{"Desk polls every 29"});
    EXPECT_NE(account->PollingInterval(), 29);
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    EXPECT_TRUE(accounts.changed.isEmpty());

    // The first question is cleared so that the list below holds the second one alone.
    prompts.questions.clear();
    // The answer has to be queued before Apply, which asks the question. With it, 60 becomes 29 in
    // the field, the account and the saved copy.
    prompts.answers.push_back(FXQuestion::Answer::Action);
    Control("AccountPollingIntervalField")->SetText("60");
    Apply();
    EXPECT_EQ(Questions(), QStringList{"Desk polls every 29"});
    EXPECT_EQ(Control("AccountPollingIntervalField")->Text(), "29");
    EXPECT_EQ(account->PollingInterval(), 29);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(accounts.Saved().first()->PollingInterval(), 29);
}

namespace {

// One value that Apply must turn down, typed into one field, with the caution it has to bring up.
struct Refused {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* field;
    const char* text;
    // The whole question as the test texts render it, including the name it quotes where there is
    // one.
    const char* caution;
};

// GoogleTest finds this by its name and signature and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

// The cases sit at the edges: a name of one blank counts as empty, "OTHER" collides with the
// account "Other" despite its case, a scheme alone names no host, and 0 and 65536 lie just outside
// the ports 1 to 65535.
const Refused kRefused[] = {
    {"EmptyName", "AccountNameField", " ", "NewAccountNameEmpty"},
    {"TakenName", "AccountNameField", "OTHER", "NewAccountNameTaken OTHER"},
    {"EmptyAddress", "AccountAddressField", "", "InspectorAccountServerInvalid"},
    {"SchemeOnly", "AccountAddressField", "https://", "InspectorAccountServerInvalid"},
    {"PortZero", "AccountPortField", "0", "InspectorAccountServerInvalid"},
    {"PortTooHigh", "AccountPortField", "65536", "InspectorAccountServerInvalid"},
    {"EmptyUserName", "AccountUserNameField", "", "InspectorAccountServerInvalid"},
};

class RefusedApply : public AccountPaneTest, public ::testing::WithParamInterface<Refused> {};

} // namespace

TEST_P(RefusedApply, ACautionExplainsAndTheEditsWaitForAnotherTry) {
    const Refused& refused = GetParam();
    // The second account gives the taken name something to collide with; in the other cases it is
    // merely present.
    auto other = ListedAccount();
    other->SetName("Other");
    auto account = ListedOnlineAccount(true);
    const QString name = account->Name();
    Show(account);
    // A valid edit goes along with the bad one. If the checks ran after sending or storing, it
    // would show up in the call count or among the recent aliases below.
    AliasField()->setEditText("Not sent");
    Control(refused.field)->SetText(QLatin1String(refused.text));
    inspector->InspectorApply()->click();

    EXPECT_EQ(Questions(), QStringList{QLatin1String(refused.caution)});
    EXPECT_EQ(prompts.questions.first().icon, FXQuestion::Icon::Caution);
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    // The pane must not stay held once the caution is dismissed, or later steps would go on
    // waiting.
    EXPECT_FALSE(inspector->Steps().Held());
    EXPECT_EQ(account->Name(), name);
    EXPECT_EQ(account->Server()->Port(), simulator.Port());
    EXPECT_EQ(account->User()->Name(), User());
    EXPECT_TRUE(accounts.changed.isEmpty());
    EXPECT_EQ(simulator.CallCount("cmdSetMySettings"), 0);
    EXPECT_EQ(preferences.StringSetting("RecentAliases"), "");
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedApply, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window hands the shown account again as the focus comes back from a caution.
TEST_F(AccountPaneTest, TheShownAccountHandedWhileHeldKeepsTheEdits) {
    auto account = ListedAccount();
    Show(account);
    Control("AccountUserNameField")->SetText("ann");
    inspector->Steps().Hold();
    // Both targets arrive while the pane is held. The last one is the account already shown, so
    // after the release the pane must neither switch to the other account nor reload and lose
    // "ann".
    inspector->SetTarget(nullptr, ListedAccount());
    inspector->SetTarget(nullptr, account);
    inspector->Steps().Release();
    EXPECT_EQ(inspector->Target(), account);
    EXPECT_EQ(Control("AccountUserNameField")->Text(), "ann");
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
}

// The account's own name in another letter case is no other account's.
TEST_F(AccountPaneTest, TheAccountsOwnNameIsNotTaken) {
    auto account = ListedAccount();
    account->SetName("Desk");
    Show(account);
    Control("AccountNameField")->SetText("Desk");
    // A real change beside the name shows that Apply went through: without a question, the port
    // must end up as 8080.
    Control("AccountPortField")->SetText("8080");
    Apply();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(account->Server()->Port(), 8080);
}

namespace {

// A starting situation for an account whose remembered password has to follow it to a new address
// and user name.
struct Move {
    const char* name;
    // Another account remembers its password under the former entry.
    bool shared;
    // The password has not been read back from the keyring since the start.
    bool notRecalled;
};

void PrintTo(const Move& move, std::ostream* out) {
    *out << move.name;
}

// The two conditions are tried one at a time, next to a plain move with neither of them.
const Move kMoves[] = {
    {"Alone", false, false},
    {"SharedWithAnother", true, false},
    {"NotYetRecalled", false, true},
};

class CredentialMove : public AccountPaneTest, public ::testing::WithParamInterface<Move> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so it never works on a keyring other
        // than the private one.
        if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
            GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
    }
    // Runs after a failed assertion too. It removes all four pairings of host and user, so a move
    // that changed only one half leaves nothing behind either.
    void TearDown() override {
        OnWorker([] {
            for (const char* host : {"old", "new"})
                for (const char* user : {"ann", "bob"})
                    platform::CredentialStore::Remove(Host(host), QLatin1String(user), nullptr);
        });
    }
};

} // namespace

// The account moves from old/ann to new/bob. Its password must be found under the new entry, and
// the old entry must go unless another account still uses it.
TEST_P(CredentialMove, ANewAddressOrUserNameTakesTheRememberedPasswordAlong) {
    const Move& move = GetParam();
    auto account = ListedAccount();
    account->Server()->SetAddress(Host("old"));
    account->User()->SetName("ann");
    account->User()->SetPassword("open sesame");
    if (move.shared) {
        auto other = ListedAccount();
        other->SetName("Other");
        other->Server()->SetAddress(Host("old"));
        other->User()->SetName("ann");
        other->User()->SetPassword("open sesame");
    }
    account->SetName("Desk");
    // As the client starts: the keyring holds the passwords of the file.
    accounts.AccountChanged(account);
    ASSERT_EQ(accounts.Saved().size(), move.shared ? 2 : 1);
    // Checked first, because the expectations about the old entry at the end mean nothing if it
    // was never stored.
    ASSERT_EQ(Keyring(Host("old"), "ann"), QStringLiteral("open sesame"));
    // Emptied after the keyring has the password, so that the keyring is the only place left to
    // take it from.
    if (move.notRecalled)
        account->User()->SetPassword({});
    Show(account);

    Control("AccountAddressField")->SetText(Host("new"));
    Control("AccountUserNameField")->SetText("bob");
    // In the case not yet recalled the password field is left alone: the "open sesame" expected
    // under new/bob can then come only from the old entry. In the others the newly typed password
    // must win.
    if (!move.notRecalled)
        Control("AccountPasswordField")->SetText("new sesame");
    Apply();
    accounts.Saved();

    EXPECT_EQ(Keyring(Host("new"), "bob"), move.notRecalled ? "open sesame" : "new sesame");
    // Present afterwards only in the shared case, where removing it would cost the other account
    // its password.
    EXPECT_EQ(Keyring(Host("old"), "ann").has_value(), move.shared);
    // Once the move is done, the account no longer remembers a former address.
    EXPECT_EQ(account->FormerCredentialAddress(), "");
}

INSTANTIATE_TEST_SUITE_P(Keyring, CredentialMove, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountPaneTest, ThePasswordGoesNeitherIntoTheFileNorIntoTheLog) {
    if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
        GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
    services.ExpectErrors();
    // An unmistakable text, so that finding it in the file, the log or a message can only mean the
    // password leaked there.
    const QString secret = QStringLiteral("Pa55-w0rd-never-shown");
    auto account = ListedOnlineAccount(true);
    Show(account);
    Control("AccountPasswordField")->SetText(secret);
    // A refusal too leaves the password out of what is reported.
    simulator.SetFault("cmdSetMySettings", {{"result", -17000}});
    Apply();
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_FALSE(services.ReportedErrors().first().message.contains(secret));
    accounts.Saved();
    // An unreadable file would read as empty and let the next check pass without proving anything.
    EXPECT_FALSE(Content(accounts.file.File()).isEmpty());
    EXPECT_FALSE(Content(accounts.file.File()).contains(secret.toUtf8()));
    EXPECT_FALSE(services.LogLines().join('\n').contains(secret));
    // The keyring is the one place where the password belongs, and it arrives there even though
    // the server refused the settings.
    EXPECT_EQ(Keyring(simulator.Host(), User()), secret);
}

// The account list that checks the name and keeps the applied account is the one of the session
// the inspector was made with, whichever session is installed.
TEST_F(AccountPaneTest, TheAccountsAreThoseOfTheSessionTheInspectorWasMadeWith) {
    // The fixture's inspector belongs to the installed session, so it makes way for one made with
    // the handed session.
    FXWindow::Delete(inspector);
    FXSessionContext handed;
    handed.SetAccounts(&accounts);
    // The installed session loses its account list, so a lookup there could neither find the taken
    // name nor record the change.
    session.SetAccounts(nullptr);
    inspector = FXInspectorWindow::Instance(handed);
    ListedAccount()->SetName("Other");
    auto account = ListedAccount();
    Show(account);

    // Differs from "Other" only in case, and is refused because the name check looks through the
    // handed session's list.
    Control("AccountNameField")->SetText("OTHER");
    inspector->InspectorApply()->click();
    EXPECT_EQ(Questions(), QStringList{"NewAccountNameTaken OTHER"});
    Control("AccountNameField")->SetText("Desk");
    Apply();
    EXPECT_EQ(accounts.changed, QList{account});
    // The inspector goes before the local session it was made with, and the member is cleared so
    // that it does not point to a deleted window.
    FXWindow::Delete(inspector);
    inspector = nullptr;
}
