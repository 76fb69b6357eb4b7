/*
 * Drives the new-account window against the simulator server and reads the outcome from two
 * places: the accounts in registry.accounts and the calls the simulator recorded. The fixture
 * merges extra users into the simulator first, then opens the window and waits until its work has
 * ended, so a test body starts with a filled list. From there a test chooses a user, may have a
 * password remembered, and presses the create button. The last test uses SetupTest directly,
 * because it needs a window whose first request never gets an answer.
 */
#include "SetupFixture.h"

#include "model/FXServer.h"
#include "support/EventWait.h"
#include "ui/chrome/FXEditField.h"
#include "ui/listkit/FXListBox.h"
#include "ui/setup/FXNewAccountWindow.h"
#include "ui/setup/FXPasswordField.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

class NewAccountWindowTest : public SetupTest {
protected:
    // Runs before SetUp, so the users are in the simulator by the time the window asks for them.
    // The list then holds these three beside demo and reception.
    NewAccountWindowTest() {
        simulator.MergeData(QJsonDocument::fromJson(R"({"users": {"carol": {"password": "c"},
            "alice": {"password": "a"}, "bob": {"password": "b"}}})")
                                .object());
    }

    // The window lists the users when the server answered.
    void SetUp() override {
        window = new FXNewAccountWindow(SimulatorServer(), session);
        window->show();
        ASSERT_TRUE(Settled(window));
    }
    // A window that has closed may have deleted itself already. The QPointer is null by then, and
    // deleting null does nothing.
    void TearDown() override { delete window.data(); }

    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < window->UserList()->RowCount(); ++row)
            rows << window->UserList()->Cell(row, 0);
        return rows;
    }

    // Chooses the user and waits for the privileges that the choice asks of the server.
    void Select(const QString& user) {
        // A name that is not listed gives index -1, which clears the choice instead of failing, so
        // the name must match a row exactly.
        window->UserList()->SetListIndex(int(Rows().indexOf(user)));
        ASSERT_TRUE(Settled(window));
    }

    // Waits for the work that a create with a remembered password starts on the server. A failed
    // wait ends only this helper, not the calling test.
    void Create() {
        window->NewAccountCreate()->click();
        ASSERT_TRUE(Settled(window));
    }

    // The click toggles the box, so this works only while it is unchecked: a second call would
    // uncheck it and disable the field again.
    void Remember(const QString& password) {
        window->NewAccountRememberPassword()->click();
        window->PasswordField()->SetText(password);
    }

    QPointer<FXNewAccountWindow> window;
};

} // namespace

TEST_F(NewAccountWindowTest, ListsTheServersUsersSortedWithNothingChosenYet) {
    EXPECT_EQ(Rows(), (QStringList{"alice", "bob", "carol", "demo", "reception"}));
    EXPECT_EQ(window->UserList()->ListIndex(), -1);
    EXPECT_EQ(window->AccountNameField()->Text(), QStringLiteral("Front Office"));
    for (QWidget* control :
         {static_cast<QWidget*>(window->NewAccountCreate()), static_cast<QWidget*>(window->PasswordLabel()),
          static_cast<QWidget*>(window->PasswordField()),
          static_cast<QWidget*>(window->NewAccountLoginAutomatically())})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(window->NewAccountRememberPassword()->isChecked());
    EXPECT_FALSE(window->ChasingArrows1()->isVisible());
    // Listing the users must not log anyone in.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogin")), 0);
}

TEST_F(NewAccountWindowTest, ChoosingAUserNamesTheAccountAndOffersAutomaticLoginWhereAllowed) {
    window->AccountNameField()->SetText(QStringLiteral("typed"));
    Select(QStringLiteral("reception"));
    // The choice replaces whatever stood in the name field, here "typed".
    EXPECT_EQ(window->AccountNameField()->Text(), QStringLiteral("reception"));
    EXPECT_FALSE(window->NewAccountLoginAutomatically()->isEnabled());
    EXPECT_TRUE(window->NewAccountCreate()->isEnabled());

    Select(QStringLiteral("demo"));
    EXPECT_TRUE(window->NewAccountLoginAutomatically()->isEnabled());
    EXPECT_FALSE(window->NewAccountLoginAutomatically()->isChecked());
    // Checked on purpose, so that the next choice has something to clear.
    window->NewAccountLoginAutomatically()->click();

    // Back to a user without the privilege, then to no user at all.
    Select(QStringLiteral("reception"));
    EXPECT_FALSE(window->NewAccountLoginAutomatically()->isChecked());
    Select(QStringLiteral("demo"));
    window->NewAccountLoginAutomatically()->click();
    // Index -1 takes the choice away. The box was checked just before, so finding it unchecked
    // below shows that it was reset and not merely disabled.
    window->UserList()->SetListIndex(-1);
    EXPECT_FALSE(window->NewAccountLoginAutomatically()->isEnabled());
    EXPECT_FALSE(window->NewAccountLoginAutomatically()->isChecked());
    EXPECT_FALSE(window->NewAccountCreate()->isEnabled());
}

TEST_F(NewAccountWindowTest, UncheckingRememberPasswordDiscardsTheTypedPassword) {
    Remember(QStringLiteral("secret"));
    EXPECT_TRUE(window->PasswordLabel()->isEnabled());
    EXPECT_TRUE(window->PasswordField()->isEnabled());
    window->NewAccountRememberPassword()->click();
    EXPECT_FALSE(window->PasswordField()->isEnabled());
    EXPECT_FALSE(window->PasswordLabel()->isEnabled());
    EXPECT_EQ(window->PasswordField()->Text(), QString());
}

TEST_F(NewAccountWindowTest, CreatingWithoutARememberedPasswordAsksTheServerNothing) {
    Select(QStringLiteral("demo"));
    window->NewAccountLoginAutomatically()->click();
    // Choosing the user sends requests of its own, so the record is emptied here to leave only
    // what the create button causes.
    simulator.ResetCalls();
    window->NewAccountCreate()->click();
    // Nothing to ask the server: the account is made at once.
    ASSERT_EQ(registry.accounts.size(), 1);
    const auto account = registry.accounts[0];
    EXPECT_EQ(account->Name(), QStringLiteral("demo"));
    EXPECT_EQ(account->User()->DisplayName(), QStringLiteral("demo"));
    EXPECT_EQ(account->User()->Password(), QString());
    EXPECT_FALSE(account->RememberPassword());
    EXPECT_TRUE(account->LoginAutomatically());
    EXPECT_TRUE(simulator.Requests().isEmpty());
    // Both creating and cancelling close the window; this flag tells them apart.
    EXPECT_FALSE(window->UserCanceled());
    EXPECT_TRUE(window->Closed());
}

TEST_F(NewAccountWindowTest, AWrongPasswordIsSaidAndCanBeCorrectedBeforeTheAccountIsAdded) {
    Select(QStringLiteral("demo"));
    Remember(QStringLiteral("wrong"));
    Create();
    EXPECT_EQ(CloseMessageBoxes(), QStringList{"NewAccountLoginFailed"});
    EXPECT_TRUE(registry.accounts.isEmpty());
    EXPECT_FALSE(window->Closed());

    // Sets the field directly, since Remember would uncheck the box that is still checked from the
    // first try.
    window->PasswordField()->SetText(QStringLiteral("demo"));
    Create();
    ASSERT_EQ(registry.accounts.size(), 1);
    const auto account = registry.accounts[0];
    EXPECT_TRUE(account->RememberPassword());
    EXPECT_EQ(account->User()->Password(), QStringLiteral("demo"));
    // Filled from the server, then logged out again.
    EXPECT_EQ(account->User()->EmailAddress(), QStringLiteral("demo@example.com"));
    EXPECT_FALSE(account->Server()->CoverPages().isEmpty());
    EXPECT_FALSE(account->Online());
    // The count covers both tries: the refused login adds no logout, and the accepted one adds
    // exactly one.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdLogout")), 1);
    EXPECT_TRUE(Gone(window));
}

TEST_F(NewAccountWindowTest, AnAccountNameMustBeGivenAndNotTaken) {
    auto existing = FXAccount::New();
    existing->SetName(QStringLiteral("Demo"));
    registry.accounts << existing;
    Select(QStringLiteral("demo"));
    // The first name is blank apart from spaces; the second differs from the existing "Demo" only
    // in letter case. Each must raise one alert and leave the window open for another try.
    for (const QString& name : {QStringLiteral("   "), QStringLiteral("DEMO")}) {
        window->AccountNameField()->SetText(name);
        window->NewAccountCreate()->click();
        EXPECT_EQ(CloseMessageBoxes().size(), 1);
        EXPECT_EQ(registry.accounts.size(), 1);
        EXPECT_FALSE(window->Closed());
    }
    // A name that merely begins with a taken one is accepted. No password is remembered, so the
    // account is there right after the click.
    window->AccountNameField()->SetText(QStringLiteral("Demo at the front desk"));
    window->NewAccountCreate()->click();
    EXPECT_EQ(registry.accounts.size(), 2);
}

TEST_F(NewAccountWindowTest, CancelOrCloseMakesNothing) {
    window->CancelButton()->click();
    EXPECT_TRUE(window->UserCanceled());
    EXPECT_TRUE(window->Closed());

    QPointer<FXNewAccountWindow> closed = new FXNewAccountWindow(SimulatorServer(), session);
    closed->show();
    // Closing through the menu counts as cancelling, just as the button does.
    closed->MenuHandlers().Run(QStringLiteral("MenuClose"));
    EXPECT_TRUE(closed->UserCanceled());
    // Closed while its users were still being fetched: it goes once that work has ended.
    EXPECT_TRUE(WaitUntilDeleted(closed));
    EXPECT_TRUE(registry.accounts.isEmpty());
}

TEST_F(SetupTest, AgainstASilentServerTheWindowStaysLiveAndCancelsAtOnce) {
    // The client's own timing: without cancellation the users request would run for 30 s.
    session.SetTiming({});
    // Set before the window is made, so that its very first request already goes unanswered.
    simulator.SetSilent(true);
    QPointer<FXNewAccountWindow> window = new FXNewAccountWindow(SimulatorServer(), session);
    window->show();
    // Waits until the request has reached the simulator; cancelling earlier would not show that a
    // request under way can be ended.
    ASSERT_TRUE(WaitFor([&] { return simulator.CallCount(QStringLiteral("cmdGetSession")) >= 1; }));

    // The request waits on a worker; the window answers input meanwhile.
    EXPECT_TRUE(window->WorkersRunning());
    EXPECT_TRUE(window->ChasingArrows1()->isVisible());
    QTest::keyClicks(window->AccountNameField(), QStringLiteral(" desk"));
    EXPECT_EQ(window->AccountNameField()->Text(), QStringLiteral("Front Office desk"));

    window->CancelButton()->click();
    EXPECT_TRUE(window->UserCanceled());
    // The limit of 15 s is half of the 30 s the request could take, so the window can only be gone
    // in time if cancelling ended the request.
    EXPECT_TRUE(WaitUntilDeleted(window, 15000)) << "the cancelled request ended";
    EXPECT_TRUE(registry.accounts.isEmpty());
}
