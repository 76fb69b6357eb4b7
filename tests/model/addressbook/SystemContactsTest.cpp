/*
 * Loads vCard files from the contacts folder of a temporary home into the address book and checks
 * the system contacts that come of them. The fixture sets the book's file and turns the setting
 * on; a test then puts the cards in place, calls Load and reads the contacts back by position.
 * Load is also run with the setting off and with a folder that cannot be read.
 */
#include "AddressBookFixture.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

namespace {

QString ContactsFolder() {
    return QDir(TemporaryHome::Path()).filePath(QStringLiteral(".local/share/contacts"));
}

void CopyCards() {
    const QDir fixtures(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/vcards"));
    QDir().mkpath(ContactsFolder());
    // QFile::copy does not overwrite, so a card already in place counts as a failure. ASSERT_TRUE
    // leaves this helper only; the calling test goes on.
    for (const QString& name : fixtures.entryList({QStringLiteral("*.vcf")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(fixtures.filePath(name), QDir(ContactsFolder()).filePath(name)));
}

class SystemContactsTest : public AddressBookTest {
protected:
    SystemContactsTest() {
        book->SetFile(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Book.nvb")));
        preferences.SetSetting("LoadSystemAddressBook", true);
    }

    QList<std::shared_ptr<FXContact>> SystemContacts() const {
        QList<std::shared_ptr<FXContact>> contacts;
        for (int i = 0; i < book->Count(nullptr); ++i) {
            // Groups share these positions and fail the cast. Local contacts would pass it, but
            // these tests add none.
            if (const auto contact = std::dynamic_pointer_cast<FXContact>(book->Item(i)))
                contacts << contact;
        }
        return contacts;
    }
};

} // namespace

TEST_F(SystemContactsTest, EachFaxNumberOfACardIsOneContact) {
    CopyCards();
    EXPECT_TRUE(book->Load());

    const char* fields[] = {"FullName", "FaxNumber", "Email", "Company",    "Title",
                            "Address2", "City",      "State", "PostalCode", "Country"};
    // Columns follow the order of fields. The first three rows come from one card and differ in
    // the number alone; a field that a card lacks is expected as an empty string.
    const QStringList expected[] = {
        {"Ann Lee", "+1 555 0101", "ann@work.example", "Lee, Sons ; Co", "Head of Sales", "2 Work St, Unit 4",
         "Worktown", "WS", "22222", "Workland"},
        {"Ann Lee", "+1 555 0102", "ann@work.example", "Lee, Sons ; Co", "Head of Sales", "2 Work St, Unit 4",
         "Worktown", "WS", "22222", "Workland"},
        {"Ann Lee", "+1 555 0103", "ann@work.example", "Lee, Sons ; Co", "Head of Sales", "2 Work St, Unit 4",
         "Worktown", "WS", "22222", "Workland"},
        {"Zoë B Müller", "+49 30 555 0000", "", "", "", "", "", "", "", ""},
        {"Acme Fax Ltd.", "+1 555 0199", "", "Acme Fax Ltd.", "", "", "", "", "", ""},
        {"Okafor", "+44-20-7946-0000", "okafor@example.org", "", "", "", "", "", "", ""},
    };
    const QList<std::shared_ptr<FXContact>> contacts = SystemContacts();
    // Stops the test on a mismatch, because the loop uses the same index for expected.
    ASSERT_EQ(contacts.size(), int(std::size(expected)));
    for (int i = 0; i < contacts.size(); ++i) {
        EXPECT_EQ(contacts[i]->Kind(), FXContact::KindSystem);
        EXPECT_EQ(contacts[i]->Parent(), book);
        for (int f = 0; f < int(std::size(fields)); ++f)
            EXPECT_EQ(contacts[i]->Value(QLatin1String(fields[f])).toString(), expected[i][f])
                << "contact " << i << ", " << fields[f];
        EXPECT_TRUE(contacts[i]->Value(QStringLiteral("Address1")).toString().isEmpty());
    }
    // An unreadable card costs one log line and does not keep the others from loading.
    const QStringList passedOver =
        services.LogLines().filter(QStringLiteral("Passed over in the system address book"));
    ASSERT_EQ(passedOver.size(), 2) << services.LogLines().join(u'|').toStdString();
    EXPECT_TRUE(passedOver[0].contains(QStringLiteral("broken.vcf")));
    EXPECT_TRUE(passedOver[1].contains(QStringLiteral("unfinished.vcf")));
}

TEST_F(SystemContactsTest, TheSettingLoadsAndUnloadsThemAtTheNextLoad) {
    CopyCards();
    book->Load();
    book->LoadServerContacts(*account, QStringLiteral("Name\nSrv\n"));
    ASSERT_EQ(SystemContacts().size(), 6);
    notices.heard.clear();
    preferences.SetSetting("LoadSystemAddressBook", false);
    // With the setting off Load answers false, yet it still takes out the six contacts loaded
    // before.
    EXPECT_FALSE(book->Load());
    // The last contact leaves first, the reverse of the order they were loaded in.
    EXPECT_EQ(notices.heard,
              (QStringList{"ItemRemoved:Okafor", "ItemRemoved:Acme Fax Ltd.", "ItemRemoved:Zoë B Müller",
                           "ItemRemoved:Ann Lee", "ItemRemoved:Ann Lee", "ItemRemoved:Ann Lee"}));
    // Srv belongs to the account and stays when the system contacts go.
    EXPECT_EQ(book->Count(account.get()), 1);
    preferences.SetSetting("LoadSystemAddressBook", true);
    book->Load();
    EXPECT_EQ(SystemContacts().size(), 6);
}

TEST_F(SystemContactsTest, AFolderThatCannotBeReadIsReportedAndTriedAgain) {
    // Only the parent becomes a folder. A plain file then takes the name of the contacts folder,
    // so it cannot be listed.
    QDir().mkpath(QFileInfo(ContactsFolder()).path());
    QFile(ContactsFolder()).open(QIODevice::WriteOnly);
    services.ExpectErrors();
    // The failure is reported through the services and not by the return value, which is true
    // here.
    EXPECT_TRUE(book->Load());
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_TRUE(services.ReportedErrors()[0].message.contains(ContactsFolder()))
        << services.ReportedErrors()[0].message.toStdString();
    EXPECT_EQ(book->Count(nullptr), 0);

    // The file has to go first, or CopyCards could not make a folder of that name.
    QFile::remove(ContactsFolder());
    CopyCards();
    book->Load();
    EXPECT_EQ(SystemContacts().size(), 6);
}
