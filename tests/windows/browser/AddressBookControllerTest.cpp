/*
 * Drives FXAddressBookController through a real FXListBox, first on a local book and then with
 * contacts that the simulator serves. A test fills the book, binds a controller to the list and
 * reads the rows back as text; later changes reach the rows through the book, the groups or a
 * drop. Column widths and sorting pass through the shared preferences: a controller picks them up
 * when it is bound and stores them when it is taken off the list, so a test sets them before it
 * binds.
 */
#include "FilterTable.h"
#include "rpc/QueueFixture.h"

#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/resources/FXPictures.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXDragMimeData.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXAddressBookController.h"

#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QHeaderView>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The contact belongs to no book or account until the caller adds it to one. Company and category
// are stored even when they are empty.
std::shared_ptr<FXContact> MakeContact(const QString& name, int kind, const QString& company = {},
                                       const QString& category = {}) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), name);
    contact->SetValue(QStringLiteral("Company"), company);
    contact->SetValue(QStringLiteral("Category"), category);
    contact->SetKind(kind);
    return contact;
}

std::shared_ptr<FXContactGroup> MakeGroup(const QString& name) {
    auto group = std::make_shared<FXContactGroup>();
    group->SetName(name);
    return group;
}

// The name column, top to bottom, member rows indented by two blanks.
QStringList NameColumn(const FXListBox& list) {
    QStringList names;
    // A top-level row has indent 0 and gets no blanks, a member row has indent 1 and gets two. The
    // cell itself holds the bare name.
    for (int row = 0; row < list.RowCount(); ++row)
        names << QString(list.Rows()->RowIndent(row) * 2, QLatin1Char(' ')) + list.Cell(row, 0);
    return names;
}

// Brings both sides of a comparison to one pixel format, since images that look alike but differ
// in format do not compare equal.
QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Gives a test a local book, a window with a list and the services that the controller asks for.
// Contacts can be placed in the book, in a group or in an account, and these places are
// independent: a group may hold a contact that has no row of its own.
class AddressBookControllerTest : public ::testing::Test {
protected:
    AddressBookControllerTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
        list->SetMultipleSelection(true);
    }
    ~AddressBookControllerTest() override {
        // Taking the controller off makes it store widths and sorting, so this happens while the
        // preferences still exist. The accounts are disposed of afterwards, when the list shows
        // none of them any more.
        list->SetController(nullptr);
        for (const std::shared_ptr<FXAccount>& account : accounts)
            account->Dispose();
    }

    std::shared_ptr<FXContact> AddContact(const QString& name, int kind, const QString& company = {},
                                          const QString& category = {}) {
        std::shared_ptr<FXContact> contact = MakeContact(name, kind, company, category);
        // The book gets the same object that the caller receives, so a test can change the contact
        // later and see the effect in the list.
        book->AppendInternal(contact);
        return contact;
    }
    std::shared_ptr<FXContactGroup> AddGroup(const QString& name,
                                             const QList<std::shared_ptr<FXContact>>& members = {}) {
        std::shared_ptr<FXContactGroup> group = MakeGroup(name);
        // The members join before the group enters the book. They are not added to the book here;
        // one made with MakeContact shows under the open group but not among the contacts below.
        for (const std::shared_ptr<FXContact>& member : members)
            group->Append(member);
        book->AppendInternal(group);
        return group;
    }
    std::shared_ptr<FXAccount> AddAccount(const QStringList& serverContacts) {
        std::shared_ptr<FXAccount> account = FXAccount::New();
        // Server contacts are kept by their account, not by the local book, so they show up only
        // when a controller is bound to that account.
        for (const QString& name : serverContacts)
            account->Contacts() << MakeContact(name, FXContact::KindServer);
        accounts << account;
        return account;
    }
    std::shared_ptr<FXAddressBookController> Bind(const std::shared_ptr<FXAccount>& account = nullptr) {
        auto controller = std::make_shared<FXAddressBookController>(account, session);
        // Replaces a controller bound earlier. The rows are in place when this returns; no test of
        // this fixture has to fill the list itself.
        list->SetController(controller);
        return controller;
    }
    QStringList Names() const { return NameColumn(*list); }
    // Finds the first row from the top with this name, or -1. Indents are not looked at, so under
    // an open group the member row comes before the contact's own.
    int RowNamed(const QString& name) const {
        for (int row = 0; row < list->RowCount(); ++row) {
            if (list->Cell(row, 0) == name)
                return row;
        }
        return -1;
    }
    QImage RowPicture(int row, const QSize& size) const {
        // Asks the model for the decoration as a view would. A row without a picture gives a null
        // image.
        const QIcon icon = list->Rows()->data(list->Rows()->index(row, 0), Qt::DecorationRole).value<QIcon>();
        return icon.isNull() ? QImage() : Pixels(icon.pixmap(size).toImage());
    }
    void SelectOnly(const QList<int>& rows) {
        // SetSelected adds to the selection, so the old one is cleared first. Several rows can be
        // selected because the constructor allows it.
        list->clearSelection();
        for (int row : rows)
            list->SetSelected(row, true);
    }

    TestServices services;
    const FXSessionContext session;
    FXPreferences preferences;
    std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Book.nvb")));
    QList<std::shared_ptr<FXAccount>> accounts;
    FXWindow window;
    // The window's content is the parent and deletes the list. The member stands after window
    // because its initializer uses it.
    FXListBox* list = new FXListBox(window.Content());
};

} // namespace

// The direction turns the order within the groups and within the contacts, but not the two blocks.
// Names are compared without regard to case: "ann" comes before "Bob", although lower-case letters
// have the higher codes.
TEST_F(AddressBookControllerTest, GroupsStayAboveContactsInEitherDirection) {
    AddGroup(QStringLiteral("Sales"), {MakeContact(QStringLiteral("Member"), FXContact::KindLocal)});
    AddGroup(QStringLiteral("Admins"), {MakeContact(QStringLiteral("Member"), FXContact::KindLocal)});
    AddContact(QStringLiteral("Bob"), FXContact::KindLocal, QStringLiteral("Zeta"));
    AddContact(QStringLiteral("ann"), FXContact::KindLocal, QStringLiteral("Acme"));
    struct Case {
        int column;
        bool ascending;
        QStringList names;
    } cases[] = {
        {0, true, {"Admins", "Sales", "ann", "Bob"}},
        {0, false, {"Sales", "Admins", "Bob", "ann"}},
        // Groups have no company: among themselves they keep the book's order.
        {1, true, {"Sales", "Admins", "ann", "Bob"}},
        {1, false, {"Sales", "Admins", "Bob", "ann"}},
    };
    for (const Case& c : cases) {
        // Stored before Bind, since the new controller takes its sorting from the preferences.
        preferences.SetSetting("AddressBookSortedColumn", c.column);
        preferences.SetSetting("AddressBookSortedAscending", c.ascending);
        Bind();
        EXPECT_EQ(Names(), c.names) << "column " << c.column << (c.ascending ? " ascending" : " descending");
    }
}

TEST_F(AddressBookControllerTest, AnOpenGroupShowsEachMembershipAsItsOwnRow) {
    const std::shared_ptr<FXContact> bob = AddContact(QStringLiteral("Bob"), FXContact::KindLocal,
                                                      QStringLiteral("Zeta"), QStringLiteral("Supplier"));
    // Set after the contact entered the book, but before Bind, so the list is built with it.
    bob->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555 01"));
    const std::shared_ptr<FXContact> ann = AddContact(QStringLiteral("Ann"), FXContact::KindLocal);
    const std::shared_ptr<FXContactGroup> sales = AddGroup(QStringLiteral("Sales"), {bob, ann});
    AddGroup(QStringLiteral("Empty"), {MakeContact(QStringLiteral("Gone"), FXContact::KindLocal)})
        ->DeleteAllContacts();
    Bind();
    ASSERT_EQ(Names(), (QStringList{"Sales", "Ann", "Bob"})) << "a group left empty leaves the book";

    // Row 0 is the group. Its members appear as appended, Bob before Ann, while the contacts below
    // stay sorted by name.
    list->SetExpanded(0, true);
    ASSERT_EQ(Names(), (QStringList{"Sales", "  Bob", "  Ann", "Ann", "Bob"})) << "the group's own order";
    const QStringList bobCells = {list->Cell(1, 0), list->Cell(1, 1), list->Cell(1, 2), list->Cell(1, 3)};
    EXPECT_EQ(bobCells, (QStringList{"Bob", "Zeta", "555 01", "Supplier"}));
    // A member row is tagged with its membership rather than with the contact. This tells Bob
    // under Sales from Bob's own row and names the group he belongs to.
    for (int row : {1, 2}) {
        const auto membership = std::dynamic_pointer_cast<FXGroupedContact>(
            list->CellTag(row, 0).value<std::shared_ptr<FXObject>>());
        ASSERT_TRUE(membership) << row;
        EXPECT_EQ(membership->Contact(), row == 1 ? bob : ann);
        EXPECT_EQ(membership->Group(), sales);
    }
    // The tag sits on the name column; the other cells of the row carry none.
    EXPECT_FALSE(list->CellTag(1, 1).isValid());

    // A member renamed, as the inspector renames it, shows its new name under the open group.
    ann->SetValue(QStringLiteral("FullName"), QStringLiteral("Anna"));
    book->Changed(ann.get(), QString());
    // The filter keeps names that contain "Ann", so a row still showing the old name would appear
    // here too. One announcement has to refresh both rows of the contact.
    EXPECT_EQ(Names().filter(QStringLiteral("Ann")), (QStringList{"  Anna", "Anna"}));

    // Leaving the group rebuilds the open row from the members that stay.
    sales->Remove(bob);
    // Bob loses his member row but keeps his own: leaving a group does not take him out of the
    // book.
    EXPECT_EQ(Names(), (QStringList{"Sales", "  Anna", "Anna", "Bob"}));
}

// A group can match through its name, but drops out as soon as the filter looks at another field,
// even if one of its members matches.
TEST_F(AddressBookControllerTest, FiltersTestTheFieldsShownAndGroupsOnlyByName) {
    const std::shared_ptr<FXContact> ann = AddContact(QStringLiteral("Ann"), FXContact::KindLocal,
                                                      QStringLiteral("Acme"), QStringLiteral("Customer"));
    // With smart dialling the number shown is put together from country code, area code and
    // number, here starting "49-30". Bob has no such setting, and his number is shown as entered.
    ann->SetValue(QStringLiteral("SmartDialing"), true);
    ann->SetValue(QStringLiteral("CountryCode"), QStringLiteral("49"));
    ann->SetValue(QStringLiteral("AreaCode"), QStringLiteral("30"));
    ann->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("1234"));
    const std::shared_ptr<FXContact> bob = AddContact(QStringLiteral("Bob"), FXContact::KindLocal,
                                                      QStringLiteral("Zeta"), QStringLiteral("Supplier"));
    bob->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("30 555"));
    AddContact(QStringLiteral("Cid"), FXContact::KindSystem);
    AddGroup(QStringLiteral("Sales"), {bob});
    const std::shared_ptr<FXAddressBookController> controller = Bind();
    // The expected names show how the values are compared. "A" finds Ann but not Sales, which has
    // an a inside, so condition 5 looks at the start and ignores case. "30" finds Bob's "30 555"
    // but not Ann, whose number begins with 49. The last case lets all contacts through, yet still
    // not the group.
    struct Case {
        int field;
        int condition;
        const char* value;
        QStringList names;
    } cases[] = {
        {9, 5, "", {"Sales", "Ann", "Bob", "Cid"}},
        {9, 5, "s", {"Sales"}},
        {9, 5, "A", {"Ann"}},
        {10, 5, "ac", {"Ann"}},
        {10, 2, "", {"Cid"}},
        {3, 5, "49-30", {"Ann"}},
        {3, 5, "30", {"Bob"}},
        {11, 3, "UST", {"Ann"}},
        {11, 4, "ust", {"Bob", "Cid"}},
        {12, 5, "x", {"Ann", "Bob", "Cid"}},
    };
    for (const Case& c : cases) {
        // One controller serves all cases, so a new filter has to replace the one before it rather
        // than narrow it further.
        ApplyFilter(*controller, c.field, c.condition, c.value);
        EXPECT_EQ(Names(), c.names) << "field " << c.field << " condition " << c.condition << " '" << c.value
                                    << "'";
    }
}

TEST_F(AddressBookControllerTest, DroppingAMemberOnItsGroupAgainKeepsOneMembership) {
    const std::shared_ptr<FXContact> ann = AddContact(QStringLiteral("Ann"), FXContact::KindLocal);
    const std::shared_ptr<FXContact> bob = AddContact(QStringLiteral("Bob"), FXContact::KindLocal);
    // Cid is in the group but not in the book, so he has a member row and none below.
    const std::shared_ptr<FXContactGroup> sales =
        AddGroup(QStringLiteral("Sales"), {MakeContact(QStringLiteral("Cid"), FXContact::KindLocal)});
    Bind();
    list->SetExpanded(RowNamed(QStringLiteral("Sales")), true);
    ASSERT_EQ(Names(), (QStringList{"Sales", "  Cid", "Ann", "Bob"}));

    // Only top-level contacts move: not with a group, not a member row.
    SelectOnly({0, 2});
    // Rows 0 and 2 are the group and Ann. One row that cannot be dragged spoils the whole
    // selection, and no data is made.
    EXPECT_FALSE(list->MakeDragData());
    SelectOnly({1});
    EXPECT_FALSE(list->MakeDragData());

    // Rows 2 and 3 are Ann and Bob as contacts of their own.
    SelectOnly({2, 3});
    const std::unique_ptr<FXDragMimeData> data = list->MakeDragData();
    ASSERT_TRUE(data);
    const std::shared_ptr<FXDrag> payload = data->Payload();
    EXPECT_EQ(payload->Item(QStringLiteral("ItemCount")).toInt(), 2);
    // The same payload is dropped twice. The first drop takes the group from one member to three;
    // the second finds both contacts there already and has to leave the count, the order and the
    // rows as they are.
    for (int drop = 0; drop < 2; ++drop) {
        list->Controller()->EventDrop(payload, RowNamed(QStringLiteral("Sales")));
        ASSERT_EQ(sales->Count(), 3) << "drop " << drop + 1;
        EXPECT_EQ(sales->Contact(1), ann);
        EXPECT_EQ(sales->Contact(2), bob);
        // The contact's own list of groups must not grow either, or the two sides of the
        // membership would disagree.
        EXPECT_EQ(ann->Groups()->size(), 1);
        EXPECT_EQ(Names(), (QStringList{"Sales", "  Cid", "  Ann", "  Bob", "Ann", "Bob"}));
    }

    // A contact row is no target, and a payload holding anything else adds nobody.
    EXPECT_FALSE(list->Controller()->EventDroppable(RowNamed(QStringLiteral("Ann"))));
    EXPECT_FALSE(list->Controller()->EventDroppable(1));
    // Built by hand in the form that a drag has: a count, then items numbered from 1. Dan alone
    // would be acceptable, but the second item is a group, and that keeps him out as well.
    auto mixed = std::make_shared<FXDrag>();
    mixed->SetItem(QStringLiteral("ItemCount"), 2);
    // The cast matters because a QVariant returns a value by the type it was stored with, and
    // items are passed as pointers to FXObject.
    mixed->SetItem(QStringLiteral("Item1"), QVariant::fromValue(std::static_pointer_cast<FXObject>(
                                                MakeContact(QStringLiteral("Dan"), FXContact::KindLocal))));
    mixed->SetItem(QStringLiteral("Item2"), QVariant::fromValue(std::static_pointer_cast<FXObject>(sales)));
    // Row 0 is Sales, a valid target, so it is the payload that gets refused.
    list->Controller()->EventDrop(mixed, 0);
    EXPECT_EQ(sales->Count(), 3);
}

// The members a drop adds are on disk at once: a crash before the quit's save would lose them.
TEST_F(AddressBookControllerTest, AMemberDroppedOnAGroupIsInTheBooksFileAtOnce) {
    AddContact(QStringLiteral("Ann"), FXContact::KindLocal);
    // Cid is added to the book as well as to the group, because the book keeps the memberships of
    // its own contacts.
    AddGroup(QStringLiteral("Sales"), {AddContact(QStringLiteral("Cid"), FXContact::KindLocal)});
    Bind();
    SelectOnly({RowNamed(QStringLiteral("Ann"))});
    const std::unique_ptr<FXDragMimeData> data = list->MakeDragData();
    ASSERT_TRUE(data);
    list->Controller()->EventDrop(data->Payload(), RowNamed(QStringLiteral("Sales")));

    // A second book on the same file shares nothing in memory with the first. The test itself does
    // not save, so whatever Load finds was written by the drop.
    const auto reread = std::make_shared<FXAddressBook>(book->GetFile());
    reread->Load();
    const std::shared_ptr<FXContactGroup> sales = reread->Group(QStringLiteral("Sales"));
    ASSERT_TRUE(sales);
    QStringList members;
    for (int member = 0; member < sales->Count(); ++member)
        members << sales->Contact(member)->Value(QStringLiteral("FullName")).toString();
    // Sorted because the test is about who is in the file, not about their order.
    members.sort();
    EXPECT_EQ(members, (QStringList{"Ann", "Cid"}));
}

// The local contact shows with any account and with none. Server contacts are sorted in among the
// local ones: "First 1" stands before "Local", "Second 1" after it.
TEST_F(AddressBookControllerTest, OnlyTheChosenAccountsServerContactsHaveRows) {
    AddContact(QStringLiteral("Local"), FXContact::KindLocal);
    const std::shared_ptr<FXAccount> first =
        AddAccount({QStringLiteral("First 1"), QStringLiteral("First 2")});
    const std::shared_ptr<FXAccount> second = AddAccount({QStringLiteral("Second 1")});
    struct Case {
        std::shared_ptr<FXAccount> account;
        QStringList names;
    } cases[] = {
        {nullptr, {"Local"}},
        {first, {"First 1", "First 2", "Local"}},
        {second, {"Local", "Second 1"}},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<FXAddressBookController> controller = Bind(c.account);
        EXPECT_EQ(controller->Account(), c.account);
        EXPECT_EQ(Names(), c.names);
    }

    // Every account's new server contacts are announced through the book; the list takes the
    // shown account's only.
    Bind(first);
    // The account that is not shown comes first. If its contact were taken too, "New" would appear
    // twice below.
    for (const std::shared_ptr<FXAccount>& account : {second, first}) {
        std::shared_ptr<FXContact> contact = MakeContact(QStringLiteral("New"), FXContact::KindServer);
        account->Contacts() << contact;
        // Adding to the account's contacts is followed by an announcement through the book, with
        // the hint that tells an addition from a change.
        book->Changed(contact.get(), FXChangeHints::ItemAdded);
    }
    EXPECT_EQ(Names(), (QStringList{"First 1", "First 2", "Local", "New"}));
}

TEST_F(AddressBookControllerTest, RowPicturesFollowTheContactsKind) {
    const std::shared_ptr<FXAccount> account = AddAccount({QStringLiteral("2 server")});
    const std::shared_ptr<FXContact> local = AddContact(QStringLiteral("1 local"), FXContact::KindLocal);
    const std::shared_ptr<FXContact> system = AddContact(QStringLiteral("3 system"), FXContact::KindSystem);
    // One member of each kind. The digits that begin the names give the sorted contacts below the
    // same sequence as the members, so the pictures can be listed by row. The unattached contact
    // exists in the group alone.
    AddGroup(QStringLiteral("Group"),
             {local, account->Contacts().first(), system,
              MakeContact(QStringLiteral("4 unattached"), FXContact::KindUnattached)});
    Bind(account);
    list->SetExpanded(0, true);
    ASSERT_EQ(Names(), (QStringList{"Group", "  1 local", "  2 server", "  3 system", "  4 unattached",
                                    "1 local", "2 server", "3 system"}));
    // One entry per row, checked against the names above: the group, its four members, then the
    // three contacts. The null image stands for the unattached member, which shows no picture.
    const QImage expected[] = {ContactGroupIcon(), ContactIcon(), ServerContactIcon(), SystemContactIcon(),
                               QImage(),           ContactIcon(), ServerContactIcon(), SystemContactIcon()};
    for (int row = 0; row < list->RowCount(); ++row) {
        // Asking for the size of the expected picture keeps scaling out of the comparison.
        const QImage shown = RowPicture(row, expected[row].size());
        // Settles first whether there should be a picture at all; the pixels are compared only
        // where there is one.
        ASSERT_EQ(shown.isNull(), expected[row].isNull()) << list->Cell(row, 0).toStdString();
        if (!shown.isNull()) {
            EXPECT_EQ(shown, Pixels(expected[row])) << list->Cell(row, 0).toStdString();
        }
    }
}

TEST_F(AddressBookControllerTest, WidthsAndSortComeBackWhenTheListIsBoundAgain) {
    AddContact(QStringLiteral("Ann"), FXContact::KindLocal);
    const std::shared_ptr<FXAddressBookController> controller = Bind();
    // The widths are changed on the list, the sorting on the controller. Nothing is stored until
    // the controller is taken off, which writes both.
    list->SetColumnWidths(QStringLiteral("120,90,70,*"));
    controller->SortedColumn = 2;
    controller->SortAscending = false;
    list->SetController(nullptr);
    EXPECT_EQ(preferences.StringSetting("AddressBookColumnWidths"), QStringLiteral("120,90,70,*"));
    EXPECT_EQ(preferences.IntegerSetting("AddressBookSortedColumn"), 2);
    EXPECT_FALSE(preferences.BooleanSetting("AddressBookSortedAscending"));

    // Only a text in the list's own form, the last column "*", is applied.
    const QString defaults = QStringLiteral("%1,%1,%1,*").arg(list->header()->defaultSectionSize());
    struct Case {
        QString saved;
        QString shown;
    } cases[] = {{"120,90,70,*", "120,90,70,*"}, {"50,60,70,80", defaults}, {"", defaults}};
    for (const Case& c : cases) {
        // Taking the controller off stores the current widths, so it has to come before the case's
        // text is set; otherwise that text would be overwritten.
        list->SetController(nullptr);
        // Widths that differ from both possible results, so that a value left over from the round
        // before cannot pass as the right one.
        list->SetColumnWidths(QStringLiteral("30,30,30,*"));
        preferences.SetSetting("AddressBookColumnWidths", c.saved);
        const std::shared_ptr<FXAddressBookController> again = Bind();
        // The sorting survives although the widths may be rejected: the two are judged separately.
        EXPECT_EQ(again->SortedColumn, 2);
        EXPECT_FALSE(again->SortAscending);
        EXPECT_EQ(list->ColumnWidths(), c.shown) << c.saved.toStdString();
    }
}

TEST_F(AddressBookControllerTest, WithoutStoredWidthsTheColumnsShareAWideList) {
    AddContact(QStringLiteral("Ann"), FXContact::KindLocal);
    // Resized before Bind, so that the columns are shared out over the wide list instead of taking
    // the default size.
    list->resize(1000, 300);
    Bind();
    // Whole-number division: a width of 998 over four columns gives 249 each. The loop leaves out
    // the last column, which takes what remains, here 251.
    const int share = list->contentsRect().width() / list->ColumnCount();
    for (int column = 0; column + 1 < list->ColumnCount(); ++column)
        EXPECT_EQ(list->header()->sectionSize(column), share) << column;
}

namespace {

// The address book list of the simulator's logged-in demo account.
class ServerAddressBookListTest : public QueueTest {
protected:
    ServerAddressBookListTest() {
        services.SetPreferences(&preferences);
        services.SetAddressBook(book);
    }
    // The services belong to the base class and outlive the members declared here, so their
    // pointers to the book and the preferences are cleared. The controller goes first, because it
    // still stores its columns in those preferences.
    ~ServerAddressBookListTest() override {
        list->SetController(nullptr);
        services.SetAddressBook(nullptr);
        services.SetPreferences(nullptr);
    }

    FXPreferences preferences;
    // The base class is complete before these members are made, so its temporary folder can be
    // used here.
    std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(tempFolder + QStringLiteral("/Local.nvb"));
    FXWindow window;
    FXListBox* list = new FXListBox(window.Content());
};

} // namespace

TEST_F(ServerAddressBookListTest, ContactsDownloadedOnAWorkerFollowInTheirAccountsList) {
    const auto controller = std::make_shared<FXAddressBookController>(account, session);
    list->SetController(controller);
    ASSERT_EQ(list->RowCount(), 0);

    // The rows are read as soon as OnWorker returns, so the contacts fetched on the worker must
    // have reached the list by then.
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    EXPECT_EQ(NameColumn(*list), (QStringList{"Harbour Legal", "Zoë Ångström"}));

    // Leaves the simulator with a single entry, ID 2. The next download has to remove the contact
    // that the server no longer lists, not merely add new ones.
    simulator.MergeData(
        {{QStringLiteral("address_book"),
          QJsonObject{{QStringLiteral("entries"),
                       QJsonArray{QJsonObject{{QStringLiteral("ID"), 2},
                                              {QStringLiteral("Name"), QStringLiteral("Zoë Ångström")}}}}}}});
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    EXPECT_EQ(NameColumn(*list), QStringList{"Zoë Ångström"});

    // Without an account the server's contacts have no rows, and as the local book is empty,
    // nothing is left after Populate.
    controller->SetAccount(nullptr);
    controller->Populate();
    EXPECT_EQ(list->RowCount(), 0);
}

// The book keeps the memberships of its own contacts only: a drop that holds a contact of the
// server's book or of the system's is refused whole, with a note that says why.
TEST_F(ServerAddressBookListTest, ADropTheBookCannotKeepAddsNobodyAndSaysWhy) {
    // The marks ~1 and ~2 take the refused contact and the group, which gives "not kept: Sys in
    // Sales" for the last case.
    services.SetText(QStringLiteral("AddressBookDropNotKept"), QStringLiteral("not kept: ~1 in ~2"));
    const std::shared_ptr<FXContact> local = MakeContact(QStringLiteral("Ann"), FXContact::KindLocal);
    for (const std::shared_ptr<FXContact>& contact :
         {local, MakeContact(QStringLiteral("Bob"), FXContact::KindLocal),
          MakeContact(QStringLiteral("Sys"), FXContact::KindSystem)})
        book->AppendInternal(contact);
    const std::shared_ptr<FXContactGroup> sales = MakeGroup(QStringLiteral("Sales"));
    sales->Append(local);
    book->AppendInternal(sales);
    list->SetController(std::make_shared<FXAddressBookController>(account, session));
    list->SetMultipleSelection(true);
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    // Looks at top-level rows only, so a name that also stands under an open group gives the
    // contact's own row, the one that can be dragged.
    const auto rowNamed = [&](const QString& name) {
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->Rows()->RowIndent(row) == 0 && list->Cell(row, 0) == name)
                return row;
        return -1;
    };
    const struct Case {
        const char* name;
        QStringList dragged;
        // The contact that the note names. In the mixed case Bob could be kept, but he is neither
        // added nor mentioned.
        const char* refused;
    } cases[] = {
        {"server", {"Harbour Legal"}, "Harbour Legal"},
        {"server and local", {"Bob", "Harbour Legal"}, "Harbour Legal"},
        {"system", {"Sys"}, "Sys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->clearSelection();
        for (const QString& name : c.dragged) {
            ASSERT_GE(rowNamed(name), 0) << name.toStdString();
            // The rows are selected one by one on top of the cleared selection, so the drag
            // carries every name of the case.
            list->SetSelected(rowNamed(name), true);
        }
        // Such contacts can be dragged; the refusal comes with the drop, which knows the target.
        const std::unique_ptr<FXDragMimeData> data = list->MakeDragData();
        ASSERT_TRUE(data);
        // Emptied before the drop, so that the size check below counts the notes of this case
        // alone.
        prompts.questions.clear();
        list->Controller()->EventDrop(data->Payload(), rowNamed(QStringLiteral("Sales")));
        // Sales must still hold just Ann. The check also ends the test before Contact(0) is read
        // from an empty group.
        ASSERT_EQ(sales->Count(), 1);
        EXPECT_EQ(sales->Contact(0), local);
        ASSERT_EQ(prompts.questions.size(), 1);
        EXPECT_EQ(prompts.questions.first().message, QStringLiteral("not kept: %1 in Sales").arg(c.refused));
    }
}

TEST_F(ServerAddressBookListTest, TheDemoContactsShowTheNumbersToDial) {
    const auto controller = std::make_shared<FXAddressBookController>(account, session);
    list->SetController(controller);
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    ASSERT_EQ(list->RowCount(), 2);
    // Pairs the name with column 2, the fax number, so that a failure shows whose number is wrong.
    QStringList numbers;
    for (int row = 0; row < list->RowCount(); ++row)
        numbers << list->Cell(row, 0) + QLatin1Char('|') + list->Cell(row, 2);
    // A smart dialling contact keeps its area code apart; the other holds the whole number.
    EXPECT_EQ(numbers, (QStringList{"Harbour Legal|718-555 0199", "Zoë Ångström|+46 8 555 0100"}));
}
