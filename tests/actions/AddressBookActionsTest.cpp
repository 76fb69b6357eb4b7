/*
 * Runs the address book commands against a real file, the simulated server and scripted dialogs,
 * and compares three places: the book in memory, the file as a fresh book reads it, and the
 * server's entries. A test sets what the user would answer in opener, prompts and
 * AnswerFileDialogs, runs an action, waits with Finish where a worker takes part, and then reads
 * those places. InBook and OnDisk give names in the same form, so a difference between them is a
 * change not yet saved.
 */
#include "QueueActionFixture.h"

#include "actions/FXDeleteAction.h"
#include "actions/FXDuplicateAction.h"
#include "actions/FXFileDialog.h"
#include "actions/FXNewAddressBookAction.h"
#include "actions/FXNewContactAction.h"
#include "actions/FXNewGroupAction.h"
#include "actions/FXSelectAddressBookAction.h"
#include "base/Utils.h"
#include "model/FXPreferences.h"
#include "model/FXUser.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <optional>

namespace {

const QString kFullName = QStringLiteral("FullName");

// The contact belongs to no book yet; a test appends it or hands it to the opener.
std::shared_ptr<FXContact> Person(const QString& name, int kind = FXContact::KindLocal) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(kFullName, name);
    contact->SetKind(kind);
    return contact;
}

// Groups carry the prefix "group ", so a list of names tells a group Team ("group Team") from a
// contact Team. An item of another type gives an empty name.
QString NameOf(const std::shared_ptr<FXObject>& item) {
    if (const auto contact = std::dynamic_pointer_cast<FXContact>(item))
        return contact->Value(kFullName).toString();
    if (const auto group = std::dynamic_pointer_cast<FXContactGroup>(item))
        return QStringLiteral("group ") + group->Name();
    return {};
}

} // namespace

// A book "Local.nvb" holding Ann and Bob, saved, as the application's address book, the
// session's account online with its server address book read, and an opener that answers the
// editors as the test sets.
class AddressBookActions : public QueueActions {
protected:
    AddressBookActions() {
        // Most texts are their own keys, so an expectation can name the key. The texts with ~1 and
        // ~2 below are patterns instead, to show what is filled in: "replace ~1" becomes "replace
        // Local".
        for (const char* key :
             {"CmdAddServerAddressBookEntryFailedMessage", "NewAddressBookContinue", "NewAddressBookTitle",
              "NewAddressBookCreate", "CancelButton", "SelectAddressBookTitle", "SelectAddressBookSelect",
              "SelectAddressBookReload", "SelectAddressBookContinue"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("Untitled"), QStringLiteral("Untitled"));
        services.SetText(QStringLiteral("NewAddressBookReplaceMessage"), QStringLiteral("replace ~1"));
        services.SetText(QStringLiteral("SelectAddressBookReloadMessage"), QStringLiteral("reload ~1"));
        services.SetText(QStringLiteral("SelectAddressBookReplaceMessage"),
                         QStringLiteral("replace ~1 by ~2"));
        services.SetPreferences(&preferences);
        file = QDir(tempFolder).filePath(QStringLiteral("Local.nvb"));
        book = std::make_shared<FXAddressBook>();
        // Named after its file, as the books list gives it.
        book->SetFile(file);
        services.SetAddressBook(book);
        ann = Person(QStringLiteral("Ann"));
        bob = Person(QStringLiteral("Bob"));
        book->Append(ann);
        book->Append(bob);
        book->Save();
        // Reads the server's contacts into the account, from which later tests take the first one
        // as their server contact.
        OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    }
    ~AddressBookActions() override {
        // The answerer holds a pointer to this fixture and the services hold one to its
        // preferences, so they are taken back before the members go.
        FXFileDialog::SetAnswerer({});
        services.SetAddressBook(nullptr);
        services.SetPreferences(nullptr);
    }

    // The names a fresh book reads from the file: groups, then contacts.
    QStringList OnDisk(const QString& path) const {
        // A second book object reads the file, so changes that exist only in the test's own book
        // do not show up.
        const auto reread = std::make_shared<FXAddressBook>(path);
        reread->Load();
        QStringList names;
        for (int i = 0; i < reread->Count(nullptr); ++i)
            names << NameOf(reread->Item(i));
        return names;
    }
    QStringList InBook() const {
        QStringList names;
        for (int i = 0; i < book->Count(nullptr); ++i)
            names << NameOf(book->Item(i));
        return names;
    }
    // The file dialogs answer with the paths in turn (empty: a cancel), each request kept.
    void AnswerFileDialogs(QStringList paths) {
        // The lambda owns its copy of the paths and uses one up with each request. With {fresh}
        // the first dialog gets that path and a second one would get a cancel.
        FXFileDialog::SetAnswerer(
            [this, paths](const FXFileDialogRequest& request, FXFileDialog::Answered answered) mutable {
                fileRequests << request;
                answered(paths.isEmpty() ? QString() : paths.takeFirst());
            });
    }
    // Read from the server's state, not from the account's contacts, so that a contact added only
    // on the client is not counted. A missing key gives an empty array.
    QJsonArray ServerEntries() const {
        return ServerQueues()
            .value(QStringLiteral("address_book"))
            .toObject()
            .value(QStringLiteral("entries"))
            .toArray();
    }

    FXPreferences preferences;
    QString file;
    std::shared_ptr<FXAddressBook> book;
    std::shared_ptr<FXContact> ann;
    std::shared_ptr<FXContact> bob;
    RecordingOpener opener;
    // Grows over the whole test; AnswerFileDialogs does not clear it.
    QList<FXFileDialogRequest> fileRequests;
};

// Each case runs the command from one kind of window and checks the switches the dialog got, and
// then the places where the contact may land: the file, the server and the composer's recipients.
TEST_F(AddressBookActions, ANewContactGoesWhereTheDialogSaysAndAComposerTakesIt) {
    enum class Target { None, Viewer, Browser, Composer };
    const struct Case {
        const char* name;
        Target target;
        bool online;
        bool privilege;
        int kind;
        // In the cases below the first switch is on for browser and composer, the second for the
        // browser alone, and the third where the account is online and has the privilege.
        RecordingOpener::ContactSwitches switches;
        // Where the contact has to end up. An unattached one reaches neither book, yet the
        // composer still takes it as a recipient.
        bool local;
        bool server;
        bool recipient;
    } cases[] = {
        {"no window",
         Target::None,
         true,
         true,
         FXContact::KindLocal,
         {false, false, false},
         true,
         false,
         false},
        {"viewer",
         Target::Viewer,
         true,
         true,
         FXContact::KindLocal,
         {false, false, false},
         true,
         false,
         false},
        {"browser, privileged",
         Target::Browser,
         true,
         true,
         FXContact::KindServer,
         {true, true, true},
         false,
         true,
         false},
        {"browser, no privilege",
         Target::Browser,
         true,
         false,
         FXContact::KindLocal,
         {true, true, false},
         true,
         false,
         false},
        {"browser, offline",
         Target::Browser,
         false,
         true,
         FXContact::KindLocal,
         {true, true, false},
         true,
         false,
         false},
        {"composer, server",
         Target::Composer,
         true,
         true,
         FXContact::KindServer,
         {true, false, true},
         false,
         true,
         true},
        {"composer, local",
         Target::Composer,
         true,
         false,
         FXContact::KindLocal,
         {true, false, false},
         true,
         false,
         true},
        {"composer, unattached",
         Target::Composer,
         true,
         true,
         FXContact::KindUnattached,
         {true, false, true},
         false,
         false,
         true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Book and server keep what earlier cases added, so each case needs a name of its own,
        // "New 1" to "New 8", for the checks to mean this run.
        const QString name = QStringLiteral("New %1").arg(++number);
        account->User()->SetCanAddAddressBookEntry(c.privilege);
        // An offline account stands beside the online one: logging out would take its contacts.
        const std::shared_ptr<FXAccount> used = c.online ? account : NewAccount();
        // Made anew for each case, so the recipients start out empty.
        HostViewer viewer;
        HostComposer composer;
        composer.account = used;
        browser.contactAccount = used;
        browser.folder = book;
        FXWindow* window = nullptr;
        if (c.target == Target::Viewer)
            window = &viewer;
        else if (c.target == Target::Browser)
            window = &browser;
        else if (c.target == Target::Composer)
            window = &composer;
        opener.contactDialogs.clear();
        opener.newContact = Person(name, c.kind);
        // Counted before the run, because the entries of earlier cases stay on the server.
        const int serverEntries = int(ServerEntries().size());
        // With no window given the action takes the front window: there is none.
        browser.setVisible(c.target != Target::None);
        FXNewContactAction action(window);
        action.Run();
        Finish(action);
        browser.show();

        ASSERT_EQ(opener.contactDialogs.size(), 1);
        // Compared before the results, as these switches are what the dialog was opened with.
        EXPECT_EQ(opener.contactDialogs[0], c.switches);
        EXPECT_EQ(OnDisk(file).contains(name), c.local) << "the book is saved";
        EXPECT_EQ(int(ServerEntries().size()), serverEntries + (c.server ? 1 : 0));
        if (c.server) {
            EXPECT_EQ(ServerEntries().last().toObject().value(QStringLiteral("Name")).toString(), name);
            // The account holds the very object the dialog gave, not a second contact of the same
            // name.
            EXPECT_EQ(account->Contacts().last(), opener.newContact);
        }
        EXPECT_EQ(composer.recipients.size(), c.recipient ? 1 : 0);
        if (c.recipient) {
            EXPECT_EQ(composer.recipients[0], opener.newContact);
        }
    }
}

// The server's yes comes first: a refusal must leave the account, the composer and the file
// untouched, and be reported once.
TEST_F(AddressBookActions, AServerEntryTheServerRefusesLeavesNoCopyAndNoRecipient) {
    services.ExpectErrors();
    account->User()->SetCanAddAddressBookEntry(true);
    // The server answers with a refusal.
    simulator.SetFault(QStringLiteral("cmdAddAddressBookEntry"), {{"result", -1}});
    HostComposer composer;
    composer.account = account;
    composer.show();
    opener.newContact = Person(QStringLiteral("Refused"), FXContact::KindServer);
    // The account already holds the contacts read by the fixture, so the test compares counts
    // instead of expecting none.
    const qsizetype contacts = account->Contacts().size();
    FXNewContactAction action(&composer);
    action.Run();
    Finish(action);
    EXPECT_EQ(account->Contacts().size(), contacts);
    EXPECT_TRUE(composer.recipients.isEmpty());
    EXPECT_FALSE(OnDisk(file).contains(QStringLiteral("Refused")));
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_EQ(services.ReportedErrors()[0].message,
              QStringLiteral("CmdAddServerAddressBookEntryFailedMessage"));
}

TEST_F(AddressBookActions, AComposerClosedWhileTheServerAddsTheEntryGetsNothing) {
    account->User()->SetCanAddAddressBookEntry(true);
    // The delay keeps the request open long enough for the composer to be closed in the middle of
    // it.
    simulator.SetFault(QStringLiteral("cmdAddAddressBookEntry"), {{"delay", 1}});
    HostComposer composer;
    composer.account = account;
    composer.show();
    opener.newContact = Person(QStringLiteral("Late"), FXContact::KindServer);
    FXNewContactAction action(&composer);
    action.Run();
    // Shows that the close really falls into the running work; without it the test could pass on
    // an action that had already ended.
    ASSERT_TRUE(action.Running());
    composer.Close();
    Finish(action);
    // The composer is a local of the test, so its recipients can still be read after the close.
    EXPECT_TRUE(composer.recipients.isEmpty());
}

TEST_F(AddressBookActions, ANewGroupTakesTheSelectedContactsBothWaysUnlessCancelled) {
    HostComposer composer;
    // The reverse of the browser's selection, so the order found in the group proves that it
    // follows the selection and not the book.
    composer.contacts = {bob, ann};
    browser.folder = book;
    browser.items = {ann, bob};
    for (FXWindow* window : std::initializer_list<FXWindow*>{&browser, &composer}) {
        const QString name = window == &browser ? QStringLiteral("Browsed") : QStringLiteral("Composed");
        // With no group to give, the opener answers as a cancelled dialog does.
        opener.newGroup = nullptr;
        FXNewGroupAction cancelled(window);
        cancelled.Run();
        // The dialog was asked for, with the action's own window, although nothing came of it.
        EXPECT_EQ(opener.groupDialogs.last(), window);
        EXPECT_FALSE(book->Group(name));

        opener.newGroup = std::make_shared<FXContactGroup>();
        opener.newGroup->SetName(name);
        FXNewGroupAction action(window);
        action.Run();
        const std::shared_ptr<FXContactGroup> group = book->Group(name);
        ASSERT_TRUE(group) << name.toStdString();
        const QList<std::shared_ptr<FXContact>> expected =
            window == &browser ? QList{ann, bob} : QList{bob, ann};
        ASSERT_EQ(group->Count(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(group->Contact(i), expected[i]);
            // A contact refers back to its groups weakly, hence the lock. In the second pass both
            // contacts are already in "Browsed", so the new group is the last entry.
            EXPECT_EQ(expected[i]->Groups()->last().lock(), group);
        }
    }
}

// A group the user made is on disk at once, with its members, so that a crash before the quit
// leaves it in the book.
TEST_F(AddressBookActions, ANewGroupIsSavedWithItsMembersAtOnce) {
    browser.folder = book;
    browser.items = {ann, bob};
    opener.newGroup = std::make_shared<FXContactGroup>();
    opener.newGroup->SetName(QStringLiteral("Browsed"));
    FXNewGroupAction action(&browser);
    action.Run();
    // Read straight after Run, with no save by the test in between.
    const auto reread = std::make_shared<FXAddressBook>(file);
    reread->Load();
    const std::shared_ptr<FXContactGroup> group = reread->Group(QStringLiteral("Browsed"));
    ASSERT_TRUE(group) << "the book is not saved";
    ASSERT_EQ(group->Count(), 2);
    // The reread book has contact objects of its own, so members are compared by name and not by
    // pointer.
    EXPECT_EQ(group->Contact(0)->Value(kFullName).toString(), QStringLiteral("Ann"));
    EXPECT_EQ(group->Contact(1)->Value(kFullName).toString(), QStringLiteral("Bob"));
}

// The book keeps the memberships of its own contacts only: a selection holding a contact of
// the server's book or of the system's makes no group, and a note says why before the user is
// asked for a name.
TEST_F(AddressBookActions, ANewGroupOfAContactTheBookCannotKeepIsRefusedBeforeItsNameIsAsked) {
    services.SetText(QStringLiteral("AddressBookNewGroupNotKept"), QStringLiteral("not kept: ~1"));
    const auto server = account->Contacts().value(0);
    // value(0) gives null when the server sent no contacts; the test stops here before it uses the
    // pointer.
    ASSERT_TRUE(server);
    const auto system = Person(QStringLiteral("Sys"), FXContact::KindSystem);
    // The system contact is put into the book itself, so being found there is not enough for a
    // group: its kind decides.
    book->Append(system);
    book->Save();
    HostComposer composer;
    // Bob alone would be accepted, so one contact that cannot be kept is enough to refuse the
    // whole group.
    composer.contacts = {bob, server};
    browser.folder = book;
    const struct Case {
        const char* name;
        FXWindow* window;
        // Used for the browser only; the composer's selection is set once above.
        QList<std::shared_ptr<FXObject>> items;
        QString refused;
    } cases[] = {
        {"server contact in a composer", &composer, {}, server->Value(kFullName).toString()},
        {"system contact in the main window", &browser, {ann, system}, QStringLiteral("Sys")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window == &browser)
            browser.items = c.items;
        // Cleared for each case, so that exactly one note can be expected below.
        prompts.questions.clear();
        opener.newGroup = std::make_shared<FXContactGroup>();
        opener.newGroup->SetName(QStringLiteral("Mixed"));
        FXNewGroupAction action(c.window);
        action.Run();
        EXPECT_TRUE(opener.groupDialogs.isEmpty()) << "the name was asked";
        EXPECT_FALSE(book->Group(QStringLiteral("Mixed")));
        // The refusal comes before the first member is added: the offered group stays empty and no
        // contact, not even Ann or Bob, is left with a membership.
        EXPECT_EQ(opener.newGroup->Count(), 0);
        for (const auto& contact : {ann, bob, server, system})
            EXPECT_TRUE(contact->Groups()->isEmpty()) << contact->Value(kFullName).toString().toStdString();
        ASSERT_EQ(prompts.questions.size(), 1);
        EXPECT_EQ(prompts.questions.first().message, QStringLiteral("not kept: %1").arg(c.refused));
        opener.groupDialogs.clear();
    }
    EXPECT_FALSE(OnDisk(file).contains(QStringLiteral("group Mixed")));
}

// Each case gives one window, folder and selection with the state expected of three commands. The
// second value of a pair is true for the new contact and new group commands on the book's rows
// alone, while for duplicate it is true throughout.
TEST_F(AddressBookActions, TheNewContactAndGroupCommandsShowOnTheAddressBookOnly) {
    HostComposer composer;
    HostViewer viewer;
    const auto group = std::make_shared<FXContactGroup>();
    struct Case {
        const char* name;
        FXWindow* window;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> selection;
        Shown contact;
        // The first value follows the selection: it needs contacts alone, so a group among them
        // makes it false, as does an empty selection.
        Shown group;
        Shown duplicate;
    };
    const Case cases[] = {
        {"book, contacts", &browser, book, {ann, bob}, {true, true}, {true, true}, {true, true}},
        {"book, with a group", &browser, book, {ann, group}, {true, true}, {false, true}, {true, true}},
        {"book, nothing selected", &browser, book, {}, {true, true}, {false, true}, {false, true}},
        {"queue", &browser, account->IncomingQueue(), {ann}, {true, false}, {false, false}, {false, true}},
        {"composer, contacts", &composer, nullptr, {ann}, {true, false}, {true, false}, {true, true}},
        {"composer, a group", &composer, nullptr, {group}, {true, false}, {false, false}, {true, true}},
        {"composer, nothing", &composer, nullptr, {}, {true, false}, {false, false}, {false, true}},
        {"viewer", &viewer, nullptr, {ann}, {true, false}, {false, false}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser.folder = c.folder;
        // Browser and composer both get the selection, but the action looks at the window it was
        // given; in the viewer's case the selection therefore enables nothing.
        browser.items = c.selection;
        composer.contacts = c.selection;
        EXPECT_EQ(Of(FXNewContactAction(c.window)), c.contact);
        EXPECT_EQ(Of(FXNewGroupAction(c.window)), c.group);
        EXPECT_EQ(Of(FXDuplicateAction(c.window)), c.duplicate);
    }
    // Composer and viewer were never shown, so with the browser hidden an action without a window
    // finds none.
    browser.hide();
    EXPECT_EQ(Of(FXNewContactAction()), (Shown{true, false})) << "no window";
    EXPECT_EQ(Of(FXNewGroupAction()), (Shown{false, false})) << "no window";
    for (FXAction* action :
         std::initializer_list<FXAction*>{new FXNewAddressBookAction, new FXSelectAddressBookAction}) {
        // These two need neither window nor selection. Of gets temporaries above, and std::move
        // passes the heap object in the same way; it is deleted right after.
        EXPECT_EQ(Of(std::move(*action)), (Shown{true, true}));
        delete action;
    }
}

// A number at the end counts as a copy number if a space and some name stand before it, and it is
// then raised by one. Otherwise " 2" is appended.
TEST_F(AddressBookActions, ACopyIsNamedWithTheNextNumber) {
    // "Acme 007" becomes "Acme 8", as the value counts and leading zeros go. "Acme2" lacks the
    // space and "2009" has no name before it, so both get " 2". A digit outside 0 to 9 is part of
    // the name.
    const std::pair<const char*, const char*> cases[] = {
        {"Acme", "Acme 2"},
        {"Acme 2", "Acme 3"},
        {"Acme 9", "Acme 10"},
        {"Acme 007", "Acme 8"},
        {"Acme 0", "Acme 1"},
        {"Acme2", "Acme2 2"},
        {"Room 101 B", "Room 101 B 2"},
        {"2009", "2009 2"},
        {"Acme ", "Acme  2"},
        {"", " 2"},
        {"Acme 2147483646", "Acme 2147483647"},
        // Numbers whose successor 32 bits cannot hold are part of the name.
        {"Acme 2147483647", "Acme 2147483647 2"},
        {"Acme 123456789012", "Acme 123456789012 2"},
        {"Acme 00000000000000000003", "Acme 4"},
        {"Zoë ½", "Zoë ½ 2"},
        {"Zoë ٣", "Zoë ٣ 2"},
    };
    // The names hold characters beyond ASCII, so both sides are decoded as UTF-8.
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(FXDuplicateAction::NewName(QString::fromUtf8(name)), QString::fromUtf8(copy)) << name;
}

TEST_F(AddressBookActions, DuplicatesOfLocalAndSystemContactsAndGroupsReachTheFile) {
    const auto team = std::make_shared<FXContactGroup>();
    team->SetName(QStringLiteral("Team"));
    team->Append(ann);
    team->Append(bob);
    // Not saved here: that "group Team" is on disk at the end comes from the action's own save.
    book->Append(team);
    const auto system = Person(QStringLiteral("Sys"), FXContact::KindSystem);
    const auto server = account->Contacts().value(0);
    ASSERT_TRUE(server);
    const auto unattached = Person(QStringLiteral("Once"), FXContact::KindUnattached);
    browser.folder = book;
    // Mixes the kinds and puts Bob before Ann, against the book's order, so the order of the
    // copies can be told from it.
    browser.items = {bob, team, system, server, unattached, ann};
    FXDuplicateAction action(&browser);
    action.Run();

    // Groups are listed before contacts, and within each the copies follow the selection: Bob 2,
    // Sys 2, Ann 2. The system contact itself is not in the book, only its copy is.
    EXPECT_EQ(InBook(), (QStringList{"group Team", "group Team 2", "Ann", "Bob", "Bob 2", "Sys 2", "Ann 2"}))
        << "in selection order";
    const std::shared_ptr<FXContactGroup> copy = book->Group(QStringLiteral("Team 2"));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Count(), 2);
    // A copied group takes the same contact objects as members; the contacts are not duplicated
    // with it.
    EXPECT_EQ(copy->Contact(0), ann);
    EXPECT_EQ(copy->Contact(1), bob);
    EXPECT_EQ(ann->Groups()->size(), 2) << "the members belong to both groups";
    const QStringList logged = services.LogLines().filter(QStringLiteral("Duplicate: no copy"));
    // One line each for the server contact and the unattached one, of which no copies are made.
    EXPECT_EQ(logged.size(), 2);

    EXPECT_EQ(OnDisk(file),
              (QStringList{"group Team", "group Team 2", "Ann", "Bob", "Bob 2", "Sys 2", "Ann 2"}))
        << "saved when the copies are made";
}

TEST_F(AddressBookActions, DeletedContactsGroupsAndMembersLeaveTheFileWhenTheDeleteEnds) {
    // Without this the delete would ask first, and no answer is set for it.
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), false);
    // The file keeps a group through its members only.
    std::shared_ptr<FXContactGroup> groups[2];
    // Each tuple points at a slot of the array, so the groups made in the loop can be used by the
    // cases below. Each group gets one member, so that the file can hold it.
    for (const auto& [group, name, contact] :
         {std::tuple{&groups[0], "Team", bob}, std::tuple{&groups[1], "Board", ann}}) {
        *group = std::make_shared<FXContactGroup>();
        (*group)->SetName(QLatin1String(name));
        (*group)->Append(contact);
        book->Append(*group);
    }
    book->Save();
    // Stands for Bob's row inside Team, not for Bob himself: deleting it ends the membership and
    // leaves the contact.
    const auto member = std::make_shared<FXGroupedContact>();
    member->SetContact(bob);
    member->SetGroup(groups[0]);
    // The cases build on one another. The file starts with Team, Board, Ann and Bob; Team goes
    // with its only member, then Board is deleted, then Bob, which leaves Ann.
    const struct {
        const char* what;
        std::shared_ptr<FXObject> item;
        QStringList onDisk;
    } cases[] = {
        {"a member row", member, {"group Board", "Ann", "Bob"}},
        {"a group", groups[1], {"Ann", "Bob"}},
        {"a contact", bob, {"Ann"}},
    };
    browser.folder = book;
    for (const auto& c : cases) {
        browser.items = {c.item};
        FXDeleteAction action(&browser, session);
        ASSERT_TRUE(action.Enabled()) << c.what;
        action.Run();
        // The file is read only after the delete has ended, since the save belongs to its end.
        Finish(action);
        EXPECT_EQ(OnDisk(file), c.onDisk) << c.what;
    }
}

TEST_F(AddressBookActions, ANewAddressBookSavesTheOldOneFirstAndKeepsAnExistingFilesContacts) {
    const QString fresh = QDir(tempFolder).filePath(QStringLiteral("Fresh.nvb"));
    // In memory only, so finding it in the old file later proves that the action saved before it
    // switched.
    book->Append(Person(QStringLiteral("Unsaved")));
    prompts.answers = {FXQuestion::Answer::Action};
    AnswerFileDialogs({fresh});
    FXNewAddressBookAction action;
    action.Run();
    EXPECT_FALSE(action.Running());
    ASSERT_EQ(prompts.questions.size(), 1);
    // The message names the book without its suffix: Local.nvb is shown as Local.
    EXPECT_EQ(prompts.questions[0].message, QStringLiteral("replace Local"));
    EXPECT_EQ(prompts.questions[0].actionButton, QStringLiteral("NewAddressBookContinue"));
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].mode, FXFileDialogRequest::Mode::Save);
    // The suggestion is the text for "Untitled" with the book's suffix added.
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.nvb"));
    EXPECT_EQ(fileRequests[0].defaultSuffix, QStringLiteral("nvb"));
    EXPECT_EQ(fileRequests[0].actionCaption, QStringLiteral("NewAddressBookCreate"));
    EXPECT_EQ(OnDisk(file), (QStringList{"Ann", "Bob", "Unsaved"})) << "the old file took the addition";
    // The same book object now stands for the new file, so pointers to it held elsewhere stay
    // valid.
    EXPECT_EQ(book->GetFile(), fresh);
    EXPECT_EQ(book->Name(), QStringLiteral("Fresh"));
    EXPECT_EQ(book->Filepath(), Utils::FormatJavaFilepath(fresh));
    EXPECT_TRUE(InBook().isEmpty());
    EXPECT_TRUE(QFile::exists(fresh)) << "the new file is written at once";

    // Naming the old file again: its contacts stay.
    prompts.answers = {FXQuestion::Answer::Action};
    AnswerFileDialogs({file});
    FXNewAddressBookAction again;
    again.Run();
    // The chosen file is loaded, not overwritten with an empty book; "Unsaved" is there because
    // the first run saved it.
    EXPECT_EQ(InBook(), (QStringList{"Ann", "Bob", "Unsaved"}));
    EXPECT_EQ(OnDisk(file), (QStringList{"Ann", "Bob", "Unsaved"}));
}

TEST_F(AddressBookActions, SelectingReloadsTheSameFileAndSavesBeforeTakingAnother) {
    const QString other = QDir(tempFolder).filePath(QStringLiteral("Other.nvb"));
    {
        // In a block of its own, so this book is gone and only its file remains when the action
        // opens it.
        const auto otherBook = std::make_shared<FXAddressBook>(other);
        otherBook->Append(Person(QStringLiteral("Olga")));
        otherBook->Save();
    }
    // Never saved, so a reload from the file must lose it.
    book->Append(Person(QStringLiteral("Dropped")));
    prompts.answers = {FXQuestion::Answer::Action};
    // Picking the file already in use is what turns the command into a reload, with a message and
    // a button of its own.
    AnswerFileDialogs({file});
    FXSelectAddressBookAction reload;
    reload.Run();
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].mode, FXFileDialogRequest::Mode::Open);
    EXPECT_EQ(fileRequests[0].fileTypes, QStringList{QStringLiteral("Address book")});
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0].message, QStringLiteral("reload Local"));
    EXPECT_EQ(prompts.questions[0].actionButton, QStringLiteral("SelectAddressBookReload"));
    EXPECT_EQ(InBook(), (QStringList{"Ann", "Bob"})) << "unsaved changes are dropped";

    // The counterpart of "Dropped": also unsaved, but on a change to another file it has to reach
    // the old one.
    book->Append(Person(QStringLiteral("Kept")));
    prompts.answers = {FXQuestion::Answer::Action};
    AnswerFileDialogs({other});
    FXSelectAddressBookAction replace;
    replace.Run();
    // The questions add up over both runs, so the second run's question is at index 1.
    ASSERT_EQ(prompts.questions.size(), 2);
    // The question names the chosen file too, so here the file dialog comes before the question;
    // for a new book it is the other way round.
    EXPECT_EQ(prompts.questions[1].message, QStringLiteral("replace Local by Other"));
    EXPECT_EQ(prompts.questions[1].actionButton, QStringLiteral("SelectAddressBookContinue"));
    EXPECT_EQ(OnDisk(file), (QStringList{"Ann", "Bob", "Kept"})) << "saved first";
    EXPECT_EQ(InBook(), QStringList{"Olga"});
    EXPECT_EQ(book->GetFile(), other);
    EXPECT_EQ(book->Filepath(), Utils::FormatJavaFilepath(other));
}

TEST_F(AddressBookActions, EachCancelLeavesTheBookAsItWas) {
    const QString other = QDir(tempFolder).filePath(QStringLiteral("Other.nvb"));
    // Checks that the book still has its file and its contacts, and that the cancelled command
    // created no file at the other path.
    const auto unchanged = [&] {
        EXPECT_EQ(book->GetFile(), file);
        EXPECT_EQ(InBook(), (QStringList{"Ann", "Bob"}));
        EXPECT_FALSE(QFile::exists(other));
    };
    {
        SCOPED_TRACE("new book, the question");
        prompts.answers = {FXQuestion::Answer::Cancel};
        AnswerFileDialogs({other});
        FXNewAddressBookAction action;
        action.Run();
        // A new book asks its question first, so a cancel there must keep the file dialog from
        // opening.
        EXPECT_TRUE(fileRequests.isEmpty()) << "no file dialog after a cancel";
        unchanged();
    }
    for (const bool newBook : {true, false}) {
        SCOPED_TRACE(newBook ? "new book, the file dialog" : "select, the file dialog");
        // The question would be answered with a yes, so the cancel can come from the file dialog
        // alone.
        prompts.answers = {FXQuestion::Answer::Action};
        // An empty list makes the first file dialog answer with an empty path, which is a cancel.
        AnswerFileDialogs({});
        std::unique_ptr<FXAction> action;
        if (newBook)
            action = std::make_unique<FXNewAddressBookAction>();
        else
            action = std::make_unique<FXSelectAddressBookAction>();
        action->Run();
        EXPECT_FALSE(action->Running());
        unchanged();
    }
    {
        SCOPED_TRACE("select, the question");
        // The file to select has to exist, so it is made here, empty. The check for its absence in
        // unchanged() cannot be used after that, and the other two are repeated below.
        ASSERT_TRUE(QFile(other).open(QIODevice::WriteOnly));
        prompts.answers = {FXQuestion::Answer::Cancel};
        AnswerFileDialogs({other});
        FXSelectAddressBookAction action;
        action.Run();
        EXPECT_EQ(book->GetFile(), file);
        EXPECT_EQ(InBook(), (QStringList{"Ann", "Bob"}));
    }
}

TEST_F(AddressBookActions, AnActionRunsUntilItsFileDialogHasAnswered) {
    // Keeps the dialog's callback instead of calling it, which leaves the dialog open for as long
    // as the test needs.
    std::optional<FXFileDialog::Answered> pending;
    FXFileDialog::SetAnswerer(
        [&](const FXFileDialogRequest&, FXFileDialog::Answered answered) { pending = std::move(answered); });
    FXSelectAddressBookAction action;
    action.Run();
    // The callback is called further down, so the test stops here if the dialog was never asked
    // for.
    ASSERT_TRUE(pending);
    EXPECT_TRUE(action.Running());
    action.Run();
    // The second Run is turned away with a log line and opens no other dialog in place of the
    // first.
    EXPECT_TRUE(services.LogLines().contains(QStringLiteral("Action already running, returning")));
    (*pending)({});
    // The empty path given to the callback is a cancel, and it ends the run within that call, with
    // nothing to wait for.
    EXPECT_FALSE(action.Running());
}
