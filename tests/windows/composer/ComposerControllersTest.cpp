/*
 * Drives the contacts controller and the recipients controller, each attached to a bare list box,
 * and reads rows, headings, widths and tags back from the lists. Both follow one address book, so
 * a test changes a contact, a group or an account and then looks at what the rows became. The
 * contacts controller also gets a pointer to the recipients list, whose entries it leaves out when
 * it fills. Sort and column widths pass from one controller to the next through the preferences,
 * so a test that wants a stored layout writes it before it binds.
 */
#include "ComposerBookFixture.h"

#include "model/FXChangeHints.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXFax.h"
#include "platform/UiThread.h"
#include "support/TemporaryHome.h"
#include "ui/foundation/FXStyle.h"
#include "ui/listkit/FXListBox.h"
#include "windows/composer/FXContactsController.h"
#include "windows/composer/FXRecipientsController.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The name column, top to bottom, member rows indented by two blanks.
QStringList NameColumn(const FXListBox& list) {
    QStringList names;
    // A top-level row has indent 0 and gets no blanks, a member row has indent 1 and gets two. An
    // open Sales group holding Bob thus reads "Sales", "  Bob", which tells a member from the same
    // contact's own row.
    for (int row = 0; row < list.RowCount(); ++row)
        names << QString(list.Rows()->RowIndent(row) * 2, QLatin1Char(' ')) + list.Cell(row, 0);
    return names;
}

// Compares the bare cell text, without the indent that NameColumn adds, and takes the topmost
// match. A contact that shows both under an open group and in a row of its own is found under the
// group. The result is -1 when no row has the name, and the callers here use it unchecked.
int RowForName(const FXListBox& list, const char* name) {
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.Cell(row, 0) == QLatin1String(name))
            return row;
    }
    return -1;
}

// The number of cells follows the list: four for contacts, five for recipients, where the mode
// stands between fax number and e-mail.
QStringList RowCells(const FXListBox& list, int row) {
    QStringList cells;
    for (int column = 0; column < list.ColumnCount(); ++column)
        cells << list.Cell(row, column);
    return cells;
}

// The composer's two lists, each a bare list box with its controller, over the application's
// address book and the fixture's account.
class ComposerControllersTest : public ComposerBookTest {
protected:
    // The controllers are detached while both lists, the account and the counter still exist.
    // Members are destroyed in reverse order, so the recipients list would go before the contacts
    // list, whose controller holds a pointer to it. The view callbacks also capture this fixture.
    ~ComposerControllersTest() override {
        contactsList.SetController(nullptr);
        recipientsList.SetController(nullptr);
    }

    // A server contact goes into the account's own list and the other kinds go into the
    // application's book. Company and e-mail are set before the contact is added, so a bound list
    // sees one newcomer and not two further edits. An omitted company or e-mail is stored as an
    // empty string.
    std::shared_ptr<FXContact> AddContact(const QString& name, const QString& company = {},
                                          const QString& email = {}, int kind = FXContact::KindLocal) {
        std::shared_ptr<FXContact> contact = MakeContact(name, kind);
        contact->SetValue(QStringLiteral("Company"), company);
        contact->SetValue(QStringLiteral("Email"), email);
        if (kind == FXContact::KindServer)
            account->Contacts() << contact;
        else
            book->AppendInternal(contact);
        return contact;
    }
    // The account is handed over as a function that reads the fixture's member when it is called,
    // not as a fixed pointer. The recipients list is passed by address and need not have a
    // controller yet, as several tests bind contacts first or alone.
    std::shared_ptr<FXContactsController> BindContacts() {
        auto controller = std::make_shared<FXContactsController>([this] { return account; }, &recipientsList);
        controller->SetViewChanged([this] { ++viewChanges; });
        contactsList.SetController(controller);
        return controller;
    }
    // Makes a new controller on each call, so binding again takes the layout from the preferences
    // as a newly opened composer would.
    std::shared_ptr<FXRecipientsController> BindRecipients() {
        auto controller = std::make_shared<FXRecipientsController>();
        controller->SetViewChanged([this] { ++viewChanges; });
        recipientsList.SetController(controller);
        return controller;
    }
    // The variant is asked for exactly a shared pointer to FXObject and yields null for a cell
    // without such a tag. A caller that wants the membership behind a member row has to cast down
    // from there and check the result.
    std::shared_ptr<FXObject> MemberAt(const FXListBox& list, int row) const {
        return list.CellTag(row, 0).value<std::shared_ptr<FXObject>>();
    }

    FXListBox contactsList;
    FXListBox recipientsList;
    // Both controllers count here, so a test that binds the two compares with an earlier reading
    // instead of a fixed number.
    int viewChanges = 0;
};

} // namespace

TEST_F(ComposerControllersTest, ListsHaveTheirHeadingsAndWidths) {
    // Each text is its own key without the first eight letters, so "ComposerEmailColumn" gives the
    // heading "EmailColumn". A heading taken from the wrong key then shows up by name. The texts
    // are in place before the controllers are bound.
    for (const char* key : {"ComposerContactsColumn", "ComposerRecipientsColumn", "ComposerCompanyColumn",
                            "ComposerFaxNumberColumn", "ComposerEmailAsColumn", "ComposerEmailColumn"})
        services.SetText(QLatin1String(key), QLatin1String(key).sliced(8));
    BindContacts();
    BindRecipients();
    EXPECT_EQ(contactsList.RowCount(), 0);
    EXPECT_EQ(contactsList.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("EmailColumn"));
    QStringList contactHeadings, recipientHeadings;
    for (int column = 0; column < contactsList.ColumnCount(); ++column)
        contactHeadings << contactsList.model()->headerData(column, Qt::Horizontal).toString();
    for (int column = 0; column < recipientsList.ColumnCount(); ++column)
        recipientHeadings << recipientsList.model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(contactHeadings,
              (QStringList{"ContactsColumn", "CompanyColumn", "FaxNumberColumn", "EmailColumn"}));
    EXPECT_EQ(recipientHeadings, (QStringList{"RecipientsColumn", "CompanyColumn", "FaxNumberColumn",
                                              "EmailAsColumn", "EmailColumn"}));
    // The default four widths; the recipients' mode column gets 45 of its own, or what its
    // heading needs to show whole.
    const int mode =
        std::max(45, recipientsList.header()->sectionSizeHint(FXRecipientsController::ModeColumn));
    // The expected width is the larger of 45 and the heading's own need. If the heading fitted
    // into 45, the checks below would pass even for a controller that ignores the heading, so the
    // test stops here in that case.
    ASSERT_GT(mode, 45) << "a heading wider than 45";
    EXPECT_EQ(contactsList.ColumnWidths(), QStringLiteral("94,94,94,*"));
    EXPECT_EQ(recipientsList.ColumnWidths(), QStringLiteral("94,94,94,%1,*").arg(mode));

    // The width of a column that nobody has sized. The cases tell by it whether the mode column
    // was given a width or left as it was: four stored widths lose their last one, 83, to the mode
    // width, while three stored widths leave the fourth column at this default.
    const int fresh = recipientsList.header()->defaultSectionSize();
    struct Case {
        QString stored;
        QString shown;
    } cases[] = {
        {"80,81,82,83,*", "80,81,82,83,*"},
        {"80,81,82,83", QStringLiteral("80,81,82,%1,*").arg(mode)},
        {"80,81,82", QStringLiteral("80,81,82,%1,*").arg(fresh)},
    };
    for (const Case& c : cases) {
        // The order matters. The old controller goes first, because its layout ends up in the same
        // setting and could overwrite the case's value. The widths are then reset, so that none
        // from the case before can pass for a restored one, and after that the stored value is
        // written and read by a new controller.
        recipientsList.SetController(nullptr);
        recipientsList.SetColumnWidths(QStringLiteral("%1,%1,%1,%1,*").arg(fresh));
        preferences.SetSetting("ComposerRecipientColumnWidths", c.stored);
        BindRecipients();
        EXPECT_EQ(recipientsList.ColumnWidths(), c.shown) << c.stored.toStdString();
    }
}

TEST_F(ComposerControllersTest, WidthsAndSortComeBackInTheNextComposer) {
    AddContact(QStringLiteral("Ann"), QStringLiteral("Zeta"));
    AddContact(QStringLiteral("Bob"), QStringLiteral("Acme"));
    BindContacts();
    BindRecipients();
    ASSERT_EQ(NameColumn(contactsList), (QStringList{"Ann", "Bob"})) << "by name ascending at first";

    // The user sorts by company, descending, and widens columns.
    contactsList.SetColumnSortDirection(1, FXDragListBox::SortDescending);
    // The press makes company the sort column and keeps the direction set just before it, as the
    // stored ascending flag is false afterwards.
    contactsList.PressHeader(1);
    contactsList.SetColumnWidths(QStringLiteral("120,90,70,*"));
    recipientsList.SetColumnWidths(QStringLiteral("100,90,80,50,*"));
    // The settings are read after both lists have let go of their controllers, the last moment at
    // which these can store the layout.
    contactsList.SetController(nullptr);
    recipientsList.SetController(nullptr);
    EXPECT_EQ(preferences.StringSetting("ComposerContactColumnWidths"), QStringLiteral("120,90,70,*"));
    EXPECT_EQ(preferences.IntegerSetting("ComposerContactSortedColumn"), 1);
    EXPECT_FALSE(preferences.BooleanSetting("ComposerContactSortedAscending"));
    EXPECT_EQ(preferences.StringSetting("ComposerRecipientColumnWidths"), QStringLiteral("100,90,80,50,*"));

    // New lists and new controllers share nothing with the old ones but the preferences, the book
    // and the account, so the layout they show must come from the stored settings.
    FXListBox nextContacts;
    FXListBox nextRecipients;
    auto contacts = std::make_shared<FXContactsController>([this] { return account; }, &nextRecipients);
    nextContacts.SetController(contacts);
    nextRecipients.SetController(std::make_shared<FXRecipientsController>());
    EXPECT_EQ(contacts->SortedColumn, 1);
    EXPECT_FALSE(contacts->SortAscending);
    // Descending by company puts Ann of Zeta before Bob of Acme, which is also the order by name.
    // The rows alone would not show that the sort came back, so the two checks on the controller's
    // fields above are needed too. Ascending by company would give Bob, Ann.
    EXPECT_EQ(NameColumn(nextContacts), (QStringList{"Ann", "Bob"})) << "Zeta before Acme";
    EXPECT_EQ(nextContacts.ColumnWidths(), QStringLiteral("120,90,70,*"));
    EXPECT_EQ(nextRecipients.ColumnWidths(), QStringLiteral("100,90,80,50,*"));
    // The contacts controller points at the other local list, which is destroyed first, so both
    // are detached before the scope ends.
    nextContacts.SetController(nullptr);
    nextRecipients.SetController(nullptr);
}

TEST_F(ComposerControllersTest, GroupsStayAboveContactsInEitherDirection) {
    AddGroup(QStringLiteral("Sales"), {MakeContact(QStringLiteral("Member"), FXContact::KindLocal)});
    AddGroup(QStringLiteral("Admins"), {MakeContact(QStringLiteral("Member"), FXContact::KindLocal)});
    AddContact(QStringLiteral("Bob"), QStringLiteral("Zeta"));
    AddContact(QStringLiteral("ann"), QStringLiteral("Acme"));
    AddContact(QStringLiteral("Cy"), QStringLiteral("Mid"), {}, FXContact::KindServer);
    // By name the groups turn round with the direction, yet stay on top. They have no company, so
    // sorting by column 1 leaves them in the order they were added, Sales then Admins, both ways.
    // The lower-case "ann" before "Bob" shows that names compare without regard to case, since by
    // character code a capital B comes first.
    struct Case {
        int column;
        bool ascending;
        QStringList names;
    } cases[] = {
        {0, true, {"Admins", "Sales", "ann", "Bob", "Cy"}},
        {0, false, {"Sales", "Admins", "Cy", "Bob", "ann"}},
        {1, true, {"Sales", "Admins", "ann", "Cy", "Bob"}},
        {1, false, {"Sales", "Admins", "Bob", "Cy", "ann"}},
    };
    for (const Case& c : cases) {
        // The sort is given through the settings and not by pressing a header, so each case has to
        // store it before a new controller is bound.
        preferences.SetSetting("ComposerContactSortedColumn", c.column);
        preferences.SetSetting("ComposerContactSortedAscending", c.ascending);
        BindContacts();
        EXPECT_EQ(NameColumn(contactsList), c.names)
            << "column " << c.column << (c.ascending ? " ascending" : " descending");
    }
}

TEST_F(ComposerControllersTest, AnOpenGroupShowsItsMembersInBothLists) {
    const std::shared_ptr<FXContact> bob =
        AddContact(QStringLiteral("Bob"), QStringLiteral("Zeta"), QStringLiteral("bob@zeta.example"));
    bob->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555 01"));
    const std::shared_ptr<FXContact> ann = AddContact(QStringLiteral("Ann"));
    const std::shared_ptr<FXContact> cid = AddContact(QStringLiteral("Cid"), {}, {}, FXContact::KindSystem);
    // Bob, Cid, Ann is neither ascending nor descending by name, so the member rows can only match
    // it by following the group and not the list's sort.
    const std::shared_ptr<FXContactGroup> sales = AddGroup(QStringLiteral("Sales"), {bob, cid, ann});
    const std::shared_ptr<FXContactGroup> closed = AddGroup(QStringLiteral("Closed"), {ann});
    BindContacts();
    const std::shared_ptr<FXRecipientsController> recipients = BindRecipients();
    recipients->AppendRecipient(sales);
    recipients->AppendRecipient(closed);
    // The contacts list was filled before the groups became recipients, so it still has a Sales
    // row to open. Sorting puts Closed above it, hence the search by name. The recipients keep the
    // order they were added in, which makes Sales row 0 there.
    contactsList.SetExpanded(RowForName(contactsList, "Sales"), true);
    recipientsList.SetExpanded(0, true);

    // The first member stands right below its group. In the contacts list Closed is row 0 and
    // Sales row 1, so the members take rows 2 to 4; among the recipients they take rows 1 to 3.
    struct Case {
        const FXListBox& list;
        int first;
        QStringList bobCells;
    } cases[] = {
        {contactsList, RowForName(contactsList, "Sales") + 1, {"Bob", "Zeta", "555 01", "bob@zeta.example"}},
        {recipientsList, 1, {"Bob", "Zeta", "555 01", "To:", "bob@zeta.example"}},
    };
    for (const Case& c : cases) {
        const QStringList names = NameColumn(c.list).mid(c.first, 3);
        EXPECT_EQ(names, (QStringList{"  Bob", "  Cid", "  Ann"})) << "the group's own order";
        EXPECT_EQ(RowCells(c.list, c.first), c.bobCells);
        for (int member = 0; member < 3; ++member) {
            // A member row is tagged with the membership, which knows both contact and group, and
            // not with the contact alone. Ann belongs to two groups, so the contact by itself
            // would not say under which of them the row stands.
            const auto membership =
                std::dynamic_pointer_cast<FXGroupedContact>(MemberAt(c.list, c.first + member));
            ASSERT_TRUE(membership) << member;
            EXPECT_EQ(membership->Contact(), sales->Contact(member));
            EXPECT_EQ(membership->Group(), sales);
        }
        EXPECT_FALSE(c.list.CellTag(c.first, 1).isValid());
    }
    // A member starts out as To, unlike a contact added as a recipient in its own right, which
    // starts as BCC.
    EXPECT_EQ(recipients->Mode(1), FXFax::ModeTo);
    EXPECT_EQ(recipients->Mode(0), QString()) << "a group row has no mode of its own";

    // A member joining the open group rebuilds its rows; the closed group stays closed.
    const std::shared_ptr<FXContact> dan = AddContact(QStringLiteral("Dan"));
    // Dan joins both groups, but gets a row just under the open one. The recipients then run Sales
    // 0, Bob 1, Cid 2, Ann 3, Dan 4, Closed 5, which is why his mode is read at row 4.
    sales->Append(dan);
    closed->Append(dan);
    EXPECT_EQ(NameColumn(recipientsList),
              (QStringList{"Sales", "  Bob", "  Cid", "  Ann", "  Dan", "Closed"}));
    EXPECT_EQ(recipients->Mode(4), FXFax::ModeTo);
    EXPECT_TRUE(NameColumn(contactsList).contains(QStringLiteral("  Dan")));

    // A renamed member shows its new name under the open group; the mode it has stays.
    bob->SetValue(QStringLiteral("FullName"), QStringLiteral("Robert"));
    EXPECT_EQ(NameColumn(recipientsList),
              (QStringList{"Sales", "  Robert", "  Cid", "  Ann", "  Dan", "Closed"}));
    EXPECT_EQ(recipients->Mode(1), FXFax::ModeTo);
    // Bob has two rows in the contacts list, one under Sales and one of his own below the groups,
    // and the rename has to reach both. The filter keeps every name containing the text, so the
    // blanks of the member row do not hide it.
    EXPECT_EQ(NameColumn(contactsList).filter(QStringLiteral("Robert")), (QStringList{"  Robert", "Robert"}));
}

TEST_F(ComposerControllersTest, RowsAreStripedAlsoUnderAnOpenGroup) {
    const std::shared_ptr<FXContact> ann = AddContact(QStringLiteral("Ann"));
    const std::shared_ptr<FXContact> bob = AddContact(QStringLiteral("Bob"));
    const std::shared_ptr<FXContactGroup> group = AddGroup(QStringLiteral("Group"), {ann, bob});
    AddContact(QStringLiteral("Cid"));
    BindContacts();
    const std::shared_ptr<FXRecipientsController> recipients = BindRecipients();
    // The element type is spelled out because a group and a contact have different pointer types,
    // which a plain braced list could not deduce.
    for (const auto& item : std::initializer_list<std::shared_ptr<FXAddressBookItem>>{group, ann, bob})
        recipients->AppendRecipient(item);
    contactsList.SetExpanded(0, true);
    recipientsList.SetExpanded(0, true);
    const FXStyle& style = FXStyle::Current();
    // With the group open the contacts list has six rows and the recipients list five. The colour
    // goes by the visible row number, so the first member, row 1, gets the alternate colour and
    // the count runs on past the last member.
    for (FXListBox* list : {&contactsList, &recipientsList}) {
        ASSERT_GE(list->RowCount(), 4);
        for (int row = 0; row < list->RowCount(); ++row) {
            // The cell starts black, so a part left unpainted differs from the stripe colour. Two
            // opposite corners are checked to see that the whole rectangle was filled. The column
            // varies as row modulo 3, which stays within both lists.
            QImage cell(8, 6, QImage::Format_RGB32);
            cell.fill(Qt::black);
            QPainter g(&cell);
            // The list box still draws its selection over the stripe.
            EXPECT_FALSE(list->Controller()->EventCellBackgroundPaint(g, cell.rect(), row, row % 3));
            g.end();
            const QColor expected = row % 2 ? style.ListAltBackRowColor : style.ListBackRowColor;
            EXPECT_EQ(cell.pixelColor(0, 0), expected) << row;
            EXPECT_EQ(cell.pixelColor(7, 5), expected) << row;
        }
    }
}

TEST_F(ComposerControllersTest, TheContactsListFollowsTheBooksNotices) {
    const std::shared_ptr<FXContact> abbot = AddContact(QStringLiteral("Abbot"));
    AddContact(QStringLiteral("Cabot"));
    const std::shared_ptr<FXContactsController> contacts = BindContacts();
    contacts->FilterValue = QStringLiteral("ab");
    // The filter fields are plain values that take effect when the list is filled again. Cabot
    // contains "ab" but does not begin with it, so the filter starts out as a comparison with the
    // beginning of the name, without regard to case.
    contacts->Populate();
    ASSERT_EQ(NameColumn(contactsList), QStringList{"Abbot"});

    // A newcomer shows whatever the filter, until a change of it runs the filter again.
    const std::shared_ptr<FXContact> zed = AddContact(QStringLiteral("Zed"));
    EXPECT_EQ(NameColumn(contactsList), (QStringList{"Abbot", "Zed"}));
    EXPECT_EQ(viewChanges, 1);
    zed->SetValue(QStringLiteral("Company"), QStringLiteral("Zeta"));
    EXPECT_EQ(NameColumn(contactsList), QStringList{"Abbot"});

    // Another account's server contact never joins; the sending account's does.
    const std::shared_ptr<FXAccount> other = AddAccount(QStringLiteral("session-2"));
    // Both newcomers fail the filter, so it cannot be what keeps Other out; the difference lies in
    // the account each was added to.
    other->AddLocalCopyOfServerContact(MakeContact(QStringLiteral("Other"), FXContact::KindServer));
    account->AddLocalCopyOfServerContact(MakeContact(QStringLiteral("Own"), FXContact::KindServer));
    EXPECT_EQ(NameColumn(contactsList), (QStringList{"Abbot", "Own"}));

    // Abbott still passes the filter and stays. Own would fail it but stays as well, so an edit
    // tests the edited contact again and not the whole list.
    abbot->SetValue(QStringLiteral("FullName"), QStringLiteral("Abbott"));
    EXPECT_EQ(NameColumn(contactsList), (QStringList{"Abbott", "Own"}));
    book->Remove(abbot);
    EXPECT_EQ(NameColumn(contactsList), QStringList{"Own"});
    // The total equals one call for each of the six changes since binding, counting the other
    // account's contact, which added no row. Binding and the direct Populate added nothing, as the
    // count of 1 after Zed shows.
    EXPECT_EQ(viewChanges, 6);
}

TEST_F(ComposerControllersTest, TheRecipientsListFollowsTheBookAndKeepsModes) {
    const std::shared_ptr<FXContact> ann = AddContact(QStringLiteral("Ann"), QStringLiteral("Acme"));
    const std::shared_ptr<FXContact> bob = AddContact(QStringLiteral("Bob"));
    const std::shared_ptr<FXContactGroup> group = AddGroup(QStringLiteral("Group"), {ann});
    const std::shared_ptr<FXRecipientsController> recipients = BindRecipients();
    recipients->AppendRecipient(ann);
    // With -1 as the position Bob lands after Ann, at the end. The mode is given as its shown
    // text, "CC:", and reads back as the CC mode.
    recipients->AppendRecipient(bob, -1, QStringLiteral("CC:"));
    recipients->AppendRecipient(group);
    recipientsList.SetExpanded(2, true);
    ASSERT_EQ(NameColumn(recipientsList), (QStringList{"Ann", "Bob", "Group", "  Ann"}));
    EXPECT_EQ(recipients->Mode(0), FXFax::ModeBCC) << "a new contact row";
    EXPECT_EQ(recipients->Mode(1), FXFax::ModeCC);
    EXPECT_EQ(recipientsList.Cell(1, FXRecipientsController::ModeColumn), QStringLiteral("CC:"));

    // Only a contact row takes a mode, and only a known one.
    EXPECT_TRUE(recipients->SetMode(0, FXFax::ModeTo));
    EXPECT_FALSE(recipients->SetMode(0, QStringLiteral("To:"))) << "unchanged";
    EXPECT_FALSE(recipients->SetMode(1, QStringLiteral("Cc everybody")));
    EXPECT_FALSE(recipients->SetMode(2, FXFax::ModeCC));
    EXPECT_EQ(recipientsList.Cell(0, FXRecipientsController::ModeColumn), QStringLiteral("To:"));

    // An edit refreshes the row's cells but not its mode; a new language shows the mode anew.
    ann->SetValue(QStringLiteral("Company"), QStringLiteral("Zeta"));
    EXPECT_EQ(RowCells(recipientsList, 0), (QStringList{"Ann", "Zeta", "", "To:", ""}));
    // The mode is kept apart from the text that shows it. After Localize the To rows, Ann's own
    // and the one under the group, read "An:" while the mode itself is the same, and Bob's "CC:"
    // stays because its text was not replaced.
    services.SetText(QStringLiteral("ComposerEmailAsTo"), QStringLiteral("An:"));
    recipientsList.Localize();
    EXPECT_EQ(recipients->Mode(0), FXFax::ModeTo);
    EXPECT_EQ(recipientsList.Cell(0, FXRecipientsController::ModeColumn), QStringLiteral("An:"));
    EXPECT_EQ(recipientsList.Cell(3, FXRecipientsController::ModeColumn), QStringLiteral("An:"));
    EXPECT_EQ(recipientsList.Cell(1, FXRecipientsController::ModeColumn), QStringLiteral("CC:"));

    // A newcomer to the book is no recipient; a contact gone from it stays one, as the fax
    // holds it until the user removes it.
    const int before = viewChanges;
    AddContact(QStringLiteral("Cid"));
    EXPECT_EQ(NameColumn(recipientsList), (QStringList{"Ann", "Bob", "Group", "  Ann"}));
    // The notice is sent straight through the model, so the controller is told of a removal
    // without the book being touched.
    recipients->Model()->Changed(ann.get(), FXChangeHints::ItemRemoved);
    EXPECT_EQ(NameColumn(recipientsList), (QStringList{"Ann", "Bob", "Group", "  Ann"}));
    // Neither notice altered a row, yet each was passed on, so a view change does not mean that
    // the rows differ.
    EXPECT_EQ(viewChanges, before + 2);
}

TEST_F(ComposerControllersTest, TheContactsListLeavesOutRecipientsAndFilters) {
    const std::shared_ptr<FXContact> abbot =
        AddContact(QStringLiteral("Abbot"), QStringLiteral("Acme"), QStringLiteral("abbot@acme.example"));
    AddContact(QStringLiteral("Cabot"), {}, QStringLiteral("cabot@acme.example"));
    const std::shared_ptr<FXContactGroup> abbeys =
        AddGroup(QStringLiteral("Abbeys"), {MakeContact(QStringLiteral("Monk"), FXContact::KindLocal)});
    const std::shared_ptr<FXContactsController> contacts = BindContacts();
    const std::shared_ptr<FXRecipientsController> recipients = BindRecipients();
    // The group passes filters on the name alone: it is missing from both company cases, even
    // where an empty company is asked for. A field number outside the known ones, such as 7,
    // filters no contact, so Abbot and Cabot show although neither begins with "x". Monk is a
    // member of a closed group and does not appear.
    struct Case {
        int field;
        int condition;
        const char* value;
        QStringList names;
    } cases[] = {
        {FXContactsController::NameField, FXListFilter::StartsWith, "", {"Abbeys", "Abbot", "Cabot"}},
        {FXContactsController::NameField, FXListFilter::StartsWith, "AB", {"Abbeys", "Abbot"}},
        {FXContactsController::NameField, FXListFilter::EndsWith, "bot", {"Abbot", "Cabot"}},
        {FXContactsController::NameField, FXListFilter::Contains, "bbe", {"Abbeys"}},
        {FXContactsController::NameField, FXListFilter::Is, "cabot", {"Cabot"}},
        {FXContactsController::CompanyField, FXListFilter::IsEmpty, "", {"Cabot"}},
        {FXContactsController::CompanyField, FXListFilter::DoesNotContain, "x", {"Abbot", "Cabot"}},
        {FXContactsController::EmailField, FXListFilter::StartsWith, "cab", {"Cabot"}},
        {7, FXListFilter::StartsWith, "x", {"Abbot", "Cabot"}},
    };
    for (const Case& c : cases) {
        contacts->FilterField = c.field;
        contacts->FilterCondition = c.condition;
        contacts->FilterValue = QLatin1String(c.value);
        contacts->Populate();
        EXPECT_EQ(NameColumn(contactsList), c.names)
            << "field " << c.field << " condition " << c.condition << " '" << c.value << "'";
    }

    // Adding recipients is followed by Populate, which compares with the recipients list and drops
    // Abbot and the group. The value is cleared first, so that Cabot's row does not depend on the
    // last case's "x".
    recipients->AppendRecipient(abbot);
    recipients->AppendRecipient(abbeys);
    contacts->FilterValue.clear();
    contacts->Populate();
    EXPECT_EQ(NameColumn(contactsList), QStringList{"Cabot"});
}
