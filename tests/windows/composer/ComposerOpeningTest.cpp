/*
 * Opens the fax composer on prepared faxes and accounts and checks what the form shows. The table
 * of cases runs through one parameterized test: it builds an offline account, makes the window,
 * lets the case change the fax, account or window, shows the window, waits until filling ends and
 * then checks the widgets. A second fixture logs an account in to a simulated server, where the
 * form opens from cached values and the server's answers arrive afterwards. In both, changes meant
 * to affect the opening must be made before Show. Many tests also check DocumentModified, since
 * filling the form must not count as an edit by the user.
 */
#include "ComposerFixture.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/FXUserGroup.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXFaxLine.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/OnWorker.h"
#include "support/SendFolders.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

// The three values are what the matching cases turn on: name with number, or name with e-mail when
// the number is empty.
std::shared_ptr<FXContact> Contact(const QString& name, const QString& number, const QString& email) {
    auto contact =
        std::make_shared<FXContact>(QVariantMap{{"FullName", name}, {"FaxNumber", number}, {"Email", email}});
    contact->SetKind(FXContact::KindLocal);
    return contact;
}

// The fax, the account it was written for (the window's) and the window after opening.
struct Opening {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits, as GoogleTest requires.
    const char* name;
    // Runs after the window is constructed and before Show, so it can already add rows to the
    // window's lists, and its changes to the fax are in place when the form is filled.
    std::function<void(FXOutgoingFax&, FXAccount&, FXComposerWindow&)> prepare;
    // Runs once filling has ended. The test looks at DocumentModified after it, so a check must
    // not edit the form.
    std::function<void(FXComposerWindow&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

// Separators count as rows here, with whatever text the popup gives them, so an expected list has
// to include them.
QStringList Rows(const FXPopupMenu* popup) {
    QStringList rows;
    for (int row = 0; row < popup->count(); ++row)
        rows << popup->itemText(row);
    return rows;
}

// A line made with outgoing false still takes a position in the server's list, though the
// composer's popup gives it no row.
std::shared_ptr<FXFaxLine> Line(const QString& name, bool outgoing) {
    auto line = std::make_shared<FXFaxLine>();
    line->SetName(name);
    line->SetOutgoingEnabled(outgoing);
    return line;
}

std::shared_ptr<FXUserGroup> UserGroup(const QString& name) {
    auto group = std::make_shared<FXUserGroup>();
    group->SetName(name);
    return group;
}

// Puts the contact in the window's list directly, without an address book behind it. The cast to
// FXObject matters: Emails reads the tag back as a shared_ptr to FXObject, and a QVariant holding
// a pointer to FXContact would be another type.
void AddListed(FXComposerWindow& composer, const std::shared_ptr<FXContact>& contact) {
    FXListBox* contacts = composer.Widgets().ContactsList;
    const int row = contacts->InsertRow(contacts->RowCount(), false, contact);
    contacts->SetCellTag(row, 0, QVariant::fromValue(std::static_pointer_cast<FXObject>(contact)));
}

// The e-mail addresses of the contact records the list's rows stand for, in order.
QStringList Emails(const FXListBox* list) {
    // A row whose tag holds no contact is skipped, so the result can be shorter than the row
    // count.
    QStringList emails;
    for (int row = 0; row < list->RowCount(); ++row)
        if (auto contact = std::dynamic_pointer_cast<FXContact>(
                list->CellTag(row, 0).value<std::shared_ptr<FXObject>>()))
            emails << contact->Value("Email").toString();
    return emails;
}

// Offline accounts whose cached server data and privileges the case sets: no request is made.
class ComposerOpening : public ComposerTest, public ::testing::WithParamInterface<Opening> {
protected:
    // The session is given the registry's address, so accounts that AddAccount appends later need
    // no further call.
    ComposerOpening() { session.SetAccounts(&registry); }

    // Accounts keep the order of these calls, which is the order the account popup's rows are
    // checked against. The user's name "me" is the first row of the sender popup.
    std::shared_ptr<FXAccount> AddAccount(const QString& name) {
        auto account = FXAccount::New();
        account->SetName(name);
        account->User()->SetName("me");
        registry.accounts << account;
        return account;
    }

    TestSession session;
    TestAccountRegistry registry;
};

// Worked out once, so the case that sets this date and the check that reads it back compare the
// same moment.
const QDateTime kFuture = QDateTime::currentDateTime().addDays(3);

// Each case states only how it departs from the account built in the test body: alias "Boss",
// group "Sales", server users "me" and "other", two cover pages, and lines L1, L2 and L3, of which
// L2 takes no outgoing faxes.
const Opening kOpenings[] = {
    {"ZoomPreference",
     [](FXOutgoingFax&, FXAccount&, FXComposerWindow&) {
         FXWindow::Preferences()->SetSetting("ViewerDefaultZoom", "125");
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(composer.Widgets().ComposerZoomPopup->SelectedRow(), 7);
     }},
    {"ZoomOutsideTheTable",
     [](FXOutgoingFax&, FXAccount&, FXComposerWindow&) {
         // No row of the popup stands for this value, so the first row is expected, not the
         // nearest zoom.
         FXWindow::Preferences()->SetSetting("ViewerDefaultZoom", "75");
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(composer.Widgets().ComposerZoomPopup->SelectedRow(), 0);
     }},
    {"LastCoverPage",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) {
         // Row 0 of the popup is no server page; the account's two pages follow it as rows 1 and
         // 2, so 2 is the last number that has a row.
         fax.SetCoverPage(2);
         fax.SetFineResolution(true);
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(composer.Widgets().CoverPage->currentIndex(), 2);
         // isEnabledTo asks about the control and its parents below the window, so the answer does
         // not depend on whether the window itself is enabled.
         EXPECT_TRUE(composer.Widgets().ComposerFineResolution->isEnabledTo(composer.window()));
         EXPECT_TRUE(composer.Widgets().ComposerFineResolution->isChecked());
     }},
    {"CoverPageBeyondTheServers",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) {
         // One past the last row: 3 with two server pages falls back to row 0. Fine resolution
         // goes with the cover page, so the box is off and cleared there although the fax asks for
         // it.
         fax.SetCoverPage(3);
         fax.SetFineResolution(true);
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(composer.Widgets().CoverPage->currentIndex(), 0);
         EXPECT_FALSE(composer.Widgets().ComposerFineResolution->isEnabledTo(composer.window()));
         EXPECT_FALSE(composer.Widgets().ComposerFineResolution->isChecked());
     }},
    {"EmailFax",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) {
         // Send mode 2 is e-mail. The cover page, resolution and billing codes set below have no
         // use in an e-mail, and the form has to drop them without calling the document modified.
         fax.SetSendMode(2);
         fax.SetCoverPage(1);
         fax.SetFineResolution(true);
         fax.SetBilling({"B1", "B2", "B3"});
     },
     [](FXComposerWindow& composer) {
         // The element type is spelled out because the controls are of different classes and no
         // common type could be deduced. The first and the last billing field stand for the row of
         // them.
         for (const QWidget* control : std::initializer_list<const QWidget*>{
                  composer.Widgets().CoverPage, composer.Widgets().Priority,
                  composer.Widgets().ComposerPrivate, composer.Widgets().FaxLinePopup,
                  composer.Widgets().PhoneCardField, composer.Widgets().BillingFields[0],
                  composer.Widgets().BillingFields[2]})
             EXPECT_FALSE(control->isEnabledTo(composer.window())) << control->objectName().toStdString();
         EXPECT_FALSE(composer.Widgets().ComposerFineResolution->isChecked());
         EXPECT_TRUE(composer.Widgets().BillingFields[0]->text().isEmpty());
     }},
    {"LineGaps", [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) { fax.SetLineUse(2); },
     [](FXComposerWindow& composer) {
         // Row 0 stands for no particular line. The others carry the line's one-based position in
         // the server's full list as item data, so with L2 left out row 1 holds 1 and row 2 holds
         // 3.
         FXPopupMenu* lines = composer.Widgets().FaxLinePopup;
         EXPECT_EQ(lines->currentIndex(), 0) << "the second line takes no outgoing faxes";
         ASSERT_EQ(lines->count(), 3);
         EXPECT_EQ(lines->itemData(1).toInt(), 1);
         EXPECT_EQ(lines->itemData(2).toInt(), 3);
         EXPECT_TRUE(lines->isEnabledTo(composer.window()));
     }},
    {"LineByItsPosition", [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) { fax.SetLineUse(3); },
     [](FXComposerWindow& composer) {
         // The fax stores the position 3, not a row: L3 is the third line of the server but sits
         // in row 2, since L2 has no row.
         EXPECT_EQ(composer.Widgets().FaxLinePopup->currentIndex(), 2);
     }},
    {"SenderOfNoRow", [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) { fax.SetSender("Reception"); },
     [](FXComposerWindow& composer) {
         // The order is the user, the alias, the groups, an empty row and then the server's other
         // users. "me" is also among the server's users but is not repeated. A sender found in no
         // row leaves the first one chosen.
         EXPECT_EQ(Rows(composer.Widgets().SenderPopup), QStringList({"me", "Boss", "Sales", "", "other"}));
         EXPECT_EQ(composer.Widgets().SenderPopup->currentIndex(), 0);
     }},
    {"SenderAlias", [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) { fax.SetSender("boss"); },
     [](FXComposerWindow& composer) {
         // The name is matched without regard to case: "boss" finds the alias "Boss" in row 1.
         EXPECT_EQ(composer.Widgets().SenderPopup->currentIndex(), 1);
     }},
    {"SenderOtherUser", [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) { fax.SetSender("OTHER"); },
     [](FXComposerWindow& composer) {
         // The empty row counts: me 0, Boss 1, Sales 2, the empty row 3, other 4.
         EXPECT_EQ(composer.Widgets().SenderPopup->currentIndex(), 4);
     }},
    {"SenderEnforcedGroup",
     [](FXOutgoingFax& fax, FXAccount& account, FXComposerWindow&) {
         // With an enforced group the popup offers the groups alone, so the fax's own sender "me"
         // has no row and the group is chosen in its place.
         account.User()->SetEnforceGroup(true);
         fax.SetSender("me");
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(Rows(composer.Widgets().SenderPopup), QStringList({"Sales"}));
         EXPECT_EQ(composer.Widgets().SenderPopup->currentIndex(), 0);
     }},
    {"DateInThePast",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) {
         // A minute back is enough: a time already gone is shown as sending now, not as a later
         // date.
         fax.SetDateTime(QDateTime::currentDateTime().addSecs(-60));
     },
     [](FXComposerWindow& composer) {
         EXPECT_TRUE(composer.Widgets().ComposerSendNow->isChecked());
     }},
    {"DateInTheFuture", [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow&) { fax.SetDateTime(kFuture); },
     [](FXComposerWindow& composer) {
         EXPECT_TRUE(composer.Widgets().ComposerSendLater->isChecked());
         // Compared in whole seconds, so the milliseconds that currentDateTime gave kFuture do not
         // matter.
         EXPECT_EQ(composer.MakeOutgoingFax()->DateTime().toSecsSinceEpoch(), kFuture.toSecsSinceEpoch());
     }},
    // The popup has no rows above normal for a user who may not send urgently.
    {"PriorityBeyondThePopup",
     [](FXOutgoingFax& fax, FXAccount& account, FXComposerWindow&) {
         account.User()->SetAllowUrgent(false);
         fax.SetPriority(100);
     },
     [](FXComposerWindow& composer) {
         // A priority without a row falls back to normal, which is row 1, and not to the first row
         // as in the other popups.
         EXPECT_EQ(composer.Widgets().Priority->currentIndex(), 1);
     }},
    {"RecipientOfTheSameNumber",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow& composer) {
         // Name and number agree and only the e-mail addresses differ, so the address tells which
         // of the two objects ended up as the recipient.
         AddListed(composer, Contact("Ann", "555", "ann@example.com"));
         fax.AppendRecipient(Contact("Ann", "555", "old@example.com"), {});
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(composer.Widgets().ContactsList->RowCount(), 0) << "the listed contact took its place";
         EXPECT_EQ(Emails(composer.Widgets().RecipientsList), QStringList({"ann@example.com"}));
         EXPECT_FALSE(composer.DocumentModified());
     }},
    // Same name and address, but the listed contact's number is not the one the fax goes to.
    {"RecipientOfAnotherNumber",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow& composer) {
         // The numbers differ by one digit, which is enough to keep the two apart. Were they taken
         // for one contact, the fax would go to 556 instead of 555.
         AddListed(composer, Contact("Ann", "556", "ann@example.com"));
         fax.AppendRecipient(Contact("Ann", "555", "ann@example.com"), {});
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(composer.Widgets().ContactsList->RowCount(), 1);
         EXPECT_EQ(composer.Widgets().RecipientsList->Cell(0, 2), "555");
         EXPECT_EQ(composer.MakeOutgoingFax()->Recipient(0)->FullFaxNumber(), "555");
     }},
    {"RecipientByEmailOnly",
     [](FXOutgoingFax& fax, FXAccount&, FXComposerWindow& composer) {
         AddListed(composer, Contact("Bo", "", "other@example.com"));
         const auto listed = Contact("Bo", "", "bo@example.com");
         AddListed(composer, listed);
         fax.AppendRecipient(Contact("Bo", "", "BO@example.com"), {});
     },
     [](FXComposerWindow& composer) {
         EXPECT_EQ(Emails(composer.Widgets().ContactsList), QStringList({"other@example.com"}));
         EXPECT_EQ(Emails(composer.Widgets().RecipientsList), QStringList({"bo@example.com"}));
     }},
};

// Builds one account rich enough for the whole table, then runs the case's two functions around
// Show.
TEST_P(ComposerOpening, FillsTheFormFromTheFaxAndTheAccount) {
    const Opening& opening = GetParam();
    const auto account = AddAccount("Desk");
    account->User()->SetAllowAlias(true);
    account->User()->SetAlias("Boss");
    account->User()->SetAllowUrgent(true);
    account->User()->SetAllowLineChange(true);
    account->User()->Groups() << UserGroup("Sales");
    // Includes the account's own user, so the sender cases also show that "me" gets a single row.
    account->Server()->Users() = {"me", "other"};
    for (const char* name : {"Standard", "Confidential"}) {
        auto coverPage = std::make_shared<FXCoverPage>();
        coverPage->SetName(name);
        account->Server()->CoverPages() << coverPage;
    }
    // The closed line stands in the middle on purpose: only then do a line's position and its
    // popup row differ.
    account->Server()->FaxLines() = {Line("L1", true), Line("L2", false), Line("L3", true)};
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetAccount(account);
    auto* composer = NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
    // Must stay between making the window and showing it: the cases need the window's lists to
    // exist and the form not yet to be filled.
    opening.prepare(*fax, *account, *composer);
    composer->Show();
    // Filling can go on after Show returns, and a check made earlier could read a half-filled
    // form.
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
    opening.check(*composer);
    // Holds for every case, also where a value of the fax had no row and the form fell back to
    // another.
    EXPECT_FALSE(composer->DocumentModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposerOpening, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

// Of two accounts of the window account's name, the later one is shown.
TEST_F(ComposerOpening, AmongEqualAccountNamesTheLastIsChosen) {
    // The rows are Other 0, Desk 1 and desk 2. The names are compared without regard to case, so
    // both desks match and row 2 is expected, although the window's own account is in row 1.
    AddAccount("Other");
    const auto account = AddAccount("Desk");
    AddAccount("desk");
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetAccount(account);
    auto* composer = NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
    EXPECT_EQ(composer->Widgets().AccountPopup->currentIndex(), 2);
}

// The form's fields shrink and grow with the pane the splitter leaves them.
TEST_F(ComposerOpening, TheFieldsFollowTheSplitterInWidth) {
    auto* composer = NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current()));
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
    // Fields from different parts of the form, so one that is not tied to the pane's width shows
    // up by its name in the trace.
    const QList<QWidget*> fields{composer->Widgets().RecipientsList, composer->Widgets().ContactsList,
                                 composer->Widgets().SubjectField, composer->Widgets().SenderPopup,
                                 composer->Widgets().PhoneCardField};
    // Taken before the splitter moves, since the test compares differences and not fixed sizes,
    // which vary with style and font.
    QList<QRect> before;
    for (QWidget* field : fields)
        before << field->geometry();
    composer->Widgets().VerticalSplit->moveDistance(-40, true);
    for (int i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i]->objectName().toStdString());
        // The left edge stays and the width takes the whole change: a field 300 wide at 10 has to
        // be 260 wide, still at 10.
        EXPECT_EQ(fields[i]->geometry().left(), before[i].left());
        EXPECT_EQ(fields[i]->geometry().width(), before[i].width() - 40);
    }
}

// The demo account of the simulator, logged in, as the window's account.
class ComposerServerOpening : public QueueTest {
protected:
    // The services are given addresses of this fixture's members, which are constructed by the
    // time the body runs. The account comes from the base fixture and has to be in the registry
    // before a window opens.
    ComposerServerOpening() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
        registry.accounts << account;
    }
    ~ComposerServerOpening() override {
        // Ends what the windows still have running while the members they use exist; the windows
        // themselves are destroyed after this body.
        for (auto& composer : composers)
            composer->EndWork();
    }

    // Makes the window without showing it, for tests that act before the server has answered. The
    // fixture owns it; the returned pointer stays valid when the vector grows, since only the
    // unique_ptr is moved.
    FXComposerWindow* Made(const std::shared_ptr<FXAccount>& windowAccount) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(windowAccount);
        composers.push_back(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
        return composers.back().get();
    }

    // Shows the window and returns once the server's answers are in. It uses EXPECT throughout
    // because ASSERT returns without a value and cannot stand in a function that returns one, so a
    // caller gets the window even after a failure here.
    FXComposerWindow* Opened(const std::shared_ptr<FXAccount>& windowAccount) {
        FXComposerWindow* composer = Made(windowAccount);
        composer->Show();
        // Checked straight after Show with no event loop run between: the form must be filled
        // already while the requests are still out.
        EXPECT_FALSE(composer->Populating()) << "the form opens at once";
        EXPECT_TRUE(composer->AwaitingServer());
        EXPECT_EQ(composer->ProgressMessage(), AppServices::LocalizedString("ComposerWaitingForServer"));
        EXPECT_TRUE(WaitFor([&] { return !composer->AwaitingServer(); }, 20000));
        return composer;
    }

    FXPreferences preferences;
    TestApplication application;
    const std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(TemporaryHome::Path() + "/Contacts.nvb");
    // Declared last so that it is destroyed first: the windows go before the address book, the
    // application and the preferences.
    std::vector<std::unique_ptr<FXComposerWindow>> composers;
};

// The form reads the privileges the server gives now, not those the account had cached.
TEST_F(ComposerServerOpening, TheRulesReadThePrivilegesTheServerGivesNow) {
    // The cached value is the opposite of what the server grants, so the enabled box below can
    // only come from the new answer.
    account->User()->SetAllowPrivate(false);
    FXComposerWindow* composer = Opened(account);
    EXPECT_EQ(simulator.CallCount("cmdGetMyPrivileges"), 1);
    EXPECT_EQ(simulator.CallCount("cmdGetServerAddressBook"), 1);
    EXPECT_TRUE(composer->Widgets().ComposerPrivate->isEnabledTo(composer));
    EXPECT_TRUE(composer->ProgressMessage().isEmpty()) << composer->ProgressMessage().toStdString();
    EXPECT_FALSE(composer->DocumentModified());
}

// Offline the window has no session to ask for the address book with; the online accounts
// still refresh their privileges.
TEST_F(ComposerServerOpening, AnOfflineWindowAccountAsksForNoAddressBook) {
    const auto offline = NewAccount();
    offline->SetName("Offline desk");
    registry.accounts << offline;
    FXComposerWindow* composer = Opened(offline);
    EXPECT_EQ(composer->Account(), offline);
    // The one call is for the demo account, which is still online in the registry. The address
    // book would be asked for the window's account alone, and that one has no session.
    EXPECT_EQ(simulator.CallCount("cmdGetMyPrivileges"), 1);
    EXPECT_EQ(simulator.CallCount("cmdGetServerAddressBook"), 0);
    EXPECT_TRUE(composer->ProgressMessage().isEmpty()) << composer->ProgressMessage().toStdString();
}

// A recipient from the server's address book is part of the fax: when the server goes away
// and the account goes offline with its server contacts, the row stays, and the fax made from
// the window still goes to it.
TEST_F(ComposerServerOpening, AServerContactStaysARecipientWhenTheAccountGoesOffline) {
    FXComposerWindow* composer = Opened(account);
    FXListBox* contacts = composer->Widgets().ContactsList;
    FXListBox* recipients = composer->Widgets().RecipientsList;
    const int row = [&] {
        for (int at = 0; at < contacts->RowCount(); ++at)
            if (contacts->Cell(at, 0) == "Harbour Legal")
                return at;
        return -1;
    }();
    ASSERT_GE(row, 0) << "the server's contact";
    contacts->SetSelected(row, true);
    // Stands for the user's double click, which moves the selected contact to the recipients.
    emit contacts->DoubleClick();
    ASSERT_EQ(recipients->RowCount(), 1);

    simulator.Stop();
    // Stopping the simulator alone changes nothing in the account; it goes offline when a request
    // fails, so one is made here, on a worker thread.
    EXPECT_ANY_THROW(OnWorker([&] { FXAccountRequests(account).GetQueueItems(); }));
    ASSERT_FALSE(account->Online());
    ASSERT_TRUE(account->Contacts().isEmpty()) << "the server's contacts went with the account";

    // The account has let go of its contacts, so from here the row has to live on its own
    // reference to the contact.
    ASSERT_EQ(recipients->RowCount(), 1);
    EXPECT_EQ(recipients->Cell(0, 0), "Harbour Legal");
    EXPECT_EQ(recipients->Cell(0, 2), "718-555 0199");
    const std::shared_ptr<FXOutgoingFax> fax = composer->MakeOutgoingFax();
    ASSERT_EQ(fax->RecipientCount(), 1);
    EXPECT_EQ(fax->Recipient(0)->Value("FullName").toString(), "Harbour Legal");
}

// A server contact kept as a recipient is the same entry when the server's book comes again:
// the contacts list leaves it out, and adding it again adds no second row, so the fax goes to
// its number once.
TEST_F(ComposerServerOpening, AReloadedServerContactThatIsARecipientIsNotListedOrAddedTwice) {
    FXComposerWindow* composer = Opened(account);
    FXListBox* contacts = composer->Widgets().ContactsList;
    FXListBox* recipients = composer->Widgets().RecipientsList;
    const auto names = [](const FXListBox* list) {
        QStringList shown;
        for (int row = 0; row < list->RowCount(); ++row)
            shown << list->Cell(row, 0);
        return shown;
    };
    const QStringList servers = {"Harbour Legal", "Zoë Ångström"};
    for (const QString& name : servers) {
        const int row = int(names(contacts).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // Clears the earlier selection first, so that the double click moves this one contact.
        contacts->clearSelection();
        contacts->SetSelected(row, true);
        emit contacts->DoubleClick();
    }
    ASSERT_EQ(names(recipients), servers);

    // The book comes anew from the server, as at the next login: new objects of the same entries.
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    ASSERT_EQ(account->Contacts().size(), 2);
    for (const QString& name : servers)
        EXPECT_FALSE(names(contacts).contains(name)) << name.toStdString() << " listed beside its recipient";
    // These are new objects, so comparing pointers would find no duplicate; the contacts have to
    // be recognised by what they hold.
    for (const std::shared_ptr<FXContact>& again : account->Contacts())
        composer->AppendRecipient(again, -1);
    EXPECT_EQ(names(recipients), servers);
    EXPECT_EQ(composer->MakeOutgoingFax()->RecipientCount(), 2);

    // Taken off the fax, each is listed once again.
    for (int turn = 0; turn < 2; ++turn) {
        // Row 0 both times: once the first recipient is gone, the second has moved up into its
        // place.
        recipients->clearSelection();
        recipients->SetSelected(0, true);
        emit recipients->DoubleClick();
    }
    ASSERT_TRUE(names(recipients).isEmpty());
    for (const QString& name : servers)
        EXPECT_EQ(names(contacts).count(name), 1) << name.toStdString();
}

// A refused request leaves the cached values: the window opens whole, and says what failed.
TEST_F(ComposerServerOpening, AFailedRequestStillOpensTheWholeForm) {
    account->User()->SetAllowPrivate(false);
    // Set before the window opens, because showing it sends the request. Only this command is
    // refused, so the address book request shows whether one failure stops the rest.
    simulator.SetFault("cmdGetMyPrivileges", {{"fault", QJsonArray{5, "Privileges unavailable"}}});
    FXComposerWindow* composer = Opened(account);
    EXPECT_EQ(simulator.CallCount("cmdGetServerAddressBook"), 1) << "the next request still runs";
    EXPECT_FALSE(composer->Widgets().ComposerPrivate->isEnabledTo(composer)) << "the cached privilege";
    EXPECT_EQ(composer->Widgets().SenderPopup->currentText(), "demo");
    EXPECT_GT(composer->Widgets().CoverPage->count(), 0);
    EXPECT_FALSE(composer->ProgressMessage().isEmpty());
    EXPECT_FALSE(composer->DocumentModified());
}

// The form opens from the cached values while the server holds its answers back; what the user
// types meanwhile is saved as it shows, and the answers, when they come, fill in only what the
// user left alone.
TEST_F(ComposerServerOpening, TheServersLateAnswersKeepWhatTheUserTyped) {
    SendFolders folders{session};
    account->User()->SetAllowPrivate(false);
    auto coverPage = std::make_shared<FXCoverPage>();
    coverPage->SetName("Standard");
    // Assigns the list instead of adding to it, so the popup has exactly two rows: the one without
    // a page and "Standard".
    account->Server()->CoverPages() = {coverPage};
    // Its answer is held back; it cannot arrive before the test lets the event loop run.
    simulator.SetFault("cmdGetMyPrivileges", {{"delay", 0.3}});
    // Made and not Opened, since Opened would wait for the answers this test wants to get ahead
    // of.
    FXComposerWindow* composer = Made(account);
    composer->Show();
    ASSERT_TRUE(composer->AwaitingServer());
    EXPECT_EQ(composer->ProgressMessage(), AppServices::LocalizedString("ComposerWaitingForServer"));
    EXPECT_EQ(composer->Widgets().SenderPopup->currentText(), "demo") << "the cached sender";
    EXPECT_EQ(Rows(composer->Widgets().CoverPage).size(), 2) << "the cached cover pages";
    EXPECT_FALSE(composer->Widgets().ComposerPrivate->isEnabledTo(composer)) << "the cached privilege";

    composer->Widgets().SubjectField->setText("Typed while waiting");
    composer->Widgets().CoverPage->setCurrentIndex(1);
    composer->AppendRecipient(Contact("Ada Lovelace", "555-0101", "ada@example.com"), -1);
    // Saving must not wait for the server: the fax has to be in the pending folder before the held
    // answer arrives.
    ASSERT_TRUE(composer->MenuHandlers().Run("MenuSave"));
    ASSERT_EQ(folders.pending->Count(), 1);
    const std::shared_ptr<FXOutgoingFax> saved = folders.pending->Fax(0);
    EXPECT_EQ(saved->Subject(), "Typed while waiting");
    EXPECT_EQ(saved->CoverPage(), 1);
    ASSERT_EQ(saved->RecipientCount(), 1);
    EXPECT_EQ(saved->Recipient(0)->Value("FullName").toString(), "Ada Lovelace");

    // A second edit, made after the save, so the document is modified again; the late answers may
    // neither overwrite the text nor clear that mark.
    composer->Widgets().SubjectField->setText("Typed after saving");
    ASSERT_TRUE(WaitFor([&] { return !composer->AwaitingServer(); }, 20000));
    EXPECT_EQ(composer->Widgets().SubjectField->text(), "Typed after saving");
    EXPECT_EQ(composer->Widgets().CoverPage->currentIndex(), 1);
    ASSERT_EQ(composer->Widgets().RecipientsList->RowCount(), 1);
    EXPECT_EQ(Emails(composer->Widgets().RecipientsList), QStringList{"ada@example.com"});
    // The user cannot have touched this, so here the late answer does apply, in the same form that
    // kept the typed values.
    EXPECT_TRUE(composer->Widgets().ComposerPrivate->isEnabledTo(composer)) << "the server's privilege";
    EXPECT_TRUE(composer->ProgressMessage().isEmpty()) << composer->ProgressMessage().toStdString();
    EXPECT_TRUE(composer->DocumentModified()) << "the edit after the save";
}

} // namespace
