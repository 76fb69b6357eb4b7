/*
 * Drives the inspector's account pane against a simulated server and compares what the pane shows
 * and unlocks with what the account holds. Three tables of cases feed parameterised tests, and
 * single tests cover failures, overtaken fetches and unsaved edits. Accounts, privileges and
 * faults are set up before the pane is shown, because showing an online account sends a settings
 * request whose reply can replace held values. Edits then go through the controls, and the
 * expectations tell apart what the pane displays, what the account object keeps and what the
 * preferences store.
 */
#include "InspectorFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXFaxLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

namespace {

// One account state and the pane expected for it. The lambdas hold what is special to a row, while
// the test body checks what the rows have in common.
struct Shown {
    const char* name;
    // Online as the demo user, an administrator or not; else the offline demo account.
    enum { Offline, Online, OnlineNotAdministrator } login;
    // Runs after the login and before the pane is shown, so an online row can set values that the
    // settings request then overwrites or leaves. May be empty.
    std::function<void(FXAccount&)> prepare;
    // The controls enabled, of those whose state depends on the account.
    QStringList enabled;
    // Runs last, with the fixture itself as argument. May be empty when the enabled controls say
    // enough.
    std::function<void(AccountPaneTest&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages in
// place of the raw bytes. It has to stay in the namespace of its type.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.name;
}

// A name in a row's enabled list is compared only if it also stands here, and a name here that a
// row leaves out is expected to be disabled. A new dependent control therefore goes into this list
// first.
const QStringList kDependent = {
    "AccountAliasField",
    "AccountPasswordField",
    "AccountFaxLine",
    "AccountPhoneCardField",
    "InspectorAccountEnableForwarding",
    "AccountForwardingEmailField",
    "AccountEmailAddressField",
    "InspectorAccountLoginAutomatically",
    "InspectorAccountShowFaxesForAllUsers",
    "AccountChime",
};

// Shared by four rows of the table below, not by the whole table: with the password not
// remembered, or without the two privileges, the rows spell out a shorter list.
const QStringList kAlwaysOn = {"AccountPasswordField", "InspectorAccountLoginAutomatically",
                               "InspectorAccountShowFaxesForAllUsers"};

const Shown kShown[] = {
    // Nothing asked of the server; what lives there is locked.
    {"Offline", Shown::Offline,
     [](FXAccount& account) {
         // Granting the alias privilege offline does not unlock the alias field, while the
         // privileges for automatic login and for showing all users do unlock their boxes.
         account.User()->SetAdministrator(true);
         account.User()->SetAllowAlias(true);
         account.User()->SetAllowAutomaticLogin(true);
         account.User()->SetAllowShowAllUsers(true);
         account.User()->SetAlias("Held");
     },
     kAlwaysOn,
     [](AccountPaneTest& test) {
         EXPECT_EQ(test.AliasField()->currentText(), "Held");
         EXPECT_EQ(test.Control("AccountPasswordField")->Text(), "demo");
     }},
    // The server's alias replaces the held one; line and e-mail follow their privileges.
    {"OnlineAdministrator", Shown::Online,
     [](FXAccount& account) {
         // Has to be gone after the fetch, which brings "Demo User". The server name set next is
         // expected to survive the same fetch.
         account.User()->SetAlias("Held");
         account.Server()->SetName("Front Office");
     },
     QStringList{"AccountAliasField", "AccountFaxLine", "AccountPhoneCardField",
                 "InspectorAccountEnableForwarding", "AccountEmailAddressField"} +
         kAlwaysOn,
     [](AccountPaneTest& test) {
         EXPECT_EQ(test.AliasField()->currentText(), "Demo User");
         EXPECT_EQ(test.Control("AccountEmailAddressField")->Text(), "demo@example.com");
         // Forwarding is off: its address waits for the box.
         EXPECT_FALSE(test.Box("InspectorAccountEnableForwarding")->isChecked());
         // Column 1 holds the state of a privilege. Rows 0, 4 and 10 sample its three forms:
         // activated, deactivated and blank.
         auto* privileges = test.Control<QTreeWidget>("AccountPrivilegesList");
         EXPECT_EQ(privileges->topLevelItem(0)->text(1), "InspectorAccountPrivilegeActivated");
         EXPECT_EQ(privileges->topLevelItem(4)->text(1), "InspectorAccountPrivilegeDeactivated");
         EXPECT_EQ(privileges->topLevelItem(10)->text(1), "");
         EXPECT_EQ(test.Control<QLabel>("AccountServerField")->text(), "Front Office");
     }},
    {"OnlineWithoutAdmin", Shown::OnlineNotAdministrator, {}, kAlwaysOn, {}},
    {"RememberOff",
     Shown::Offline,
     [](FXAccount& account) {
         // The account still has its password, but the field comes up empty and locked. The two
         // boxes stay enabled, since they hang on the privileges and not on the password.
         account.SetRememberPassword(false);
         account.User()->SetAllowAutomaticLogin(true);
         account.User()->SetAllowShowAllUsers(true);
     },
     {"InspectorAccountLoginAutomatically", "InspectorAccountShowFaxesForAllUsers"},
     [](AccountPaneTest& test) {
         EXPECT_EQ(test.Control("AccountPasswordField")->Text(), "");
     }},
    // Shown empty, as what the user may not see.
    {"NoAliasNoForwarding", Shown::Online,
     [](FXAccount& account) {
         // Both refusals are set after the login and must outlast the settings fetch; otherwise
         // the alias field would show "Demo User" as in the administrator's row.
         account.User()->SetAllowAlias(false);
         account.User()->SetAllowEmailForwarding(false);
     },
     QStringList{"AccountFaxLine", "AccountPhoneCardField"} + kAlwaysOn,
     [](AccountPaneTest& test) {
         EXPECT_EQ(test.AliasField()->currentText(), "");
         EXPECT_EQ(test.Control("AccountEmailAddressField")->Text(), "");
         EXPECT_EQ(test.Control("AccountForwardingEmailField")->Text(), "");
     }},
    // Line 2 cannot send: no row, but line 3 keeps its number.
    {"LineThatCannotSend",
     Shown::Offline,
     [](FXAccount& account) {
         for (const auto& [name, sends] : {std::pair{"One", true}, {"Two", false}, {"Three", true}}) {
             auto line = std::make_shared<FXFaxLine>();
             line->SetName(name);
             line->SetOutgoingEnabled(sends);
             account.Server()->FaxLines() << line;
         }
         // The line in use is stored as a line number, not as a menu row: 3 has to select row 2
         // below.
         account.User()->SetLineUse(3);
     },
     {"AccountPasswordField"},
     [](AccountPaneTest& test) {
         FXPopupMenu* lines = test.Popup("AccountFaxLine");
         // The next available line takes row 0, then come "One" and "Three". The tag of a row
         // carries the line number, so row 2 is tagged 3 and a choice made there still means the
         // third line.
         ASSERT_EQ(lines->RowCount(), 3);
         EXPECT_EQ(lines->RowTag(1).toInt(), 1);
         EXPECT_EQ(lines->RowTag(2).toInt(), 3);
         EXPECT_EQ(lines->ListIndex(), 2);
         EXPECT_EQ(lines->RowText(0), "InspectorAccountFaxLineNextAvailable");
     }},
    {"Its4U",
     Shown::Offline,
     [](FXAccount& account) {
         // The chime menu is enabled here because audible notification is on; the rows that leave
         // it alone expect the menu locked.
         account.SetNotifyAudible(true);
         account.SetChime("its4u");
     },
     {"AccountPasswordField", "AccountChime"},
     [](AccountPaneTest& test) {
         EXPECT_EQ(test.Popup("AccountChime")->ListIndex(), 10);
     }},
    // The server offers fewer cover pages than it did.
    {"CoverPagePastTheList",
     Shown::Offline,
     [](FXAccount& account) { account.SetDefaultCoverPage(5); },
     {"AccountPasswordField"},
     [](AccountPaneTest& test) {
         // The menu has a single row while the account asks for page 5, so the selection falls
         // back to row 0 instead of pointing past the end.
         EXPECT_EQ(test.Popup("AccountDefaultCoverPage")->RowCount(), 1);
         EXPECT_EQ(test.Popup("AccountDefaultCoverPage")->ListIndex(), 0);
     }},
};

// Adds the parameter to the ordinary fixture, which stays usable for the plain TEST_F cases.
class AccountShown : public AccountPaneTest, public ::testing::WithParamInterface<Shown> {};

} // namespace

TEST_P(AccountShown, FillsThePaneFromTheAccountAndLocksWhatTheUserMayNotChange) {
    const Shown& shown = GetParam();
    auto account =
        shown.login == Shown::Offline ? ListedAccount() : ListedOnlineAccount(shown.login == Shown::Online);
    if (shown.prepare)
        shown.prepare(*account);
    // Calls made by the login and the preparation are dropped here, so the count below belongs to
    // showing the pane alone.
    simulator.ResetCalls();
    Show(account);

    // An online account is asked for its settings once per showing, an offline one not at all.
    EXPECT_EQ(simulator.CallCount("cmdGetMySettings"), shown.login == Shown::Offline ? 0 : 1);
    EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kAccountPanel);
    // Comparing with contains() checks both directions: a control wrongly enabled fails just as
    // one wrongly locked.
    for (const QString& name : kDependent)
        EXPECT_EQ(inspector->Control<QWidget>(name)->isEnabled(), shown.enabled.contains(name))
            << name.toStdString();
    EXPECT_EQ(Control("AccountNameField")->Text(), account->Name());
    EXPECT_EQ(Control("AccountPortField")->Text(), QString::number(simulator.Port()));
    // The client's own connection settings, editable also where the server cannot be reached.
    for (const char* name : {"AccountNameField", "AccountAddressField", "AccountPortField"})
        EXPECT_TRUE(Control(name)->isEnabled()) << name;
    // Filling the controls changes their texts and boxes, and none of that may count as an edit.
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    if (shown.check)
        shown.check(*this);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Accounts, AccountShown, ::testing::ValuesIn(kShown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountPaneTest, AFailedSettingsRequestIsShownAndLeavesTheHeldValues) {
    services.ExpectErrors();
    auto account = ListedOnlineAccount(true);
    account->User()->SetAlias("Held");
    // Set after the login, so that it is the request made by showing the pane that fails.
    simulator.SetFault("cmdGetMySettings", {{"result", -17000}});
    Show(account);
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_EQ(AliasField()->currentText(), "Held");
    // isEnabledTo() leaves out the state of the inspector itself and looks at the widgets between
    // it and the field, which is where a pane locked for a fetch shows.
    EXPECT_TRUE(Control("AccountNameField")->isEnabledTo(inspector));
    EXPECT_EQ(account->User()->Alias(), "Held");
}

TEST_F(AccountPaneTest, AFetchOvertakenByAnotherTargetLeavesThePaneEditable) {
    // Holds the reply back, so that the request is still under way when the target changes.
    simulator.SetFault("cmdGetMySettings", {{"delay", 20}});
    inspector->SetTarget(nullptr, ListedOnlineAccount(true));
    EXPECT_FALSE(Control("AccountNameField")->isEnabledTo(inspector));
    // Taking the target away during the fetch must not leave the lock behind for the next account,
    // which is offline and has no fetch of its own to lift it.
    inspector->SetTarget(nullptr, nullptr);
    Show(ListedAccount());
    EXPECT_TRUE(Control("AccountNameField")->isEnabledTo(inspector));
}

// The captions over the notification controls follow each account shown, not the last click.
TEST_F(AccountPaneTest, NotificationCaptionsFollowTheAccountShown) {
    auto first = ListedAccount();
    auto second = ListedAccount();
    second->SetName("Second");
    Show(first);
    // Notification starts ticked, so this click turns it off. It is never applied, and the second
    // account must still come up with its own value.
    Box("InspectorAccountActivityNotificationLabel")->click();
    for (const char* name : {"InspectorAccountNotificationOfLabel", "InspectorAccountNotificationMethodLabel",
                             "AccountOutgoingActivity", "AccountChime"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    Show(second);
    for (const char* name :
         {"InspectorAccountNotificationOfLabel", "InspectorAccountNotificationMethodLabel"})
        EXPECT_TRUE(Control<QWidget>(name)->isEnabled()) << name;
    // Ticking enables the chime menu with the chime box unticked.
    Box("InspectorAccountActivityNotificationLabel")->click();
    Box("InspectorAccountActivityNotificationLabel")->click();
    EXPECT_FALSE(Box("InspectorAccountChime")->isChecked());
    EXPECT_TRUE(Popup("AccountChime")->isEnabled());
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
}

TEST_F(AccountPaneTest, UntickingRememberPasswordForgetsTheTypedPassword) {
    auto account = ListedAccount();
    Show(account);
    Box("InspectorAccountRememberPassword")->click();
    EXPECT_FALSE(Control("AccountPasswordField")->isEnabled());
    EXPECT_FALSE(Control<QLabel>("PasswordLabel")->isEnabled());
    // Ticking again unlocks the field but does not bring the password back. The account keeps
    // "demo", as nothing was applied.
    Box("InspectorAccountRememberPassword")->click();
    EXPECT_TRUE(Control("AccountPasswordField")->isEnabled());
    EXPECT_EQ(Control("AccountPasswordField")->Text(), "");
    EXPECT_EQ(account->User()->Password(), "demo");
}

namespace {

struct Polling {
    const char* name;
    bool online;
    // The server's idle limit in minutes; 0 for none.
    int limit;
    // The field's text before the click, the arrow to press and the text expected afterwards.
    const char* field;
    const char* arrow;
    const char* expected;
};

void PrintTo(const Polling& polling, std::ostream* out) {
    *out << polling.name;
}

// Online with a limit, the highest interval is one minute less than the limit: with 10, Up leaves
// 9 at 9 and pulls 30 down to 9. With a limit of 1 that would give 0, so 1 is the floor. Offline
// the limit is ignored and 30 becomes 31. Down stops at 1 and leaves an empty field empty.
const Polling kPolling[] = {
    {"DownAtOne", false, 0, "1", "Down", "1"},
    {"DownFromEmpty", false, 0, "", "Down", ""},
    {"UpFromEmpty", false, 0, "", "Up", "1"},
    {"UpBelowTheLimit", true, 10, "9", "Up", "9"},
    {"UpAboveTheLimit", true, 10, "30", "Up", "9"},
    {"UpOffline", false, 10, "30", "Up", "31"},
    {"UpWithoutLimit", true, 0, "30", "Up", "31"},
    // A limit of a minute still leaves an interval the account can poll at.
    {"UpWithAOneMinuteLimit", true, 1, "5", "Up", "1"},
};

class PollingArrows : public AccountPaneTest, public ::testing::WithParamInterface<Polling> {};

} // namespace

TEST_P(PollingArrows, StepWithinTheServersIdleLimit) {
    const Polling& polling = GetParam();
    auto account = polling.online ? ListedOnlineAccount(false) : ListedAccount();
    // A limit of 0 in the table means switched off, so the flag follows from the number.
    account->Server()->SetInactivityLimitEnabled(polling.limit > 0);
    account->Server()->SetInactivityLimitMinutes(polling.limit);
    Show(account);
    // Typed after the pane is filled, since the fill would put the account's own interval in the
    // field.
    Control("AccountPollingIntervalField")->SetText(QLatin1String(polling.field));
    Arrow(polling.arrow)->click();
    EXPECT_EQ(Control("AccountPollingIntervalField")->Text(), QLatin1String(polling.expected));
    EXPECT_TRUE(prompts.questions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Intervals, PollingArrows, ::testing::ValuesIn(kPolling),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountPaneTest, OnlyAPositiveIntervalCountsAsAnEdit) {
    auto account = ListedAccount();
    // Starts away from 1, so that the 1 typed later is a real change.
    account->SetPollingInterval(5);
    Show(account);
    auto* minutes = Control<QLabel>("AccountMinutesLabel");
    EXPECT_EQ(minutes->text(), "InspectorAccountMinutes");
    // Zero is no interval: Apply stays off and the caption keeps its plural. With 1 both change,
    // the caption to the singular.
    Control("AccountPollingIntervalField")->SetText("0");
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(minutes->text(), "InspectorAccountMinutes");
    Control("AccountPollingIntervalField")->SetText("1");
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(minutes->text(), "InspectorAccountMinute");
}

namespace {

// The stored and expected texts are the preference with its aliases joined by commas; the rows are
// what the alias box lists after the Apply.
struct RecentAlias {
    const char* name;
    const char* stored;
    const char* typed;
    const char* expected;
    QStringList rows;
};

void PrintTo(const RecentAlias& alias, std::ostream* out) {
    *out << alias.name;
}

// With five kept, "f" in front of "a,b,c,d,e" pushes out "e". "B" counts as the known "b", so
// neither the order nor the spelling changes. An empty alias is not added, and the empty pieces of
// ",a,,b" disappear from the preference as well as from the rows.
const RecentAlias kRecentAliases[] = {
    {"NewInFront", "a,b,c,d,e", "f", "f,a,b,c,d", {"f", "a", "b", "c", "d"}},
    {"FirstOne", "", "x", "x", {"x"}},
    {"KnownInOtherCase", "a,b,c", "B", "a,b,c", {"a", "b", "c"}},
    {"Empty", "a", "", "a", {"a"}},
    {"EmptyPiecesNotShown", ",a,,b", "c", "c,a,b", {"c", "a", "b"}},
};

class RecentAliases : public AccountPaneTest, public ::testing::WithParamInterface<RecentAlias> {};

} // namespace

TEST_P(RecentAliases, ANewAliasGoesInFrontOfTheFiveKept) {
    const RecentAlias& alias = GetParam();
    // Has to be written before the window is made again, because the rows are read from it when
    // the window opens.
    preferences.SetSetting("RecentAliases", QLatin1String(alias.stored));
    // Rows as the window opens.
    FXWindow::Delete(inspector);
    // The fixture's pointer is replaced too, as its helpers would otherwise work on the deleted
    // window.
    inspector = FXInspectorWindow::Instance(session);
    Show(ListedOnlineAccount(true));
    AliasField()->setEditText(QLatin1String(alias.typed));
    Apply();
    EXPECT_EQ(preferences.StringSetting("RecentAliases"), QLatin1String(alias.expected));
    QStringList rows;
    for (int row = 0; row < AliasField()->count(); ++row)
        rows << AliasField()->itemText(row);
    EXPECT_EQ(rows, alias.rows);
    // The box keeps the text as typed, "B" for instance, even where the list holds "b".
    EXPECT_EQ(AliasField()->currentText(), QLatin1String(alias.typed));
}

INSTANTIATE_TEST_SUITE_P(Aliases, RecentAliases, ::testing::ValuesIn(kRecentAliases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountPaneTest, AnAliasTheUserDidNotChangeIsNotStored) {
    auto account = ListedOnlineAccount(true);
    Show(account);
    ASSERT_EQ(AliasField()->currentText(), "Demo User");
    // Another field is changed so that there is something to apply. The alias came from the server
    // and must not enter the recent ones on the way.
    Control("AccountNameField")->SetText("Renamed");
    Apply();
    EXPECT_EQ(preferences.StringSetting("RecentAliases"), "");
}
