/*
 * Checks the import of delimited text at two levels. ParseContact() is first tried alone, on one
 * record and a column mapping, and then the whole action runs from the file dialog through the
 * mapping window to the address book. In the whole runs the records come from the opener's
 * importMapping, not from the chosen path, which no test here writes to. The file dialog is
 * answered at once when chosen is set, or later through pending, which lets a test look at the
 * action while it waits.
 */
#include "HostWindows.h"
#include "ImportFixture.h"

#include "actions/FXImportDelimitedAction.h"
#include "model/addressbook/FXAddressBookHeaders.h"
#include "model/addressbook/FXCountryTable.h"
#include "model/addressbook/FXImportRecord.h"

namespace {

using H = FXAddressBookHeaders;

// Adds to the import fixture a country table, Italy as the default country and an opener that
// answers the mapping window.
class ImportDelimitedTest : public ImportTest {
protected:
    ImportDelimitedTest() {
        countries.Load();
        services.SetCountries(&countries);
        // The name that the smart dialing case expects in Country: the code IT leads to this text
        // and to the country code 39.
        services.SetText(QStringLiteral("CountryItaly"), QStringLiteral("Italy"));
        preferences.SetSetting(QStringLiteral("Country"), QStringLiteral("IT"));
    }
    // The services belong to a base class and outlive countries, so their pointer to the table is
    // taken back before the table is destroyed.
    ~ImportDelimitedTest() override { services.SetCountries(nullptr); }

    // What the mapping window answers after its import button: the records of the text.
    static FXDocumentOpener::ImportMapping Mapped(const QString& text) {
        FXDocumentOpener::ImportMapping mapping;
        mapping.Canceled = false;
        // Positions count from 0: "Ann,555,Main St" gives the name Ann, the fax number 555 and the
        // address Main St. A record with two columns, such as "Ann,555", has nothing at position
        // 2.
        mapping.Map.FullNameIndex = 0;
        mapping.Map.FaxNumberIndex = 1;
        mapping.Map.Address1Index = 2;
        mapping.Records = FXImportRecord::FromText(text);
        return mapping;
    }

    const QString file = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Clients.csv"));
    FXCountryTable countries;
    RecordingOpener opener;
};

} // namespace

// Each case maps some fields to columns, parses one line and compares the contact's whole
// dictionary, so a field too many fails just as a missing one does. Version is therefore listed in
// every case.
TEST_F(ImportDelimitedTest, AContactTakesTheMappedColumnsOfItsRecord) {
    const QString version = QStringLiteral("Version");
    const struct {
        const char* what;
        // A line of the file, cut as the mapping window cuts it.
        const char* line;
        // Pointers to the index members of the headers, each with its column. The order of the
        // pairs does not settle a clash: the first case lists LastNameIndex before FullNameIndex,
        // both on column 0, and still expects "Ann Lee" as FullName.
        QList<std::pair<int H::*, int>> map;
        // The code of the default country. "ZZ" is the case without a usable default, where
        // neither a country name nor a country code is filled in.
        const char* country;
        QVariantMap fields;
    } cases[] = {
        {"two fields on one column: the earlier in order; unmapped kinds of column play no part",
         "Ann Lee,Acme,555",
         {{&H::LastNameIndex, 0},
          {&H::FullNameIndex, 0},
          {&H::CompanyIndex, 1},
          {&H::AlternateIndex, 2},
          {&H::VersionIndex, 2},
          {&H::GroupsIndex, 1}},
         "IT",
         {{"FullName", "Ann Lee"}, {"Company", "Acme"}, {version, "1.0"}}},
        {"a short record leaves the later fields absent; an empty column stores empty text",
         ",555",
         {{&H::FullNameIndex, 0}, {&H::FaxNumberIndex, 1}, {&H::EmailIndex, 2}},
         "IT",
         {{"FullName", ""}, {"FaxNumber", "555"}, {version, "1.0"}}},
        {"\"TRUE\" is smart dialing, and the default country fills the missing country",
         "TRUE",
         {{&H::SmartDialingIndex, 0}},
         "IT",
         {{"SmartDialing", true}, {"Country", "Italy"}, {"CountryCode", "39"}, {version, "1.0"}}},
        {"\"1\" is smart dialing; a country of the record stays",
         "1,Malta",
         {{&H::SmartDialingIndex, 0}, {&H::CountryIndex, 1}},
         "IT",
         {{"SmartDialing", true}, {"Country", "Malta"}, {"CountryCode", "39"}, {version, "1.0"}}},
        {"\"yes\" is no smart dialing, and no country is added",
         "yes",
         {{&H::SmartDialingIndex, 0}},
         "IT",
         {{"SmartDialing", false}, {version, "1.0"}}},
        {"smart dialing without a default country keeps the record's empty country",
         "true,",
         {{&H::SmartDialingIndex, 0}, {&H::CountryIndex, 1}},
         "ZZ",
         {{"SmartDialing", true}, {"Country", ""}, {version, "1.0"}}},
        {"a typed \\n splits the first address line only",
         "Main St\\nSuite 4,Main St\\nSuite 4",
         {{&H::Address1Index, 0}, {&H::Address2Index, 1}},
         "IT",
         {{"Address1", "Main St\nSuite 4"}, {"Address2", "Main St\\nSuite 4"}, {version, "1.0"}}},
        {"an empty full name is first and last name joined, as a new contact's",
         ",Ann,Lee",
         {{&H::FullNameIndex, 0}, {&H::FirstNameIndex, 1}, {&H::LastNameIndex, 2}},
         "IT",
         {{"FullName", "Ann Lee"}, {"FirstName", "Ann"}, {"LastName", "Lee"}, {version, "1.0"}}},
        {"an unmapped full name is made so too",
         "Ann,Lee,Boss",
         {{&H::FirstNameIndex, 0}, {&H::LastNameIndex, 1}},
         "IT",
         {{"FullName", "Ann Lee"}, {"FirstName", "Ann"}, {"LastName", "Lee"}, {version, "1.0"}}},
        {"a full name of the record stays",
         "Boss,Ann,Lee",
         {{&H::FullNameIndex, 0}, {&H::FirstNameIndex, 1}, {&H::LastNameIndex, 2}},
         "IT",
         {{"FullName", "Boss"}, {"FirstName", "Ann"}, {"LastName", "Lee"}, {version, "1.0"}}},
        {"a first name alone makes no full name",
         "Ann,",
         {{&H::FirstNameIndex, 0}, {&H::LastNameIndex, 1}},
         "IT",
         {{"FirstName", "Ann"}, {"LastName", ""}, {version, "1.0"}}},
        {"a quoted comma stays within its field",
         "\"Smith, John\",555",
         {{&H::FullNameIndex, 0}, {&H::FaxNumberIndex, 1}},
         "IT",
         {{"FullName", "Smith, John"}, {"FaxNumber", "555"}, {version, "1.0"}}},
        {"doubled quotes read as one, and a value really in quotes keeps them",
         "\"say \"\"hi\"\"\",\"\"\"quoted\"\"\"",
         {{&H::FullNameIndex, 0}, {&H::CompanyIndex, 1}},
         "IT",
         {{"FullName", "say \"hi\""}, {"Company", "\"quoted\""}, {version, "1.0"}}},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since the fixture lives through the whole loop and "ZZ" would
        // otherwise carry over to the cases after it.
        preferences.SetSetting(QStringLiteral("Country"), QLatin1String(c.country));
        // Fresh headers for each case: a field that the case does not name keeps its initial index
        // and no column of the case before.
        H headers;
        for (const auto& [index, position] : c.map)
            headers.*index = position;
        // In the address case the C++ literal holds a backslash and an n, not a line break, so its
        // text is still a single record.
        const QList<FXImportRecord> records = FXImportRecord::FromText(QString::fromUtf8(c.line));
        ASSERT_EQ(records.size(), 1) << c.what;
        const std::shared_ptr<FXContact> contact = FXImportDelimitedAction::ParseContact(records[0], headers);
        ASSERT_TRUE(contact) << c.what;
        EXPECT_EQ(contact->Kind(), FXContact::KindLocal) << c.what;
        EXPECT_EQ(*contact->GetDictionary(), c.fields) << c.what;
    }
}

// With chosen set, the dialog and the mapping window both answer within Run(), so the import is
// over when it returns and the results can be checked directly.
TEST_F(ImportDelimitedTest, EveryRecordJoinsTheBookInOneStep) {
    const struct {
        const char* what;
        const char* text;
        QStringList rows;
    } cases[] = {
        {"a file of empty lines still reads the book and tells the lists", "\n  \n\n", {}},
        {"a line of column titles is a record too",
         "Name,Fax,Address\nAnn,555,Main St\n\nBo,556,\n",
         {"Name|Fax|Address", "Ann|555|Main St", "Bo|556|"}},
    };
    chosen = file;
    for (const auto& c : cases) {
        opener.importMapping = Mapped(QString::fromUtf8(c.text));
        FXImportDelimitedAction action;
        EXPECT_TRUE(action.Enabled());
        action.Run();
        EXPECT_EQ(opener.importMaps, QStringList{file}) << c.what;
        EXPECT_EQ(Rows(), c.rows) << c.what;
        EXPECT_EQ(RowsOnDisk(), c.rows) << c.what << ": saved when the import ends";
        // One notice for the whole batch, also when it is empty, rather than an ItemAdded for each
        // contact.
        EXPECT_EQ(notices.heard, QStringList{QStringLiteral("AllItemsAdded:")}) << c.what;
        EXPECT_TRUE(services.Alerts().isEmpty()) << c.what;
        EXPECT_FALSE(action.Running()) << c.what;
        EXPECT_FALSE(book->Load()) << c.what;
        book->Empty();
        // Cleared after the book is emptied, so that nothing Empty() may announce is counted to
        // the next case.
        notices.heard.clear();
        opener.importMaps.clear();
    }
    // One dialog for each case, as requests is not cleared in the loop. The assertion also guards
    // the indexing below.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].mode, FXFileDialogRequest::Mode::Open);
    EXPECT_EQ(requests[0].title, QStringLiteral("ImportDelimitedTitle"));
    EXPECT_EQ(requests[0].actionCaption, QStringLiteral("ImportDelimitedImport"));
    EXPECT_EQ(requests[0].cancelCaption, QStringLiteral("CancelButton"));
    EXPECT_EQ(requests[0].fileTypes,
              (QStringList{QStringLiteral("Tab-delimited file"), QStringLiteral("CSV file")}));
}

// Leaves chosen unset, so the dialog stays open until the test answers it through pending.
TEST_F(ImportDelimitedTest, ACancelOfTheDialogOrTheMappingImportsNothing) {
    opener.importMapping = Mapped(QStringLiteral("Ann,555\n"));
    // The records stay in the answer, so it is the cancel flag that must stop the import and not a
    // lack of contacts.
    opener.importMapping.Canceled = true;
    const struct {
        QString chosen;
        QStringList maps;
    } cases[] = {{QString(), {}}, {file, {file}}};
    for (const auto& c : cases) {
        FXImportDelimitedAction action;
        action.Run();
        ASSERT_TRUE(pending);
        EXPECT_TRUE(action.Running());
        // Empties pending before the callback runs, so the check at the top of the next round can
        // only pass on a new dialog.
        std::exchange(pending, {})(c.chosen);
        EXPECT_EQ(opener.importMaps, c.maps) << qPrintable(c.chosen);
        EXPECT_FALSE(action.Running()) << qPrintable(c.chosen);
        EXPECT_TRUE(notices.heard.isEmpty()) << qPrintable(c.chosen);
        EXPECT_TRUE(services.Alerts().isEmpty()) << qPrintable(c.chosen);
        EXPECT_EQ(book->Count(nullptr), 0) << qPrintable(c.chosen);
        opener.importMaps.clear();
    }
}

TEST_F(ImportDelimitedTest, AFailureIsShownAndAddsNothing) {
    // A book that cannot be read takes no contacts.
    const auto unreadable = std::make_shared<FXAddressBook>();
    // The notices must listen to this book too, or the check that nothing was announced would pass
    // whatever the book did.
    unreadable->AppendMonitor(&notices);
    services.SetAddressBook(unreadable);
    chosen = file;
    opener.importMapping = Mapped(QStringLiteral("Ann,555\nBo,556\n"));
    FXImportDelimitedAction action;
    action.Run();
    // The explanation is the file's title, its name without folder and ending: "Clients.csv" reads
    // as "Clients".
    EXPECT_EQ(services.Alerts(), QStringList{QStringLiteral("ImportDelimitedError|\n\nClients")});
    // Neither of the two records got in: the failure leaves no half-done import behind.
    EXPECT_EQ(unreadable->Count(nullptr), 0);
    EXPECT_TRUE(notices.heard.isEmpty());
    EXPECT_FALSE(action.Running());
    // Taken off while the book and the notices both still exist, as the book was given only a
    // pointer to them.
    unreadable->RemoveMonitor(&notices);
}
