/*
 * Drives the download of server contacts: LoadServerContacts takes an account and a tab-separated
 * list, replaces the account's contacts with those of the list and files them in groups that the
 * book holds. The fixture supplies the book, the account, the preferences and a notice recorder,
 * whose heard list has one "hint:name" entry per notice in the order sent. A test that checks the
 * notices of a later step clears that list first.
 */
#include "AddressBookFixture.h"

#include "model/addressbook/FXContactHelper.h"
#include "platform/PlatformExceptions.h"

namespace {

// The doubled backslash puts a backslash and a t into the text, not a column break. Ann's Groups
// field is thus one field that names Sales between escaped tabs, and Bob's is a lone escaped tab
// that names no group. The line of blanks between them gives no contact.
const QString kSalesList = QStringLiteral("ID\tName\tFax Number\tGroups\r\n"
                                          "7\tAnn\t555 01\t\\tSales\\t\r\n"
                                          "   \r\n"
                                          "8\tBob\t555 02\t\\t\r\n");

} // namespace

TEST_F(AddressBookTest, ADownloadReplacesTheServerContactsOneNoticeEach) {
    book->LoadServerContacts(*account, kSalesList);
    ASSERT_EQ(Names(account->Contacts()), (QStringList{"Ann", "Bob"}));
    const std::shared_ptr<FXContact> ann = account->Contacts().first();
    EXPECT_EQ(ann->Kind(), FXContact::KindServer);
    EXPECT_EQ(ann->Value(QStringLiteral("UniqueServerID")).toString(), QStringLiteral("7"));
    EXPECT_EQ(ann->Value(QStringLiteral("FaxNumber")).toString(), QStringLiteral("555 01"));
    // A server contact is listed by its account and has no parent, while a system contact has the
    // book as its parent.
    EXPECT_FALSE(ann->Parent());
    // The list says "Sales"; the lookup by name ignores case.
    const std::shared_ptr<FXContactGroup> sales = book->Group(QStringLiteral("sales"));
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->Contact(0), ann);
    // The group and Ann's membership are announced before Ann herself. Bob is in no group and adds
    // a single notice.
    EXPECT_EQ(notices.heard,
              (QStringList{"ItemAdded:Sales", "ContactAdded:Sales", "ItemAdded:Ann", "ItemAdded:Bob"}));

    // The old contacts leave, the last first, and take their memberships with them: a group
    // left empty leaves the book rather than keep stale copies.
    notices.heard.clear();
    book->LoadServerContacts(*account, QStringLiteral("Name\nCid\n"));
    EXPECT_EQ(Names(account->Contacts()), QStringList{"Cid"});
    EXPECT_EQ(notices.heard, (QStringList{"ItemRemoved:Bob", "ItemRemoved:Ann", "ContactRemoved:Sales",
                                          "ItemRemoved:Sales", "ItemAdded:Cid"}));
    EXPECT_EQ(ann->Kind(), FXContact::KindServer);
    EXPECT_TRUE(ann->Groups()->isEmpty());
    EXPECT_FALSE(book->Group(QStringLiteral("Sales")));
}

TEST_F(AddressBookTest, ListsThatBringNoContactsStillRemoveTheOldOnes) {
    struct Case {
        const char* what;
        QString text;
        bool loadSetting;
    };
    // None of these brings a contact, but none is an error either: the load must still clear what
    // an earlier one left.
    const Case cases[] = {
        {"a header line alone", QStringLiteral("Name\tFax Number\n"), true},
        {"an empty text", QString(), true},
        {"the setting off", kSalesList, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first load of a row needs the setting on, so it is set here and not left to what the
        // row before chose.
        preferences.SetSetting("LoadServerAddressBook", true);
        book->LoadServerContacts(*account, QStringLiteral("Name\nOld\n"));
        notices.heard.clear();
        preferences.SetSetting("LoadServerAddressBook", c.loadSetting);
        book->LoadServerContacts(*account, c.text);
        EXPECT_TRUE(account->Contacts().isEmpty());
        EXPECT_EQ(notices.heard, QStringList{"ItemRemoved:Old"});
    }
}

TEST_F(AddressBookTest, ATextThatIsNoContactListKeepsTheContacts) {
    book->LoadServerContacts(*account, kSalesList);
    notices.heard.clear();
    // The text is refused with an exception before the old contacts are touched, so an error page
    // sent in place of a list cannot empty the account. An empty text, by contrast, does empty it.
    EXPECT_THROW(
        book->LoadServerContacts(*account, QStringLiteral("<html><body>Internal error</body></html>\n"
                                                          "<p>try later</p>\n")),
        UnsupportedFormatException);
    EXPECT_EQ(Names(account->Contacts()), (QStringList{"Ann", "Bob"}));
    EXPECT_TRUE(notices.heard.isEmpty());
}

TEST_F(AddressBookTest, ContactLinesAreReadByTheirHeaderNames) {
    // Values go by the header above them. Unknown is not stored but still takes up its column:
    // Dan's fifth field "extra" belongs to it, so the sixth, "Dan & Co", lands in Company.
    const QString list =
        QStringLiteral("Version\tFullName\tSmartDialing\tFullAddress\tUnknown\tCompany\tCity\n"
                       "\tDan\tTRUE\tMain St 1\\nFloor 2\textra\tDan & Co\n"
                       "2.0\tEve\tyes\n"
                       "3.0\tFay\t1\t\t\t\t\tbeyond the columns\n");
    book->LoadServerContacts(*account, list);
    ASSERT_EQ(Names(account->Contacts()), (QStringList{"Dan", "Eve", "Fay"}));
    const std::shared_ptr<FXContact> dan = account->Contacts().at(0);
    // A leading tab is an empty first field, not white space to trim.
    EXPECT_EQ(dan->Value(QStringLiteral("Version")).toString(), QString());
    EXPECT_EQ(dan->Value(QStringLiteral("SmartDialing")), QVariant(true));
    // The escaped line break of the list has become a real one, and the FullAddress column is
    // stored under Address1.
    EXPECT_EQ(dan->Value(QStringLiteral("Address1")).toString(), QStringLiteral("Main St 1\nFloor 2"));
    EXPECT_EQ(dan->Value(QStringLiteral("Company")).toString(), QStringLiteral("Dan & Co"));
    EXPECT_FALSE(dan->GetDictionary()->contains(QStringLiteral("Unknown")));
    // A short line keeps a new contact's values for the columns it lacks.
    const std::shared_ptr<FXContact> eve = account->Contacts().at(1);
    // "yes" does not read as true; "TRUE" and "1" do.
    EXPECT_EQ(eve->Value(QStringLiteral("SmartDialing")), QVariant(false));
    EXPECT_FALSE(eve->GetDictionary()->contains(QStringLiteral("Company")));
    // Fay's line has eight fields under seven headers. The surplus one does not cost her the
    // contact or shift her other values.
    EXPECT_EQ(account->Contacts().at(2)->Value(QStringLiteral("SmartDialing")), QVariant(true));
}

TEST_F(AddressBookTest, TheDownloadTeachesTheSessionItsFieldNames) {
    book->LoadServerContacts(*account, kSalesList);
    // The call gets a session ID and a dictionary but no header line, so the load above must have
    // kept the list's names for that session.
    const std::shared_ptr<QVariantMap> sent = FXContactHelper::ClientContactToServerContact(
        account->SessionID(), account->Contacts().first()->GetDictionary());
    ASSERT_TRUE(sent);
    // The keys are the list's spellings again: UniqueServerID goes back as ID and FaxNumber as
    // "Fax Number". Groups was a column too but is not sent.
    EXPECT_EQ(*sent, (QVariantMap{{"ID", "7"}, {"Name", "Ann"}, {"Fax Number", "555 01"}}));
}

TEST_F(AddressBookTest, EachAccountKeepsItsOwnServerContacts) {
    const std::shared_ptr<FXAccount> second = AddAccount(QStringLiteral("session-2"));
    book->LoadServerContacts(*account, kSalesList);
    book->LoadServerContacts(*second, QStringLiteral("Name\nZed\n"));
    book->UnloadServerContacts(*account);
    EXPECT_TRUE(account->Contacts().isEmpty());
    EXPECT_EQ(Names(second->Contacts()), QStringList{"Zed"});
}

TEST_F(AddressBookTest, PositionsRunOverGroupsLocalSystemAndTheAccountsServerContacts) {
    for (const char* name : {"Friends", "Work"}) {
        auto group = std::make_shared<FXContactGroup>();
        group->SetName(QLatin1String(name));
        book->AppendInternal(group);
    }
    for (const char* name : {"L1", "L2", "L3"})
        book->AppendInternal(MakeContact(QLatin1String(name), FXContact::KindLocal));
    const std::shared_ptr<FXContact> system = MakeContact(QStringLiteral("S1"), FXContact::KindSystem);
    book->AppendInternal(system);
    // Server and unattached contacts are never filed in the book's own lists.
    book->AppendInternal(MakeContact(QStringLiteral("X"), FXContact::KindServer));
    book->AppendInternal(MakeContact(QStringLiteral("Y"), FXContact::KindUnattached));
    const std::shared_ptr<FXAccount> second = AddAccount(QStringLiteral("session-2"));
    book->LoadServerContacts(*account, QStringLiteral("Name\nA1\nA2\nA3\nA4\n"));
    book->LoadServerContacts(*second, QStringLiteral("Name\nB1\nB2\n"));

    // Two groups, three local contacts and one system contact make 6; X and Y are not counted. The
    // second account adds its two server contacts, which makes 8.
    EXPECT_EQ(book->Count(nullptr), 6);
    EXPECT_EQ(book->Count(second.get()), 8);
    EXPECT_EQ(book->Item(5), system);
    // Position 6 lies past the book's own lists, so it is filled only when an account is named.
    // The first account has four contacts at 6 to 9, and 10 is past the end again.
    EXPECT_EQ(book->Item(6, nullptr), nullptr);
    EXPECT_EQ(book->Item(6, account.get()), account->Contacts().first());
    EXPECT_EQ(book->Item(10, account.get()), nullptr);
    EXPECT_EQ(system->Parent(), book);
    // The second account's contact stands where Item puts it with its own account.
    const std::shared_ptr<FXContact> b1 = second->Contacts().first();
    // A1 of the first account stands at 6 as well, so the position of a server contact identifies
    // it only together with its account.
    EXPECT_EQ(book->IndexOf(b1.get()), 6);
    EXPECT_EQ(book->Item(book->IndexOf(b1.get()), second.get()), b1);
    EXPECT_EQ(book->IndexOf(book->Item(1).get()), 1);
    EXPECT_EQ(book->IndexOf(MakeContact(QStringLiteral("Nobody"), FXContact::KindLocal).get()), -1);
    // A position past the end gives null, but a negative one throws.
    EXPECT_THROW(book->Item(-1), OutOfBoundsException);
}

TEST_F(AddressBookTest, RemovingAServerContactFromTheBookDetachesIt) {
    book->LoadServerContacts(*account, kSalesList);
    const std::shared_ptr<FXContact> ann = account->Contacts().first();
    notices.heard.clear();
    book->Remove(ann);
    EXPECT_EQ(Names(account->Contacts()), QStringList{"Bob"});
    // A reload leaves the old contacts their kind; Remove turns this one into an unattached
    // contact.
    EXPECT_EQ(ann->Kind(), FXContact::KindUnattached);
    // Ann was the last member of Sales, so the group goes with her.
    EXPECT_EQ(notices.heard, (QStringList{"ItemRemoved:Ann", "ContactRemoved:Sales", "ItemRemoved:Sales"}));
    // A contact the book does not hold is ignored.
    notices.heard.clear();
    book->Remove(ann);
    EXPECT_TRUE(notices.heard.isEmpty());
}
