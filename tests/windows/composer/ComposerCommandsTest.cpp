/*
 * Checks which toolbar buttons of the composer are enabled for a selection, and what a press on
 * Send or Delete does. The window under test takes its selection from the test instead of its
 * lists, and the fixture opens it on the simulator's account with a local address book. Anything
 * put into the makers has to be there before Shown, which hands the window a copy; selecting and
 * looking up buttons need the window and come after it. Deletes may run on a worker, so their
 * results are checked once no worker is running.
 */
#include "actions/FXAction.h"
#include "model/FXPreferences.h"
#include "model/FXUser.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/TestApplication.h"
#include "ui/chrome/FXToolbarButton.h"
#include "windows/composer/FXComposerWindow.h"

#include <QTest>

namespace {

// A composer whose lists have the test's selection.
class SelectingComposer : public FXComposerWindow {
public:
    // The typed empty list selects the constructor that takes address book items, not the one that
    // takes a fax.
    explicit SelectingComposer(FXComposerMakers makers)
        : FXComposerWindow(FXSessionContext::Current(), QList<std::shared_ptr<FXAddressBookItem>>{},
                           std::move(makers)) {}
    // Setting this alone does not refresh the buttons; Select follows it with EnableControls.
    QList<std::shared_ptr<FXObject>> selection;
    QList<std::shared_ptr<FXObject>> SelectedContacts() const override { return selection; }
};

// A send action that counts its runs.
class CountingSendAction : public FXAction {
public:
    // Counts into the caller's variable by reference, so the test can read the result after the
    // press.
    CountingSendAction(FXComposerWindow& composer, int& runs) : FXAction(&composer), mRuns(runs) {}

protected:
    bool Event_ShouldEnable() override { return true; }
    void Event_Perform() override { ++mRuns; }

private:
    int& mRuns;
};

// All contacts get the same fax number, so the tests tell them apart by name or by object.
std::shared_ptr<FXContact> Contact(const char* name, int kind = FXContact::KindLocal) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), QLatin1String(name));
    contact->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555 0100"));
    contact->SetKind(kind);
    return contact;
}

// The toolbar of a composer on the simulator's demo account, whose address book the test fills.
class ComposerCommands : public QueueTest {
protected:
    ComposerCommands() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        // Lets a press on Delete go ahead without a question, as these tests queue no answers.
        preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), false);
        book = std::make_shared<FXAddressBook>(tempFolder + QStringLiteral("/Local.nvb"));
        services.SetAddressBook(book);
        registry.accounts << account;
    }

    // A test that fails at a wait can get here with a delete still running, so the window's work
    // is ended before the window is deleted. The pointer is null if the test never called Shown.
    ~ComposerCommands() override {
        if (composer) {
            composer->EndWork();
            delete composer;
        }
        services.SetAddressBook(nullptr);
    }

    // Returns once the window is visible, filled and no longer waiting for the server, so later
    // changes to contacts or rights are not overtaken by the opening. The fixture keeps and
    // deletes one window, so call it once per test.
    SelectingComposer* Shown() {
        composer = new SelectingComposer(makers);
        composer->Show();
        EXPECT_TRUE(WaitFor(
            [&] { return composer->isVisible() && !composer->Populating() && !composer->AwaitingServer(); },
            10000));
        return composer;
    }

    FXToolbarButton* Button(const char* name) const { return composer->ToolbarButton(QLatin1String(name)); }

    void Select(const QList<std::shared_ptr<FXObject>>& items) {
        composer->selection = items;
        composer->EnableControls();
    }

    // A refused press shows only in the log, so this counts lines with that exact text; the
    // wording must match what the action logs.
    int Refusals() const {
        return int(services.LogLines().filter(QStringLiteral("Action already running, returning")).size());
    }

    FXPreferences preferences;
    TestApplication application;
    std::shared_ptr<FXAddressBook> book;
    FXComposerMakers makers;
    SelectingComposer* composer = nullptr;
};

} // namespace

// Edit takes one entry; Delete entries that may all go, a server entry only with the user's
// privilege; New recipient, New group and Send wait for their actions.
TEST_F(ComposerCommands, TheButtonsFollowTheSelection) {
    Shown();
    const auto group = std::make_shared<FXContactGroup>();
    group->SetName(QStringLiteral("Board"));
    const auto ann = Contact("Ann"), bob = Contact("Bob");
    book->AppendInternal(ann);
    book->AppendInternal(bob);
    const auto server = Contact("Harbour", FXContact::KindServer);
    // canDelete is the user's right set before the selection; edit and remove are the states
    // expected of the two buttons.
    struct Row {
        const char* name;
        QList<std::shared_ptr<FXObject>> selection;
        bool canDelete;
        bool edit;
        bool remove;
    };
    // The last two rows show the rules apart: a single server contact can be edited though not
    // deleted, while Ann together with that contact allows neither, as two entries rule out Edit
    // and one protected entry blocks Delete for the whole selection.
    const Row rows[] = {
        {"nothing", {}, true, false, false},
        {"one contact", {ann}, true, true, true},
        {"a group with contacts", {group, ann, bob}, true, false, true},
        {"two recipients", {ann, bob}, true, false, true},
        {"a server contact, may delete", {server}, true, true, true},
        {"a server contact, may not delete", {server}, false, true, false},
        {"a server contact among others, may not delete", {ann, server}, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before Select, whose EnableControls works out the buttons from the right as it
        // is then.
        account->User()->SetCanDeleteAddressBookEntry(row.canDelete);
        Select(row.selection);
        EXPECT_EQ(Button("ComposerEdit")->isEnabled(), row.edit);
        EXPECT_EQ(Button("ComposerDelete")->isEnabled(), row.remove);
        // The makers are empty in this test, so these three stay disabled whatever the selection
        // is.
        EXPECT_FALSE(Button("ComposerNewRecipient")->isEnabled());
        EXPECT_FALSE(Button("ComposerNewGroup")->isEnabled());
        EXPECT_FALSE(Button("ComposerSend")->isEnabled());
    }
}

TEST_F(ComposerCommands, SendRunsTheInstalledAction) {
    int runs = 0;
    // Installed before Shown, because the window gets its own copy of the makers there.
    makers.sendAction = [&runs](FXComposerWindow& window) {
        return std::make_unique<CountingSendAction>(window, runs);
    };
    Shown();
    ASSERT_TRUE(Button("ComposerSend")->isEnabled());
    QTest::mouseClick(Button("ComposerSend"), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

// A member row stands for the contact within its group: deleting it never takes the contact
// out of the address book.
TEST_F(ComposerCommands, DeletingAMemberRowKeepsTheContactInTheBook) {
    const auto ann = Contact("Ann");
    book->AppendInternal(ann);
    const auto group = std::make_shared<FXContactGroup>();
    group->SetName(QStringLiteral("Board"));
    book->AppendInternal(group);
    group->Append(ann);
    // The row refers to both the contact and the group, while the contact itself has the book as
    // its parent; the delete must leave that parent alone.
    auto member = std::make_shared<FXGroupedContact>();
    member->SetContact(ann);
    member->SetGroup(group);
    Shown();
    Select({member});
    ASSERT_TRUE(Button("ComposerDelete")->isEnabled());
    QTest::mouseClick(Button("ComposerDelete"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !composer->WorkersRunning(); }, 20000));
    EXPECT_EQ(ann->Parent(), book);
}

// The delete waits for the server on a worker; the window answers meanwhile, and a second
// press is refused until the first delete has ended.
TEST_F(ComposerCommands, ASecondDeleteDuringADelayedServerDeleteIsRefused) {
    // The opening loads the server's address book and the user's rights afresh.
    Shown();
    std::shared_ptr<FXContact> harbour;
    for (const auto& contact : account->Contacts())
        if (contact->Value(QStringLiteral("UniqueServerID")).toInt() == 1)
            harbour = contact;
    ASSERT_TRUE(harbour);
    account->User()->SetCanDeleteAddressBookEntry(true);
    composer->EnableControls();
    // The delay keeps the first delete running while the second press arrives. Resetting the calls
    // afterwards makes the counts below cover this test's deletes only.
    simulator.SetFault(QStringLiteral("cmdDeleteAddressBookEntry"), {{QStringLiteral("delay"), 2}});
    simulator.ResetCalls();
    Select({harbour});
    ASSERT_TRUE(Button("ComposerDelete")->isEnabled());

    QTest::mouseClick(Button("ComposerDelete"), Qt::LeftButton);
    EXPECT_TRUE(composer->WorkersRunning()) << "the press returned before the server answered";
    QTest::mouseClick(Button("ComposerDelete"), Qt::LeftButton);
    // Together with the call count of one below, this shows that the second press was turned away
    // and not queued for later.
    EXPECT_EQ(Refusals(), 1);
    ASSERT_TRUE(WaitFor([&] { return !composer->WorkersRunning(); }, 20000));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdDeleteAddressBookEntry")), 1);
    EXPECT_FALSE(account->Contacts().contains(harbour));

    // Once it has ended, a press runs again (the action notes the end just after its worker).
    Select({account->Contacts().first()});
    // A press right after the worker's end can still be refused, so each poll presses again until
    // the second call is counted. While a worker runs no press is made, so a delete under way is
    // not disturbed.
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!composer->WorkersRunning())
                QTest::mouseClick(Button("ComposerDelete"), Qt::LeftButton);
            return simulator.CallCount(QStringLiteral("cmdDeleteAddressBookEntry")) == 2;
        },
        20000));
    // The call is counted when it reaches the simulator, which can be before the worker has
    // finished, so the list is read only after this second wait. It is empty because the account
    // had two contacts and both are now deleted.
    ASSERT_TRUE(WaitFor([&] { return !composer->WorkersRunning(); }, 20000));
    EXPECT_TRUE(account->Contacts().isEmpty());
}
