/*
 * Checks how an address book is written to its file, read back and exported as tab-delimited text.
 * The tests fill the fixture's book or write a file by hand, then compare either the bytes on disk
 * or a second book loaded from the same path, so that nothing left in memory can hide a loss. The
 * rest covers failure: a save that runs out of room must leave the old file, and a file that
 * cannot be read must not be written over.
 */
#include "AddressBookFixture.h"

#include "model/addressbook/FXAddressBookHeaders.h"
#include "model/addressbook/FXCountryTable.h"
#include "platform/PlatformExceptions.h"

#include "support/FileFaults.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

namespace {

QString HomeFile(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

// A file that cannot be opened gives the same empty result as an empty one, so tests that care
// whether a file exists ask QFileInfo.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file, and closes it on return, before a book loads it.
void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The contact holds its groups weakly, so the book they came from must still be alive when this is
// called.
QStringList GroupNames(const FXContact& contact) {
    QStringList names;
    for (const std::weak_ptr<FXContactGroup>& group : *contact.Groups())
        names << group.lock()->Name();
    return names;
}

// The text fields a file keeps: every column but the flag and the group list.
QStringList TextFields() {
    QStringList fields;
    for (const FXAddressBookHeaders::Column& column : FXAddressBookHeaders::Columns()) {
        if (column.kind != FXAddressBookHeaders::TextKind::Flag &&
            column.kind != FXAddressBookHeaders::TextKind::GroupList)
            fields << column.field;
    }
    return fields;
}

// Values that clash with the file's own syntax: real tabs and line breaks, typed text that looks
// like an escape, a trailing backslash, outer blanks, quotes, letters beyond ASCII and a null
// string. With 13 values and 24 fields, a contact filled in turn holds each of them at least once.
const QString kAwkward[] = {
    QStringLiteral("tab\there"),         QStringLiteral("line\nfeed"),
    QStringLiteral("carriage\rreturn"),  QStringLiteral("back\\slash"),
    QStringLiteral("typed \\n and \\t"), QStringLiteral("\\"),
    QStringLiteral("ends in \\"),        QStringLiteral("  blanks  "),
    QStringLiteral("\"quoted\", too"),   QStringLiteral("Zoë Ångström 日本"),
    QStringLiteral("=SUM(A1)"),          QString(),
    QStringLiteral("\r\n\t\\r\\T"),
};
constexpr int kAwkwardCount = int(std::size(kAwkward));

class AddressBookFileTest : public AddressBookTest {
protected:
    // The member "file" is initialised before this body runs, so the path is ready. Only the path
    // is set; a test that wants the content calls Load itself.
    AddressBookFileTest() { book->SetFile(file); }

    // A book on the same file, read as the next start reads it.
    std::shared_ptr<FXAddressBook> Reread() const {
        // A separate book, so that what is compared came from the file and not from the book that
        // saved it.
        auto again = std::make_shared<FXAddressBook>(file);
        EXPECT_TRUE(again->Load());
        return again;
    }

    std::shared_ptr<FXContact> AddLocal(const QString& name) {
        const std::shared_ptr<FXContact> contact = MakeContact(name, FXContact::KindLocal);
        book->Append(contact);
        return contact;
    }

    const QString file = HomeFile(QStringLiteral("Contacts.nvb"));
};

} // namespace

TEST_F(AddressBookFileTest, EveryFieldAndGroupNameComesBackAsItWasWritten) {
    const QStringList fields = TextFields();
    // These 24 with the flag and the group list make the 26 columns counted below.
    ASSERT_EQ(fields.size(), 24);
    const QString groupNames[] = {QStringLiteral("Friends"), QStringLiteral("tab\tgroup"),
                                  QStringLiteral("comma, group"), QStringLiteral("ends in \\t"),
                                  QStringLiteral("\\T\\\\")};
    QList<std::shared_ptr<FXContact>> written;
    // The values shift by one with each contact, so over 13 contacts each field holds each value
    // once. Contact 2, field 12 takes value 14 % 13 = 1, the one with a line feed.
    for (int k = 0; k < kAwkwardCount; ++k) {
        const std::shared_ptr<FXContact> contact = AddLocal(QString());
        for (int f = 0; f < fields.size(); ++f)
            contact->SetValue(fields[f], kAwkward[(f + k) % kAwkwardCount]);
        contact->SetValue(QStringLiteral("SmartDialing"), k % 2 == 0);
        for (int g = 0; g < int(std::size(groupNames)); ++g) {
            // Spreads the contacts over the groups: contact 0 joins groups 0 and 3, contact 1 only
            // group 2, contact 2 groups 1 and 4. By then all five exist.
            if ((k + g) % 3 != 0)
                continue;
            // A group is made when its first contact needs it and found by name afterwards, so no
            // name is added twice.
            std::shared_ptr<FXContactGroup> group = book->Group(groupNames[g]);
            if (!group) {
                group = std::make_shared<FXContactGroup>();
                group->SetName(groupNames[g]);
                book->AppendInternal(group);
            }
            group->Append(contact);
        }
        written << contact;
    }
    book->Save();

    // One line per contact, each of 26 fields.
    const QStringList lines = QString::fromUtf8(Content(file)).split(u'\n');
    // A header, 13 contacts and the empty piece that split leaves after the last line feed make
    // 15. An unescaped line feed in a value would raise the number.
    ASSERT_EQ(lines.size(), kAwkwardCount + 2);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Version\tName\tSalutation\tFirst\tLast\tSmart\t")));
    EXPECT_TRUE(lines.last().isEmpty());
    // 25 tabs part 26 fields, so a tab written as it stands inside a value would be counted here.
    for (qsizetype i = 1; i <= kAwkwardCount; ++i)
        EXPECT_EQ(lines[i].count(u'\t'), 25) << lines[i].toStdString();

    const std::shared_ptr<FXAddressBook> again = Reread();
    // Groups come before contacts in the item order: the five groups are items 0 to 4, and contact
    // k is item 5 + k.
    ASSERT_EQ(again->Count(nullptr), int(std::size(groupNames)) + kAwkwardCount);
    for (int k = 0; k < kAwkwardCount; ++k) {
        const auto read = std::dynamic_pointer_cast<FXContact>(again->Item(int(std::size(groupNames)) + k));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Kind(), FXContact::KindLocal);
        for (const QString& field : fields)
            EXPECT_EQ(read->Value(field).toString(), written[k]->Value(field).toString())
                << "contact " << k << ", " << field.toStdString();
        EXPECT_EQ(read->Value(QStringLiteral("SmartDialing")).toBool(), k % 2 == 0);
        // Compares the order of the groups as well as their names.
        EXPECT_EQ(GroupNames(*read), GroupNames(*written[k])) << "contact " << k;
    }
}

TEST_F(AddressBookFileTest, FilesOfEarlierWritersAreReadByTheirHeaderNames) {
    struct Case {
        const char* what;
        QByteArray text;
        QVariantMap expected;
        QStringList groups;
    };
    // None of these headers has a Version column. In such a file a typed \n in the address becomes
    // a line feed, while the backslashes of C:\new\temp in Custom1 stay as typed. "TRUE" and "1"
    // set the flag and "yes" does not; a column missing at the end of a short line reads as empty.
    const Case cases[] = {
        {"older names, another order, CR LF",
         "FullName\tFaxNumber\tSmartDialing\tFullAddress\r\nAnn\t555\tTRUE\tone\\ntwo\r\n",
         {{"FullName", "Ann"}, {"FaxNumber", "555"}, {"SmartDialing", true}, {"Address1", "one\ntwo"}},
         {}},
        {"flag 1", "Name\tSmart\nBo\t1\n", {{"FullName", "Bo"}, {"SmartDialing", true}}, {}},
        {"flag yes", "Name\tSmart\nBo\tyes\n", {{"FullName", "Bo"}, {"SmartDialing", false}}, {}},
        {"backslashes as typed",
         "Name\tCustom1\nCy\tC:\\new\\temp\n",
         {{"FullName", "Cy"}, {"Custom1", "C:\\new\\temp"}},
         {}},
        {"group list", "Name\tGroups\nDee\t\\tA\\tB\\t\n", {{"FullName", "Dee"}}, {"A", "B"}},
        {"unknown column, short line",
         "Name\tShoe Size\tEmail\nEd\t44\n",
         {{"FullName", "Ed"}, {"Email", ""}},
         {}},
        {"server identifier", "ID\tName\n7\tFay\n", {{"FullName", "Fay"}, {"UniqueServerID", "7"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(file, c.text);
        const std::shared_ptr<FXAddressBook> read = Reread();
        const int groups = int(c.groups.size());
        ASSERT_EQ(read->Count(nullptr), groups + 1);
        // The groups read from the line come first, so the contact's index equals their number: 2
        // for "A" and "B", otherwise 0.
        const auto contact = std::dynamic_pointer_cast<FXContact>(read->Item(groups));
        ASSERT_TRUE(contact);
        for (auto field = c.expected.cbegin(); field != c.expected.cend(); ++field)
            EXPECT_EQ(contact->Value(field.key()), field.value()) << field.key().toStdString();
        EXPECT_EQ(GroupNames(*contact), c.groups);
    }
}

// What a save writes reads back whole, the server's identifier of a copied server contact too,
// so that the next save writes the same.
TEST_F(AddressBookFileTest, ASavedFileReadsBackAndSavesTheSame) {
    Write(file, "ID\tName\n7\tFay\n");
    ASSERT_TRUE(book->Load());
    book->Save();
    const QByteArray saved = Content(file);
    // The file written by hand began with ID; the save replaces that header by the current one.
    EXPECT_TRUE(saved.startsWith("Version\tName\t")) << saved.constData();
    const std::shared_ptr<FXAddressBook> again = Reread();
    const auto fay = std::dynamic_pointer_cast<FXContact>(again->Item(0));
    ASSERT_TRUE(fay);
    EXPECT_EQ(fay->Value(QStringLiteral("UniqueServerID")).toString(), QStringLiteral("7"));
    EXPECT_EQ(fay->Value(QStringLiteral("FullName")).toString(), QStringLiteral("Fay"));
    // Writes over the same path, so equal bytes mean that neither the reading nor the second
    // writing changed anything.
    again->Save();
    EXPECT_EQ(Content(file), saved);
}

// A smart-dialling contact read without a country gets the default one's, field by field.
TEST_F(AddressBookFileTest, SmartDiallingContactsWithoutACountryTakeTheDefaultOne) {
    FXCountryTable countries;
    countries.Load();
    // The services are given a pointer to a local table, so it has to be in place before the file
    // is read.
    services.SetCountries(&countries);
    services.SetText(QStringLiteral("CountryItaly"), QStringLiteral("Italy"));
    preferences.SetSetting(QStringLiteral("Country"), QStringLiteral("IT"));
    Write(file, "Name\tSmart\tCountry\tCountryCode\n"
                "Ann\ttrue\t\t\n"
                "Bo\ttrue\tMalta\t\n"
                "Cy\tfalse\t\t\n");
    const std::shared_ptr<FXAddressBook> read = Reread();
    // The pointer is taken back before the table goes out of scope. The checks below do not need
    // it, as the defaults were filled in during the load.
    services.SetCountries(nullptr);
    // Each empty field is filled by itself: Bo keeps Malta but still gets Italy's code 39. Cy does
    // not use smart dialling, so both fields stay empty.
    const struct {
        int item;
        const char* country;
        const char* code;
    } cases[] = {{0, "Italy", "39"}, {1, "Malta", "39"}, {2, "", ""}};
    for (const auto& c : cases) {
        const auto contact = std::dynamic_pointer_cast<FXContact>(read->Item(c.item));
        ASSERT_TRUE(contact);
        EXPECT_EQ(contact->Value(QStringLiteral("Country")).toString(), QLatin1String(c.country)) << c.item;
        EXPECT_EQ(contact->Value(QStringLiteral("CountryCode")).toString(), QLatin1String(c.code)) << c.item;
    }
}

TEST_F(AddressBookFileTest, AFailedSaveLeavesTheOldFileWhole) {
    AddLocal(QStringLiteral("Kept"));
    book->Save();
    const QByteArray before = Content(file);
    // The long name makes the next save far larger than the 16 bytes of room that the limit below
    // leaves over the old size.
    AddLocal(QString(4096, u'x'));
    {
        // Holds for this block only, so that the later save can succeed.
        FileSizeLimit limit(before.size() + 16);
        EXPECT_THROW(book->Save(), IOException);
    }
    EXPECT_EQ(Content(file), before);
    // The failed attempt leaves no second file in the listing.
    EXPECT_EQ(QDir(TemporaryHome::Path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Contacts.nvb")});
    // The failure cost the book nothing: it still holds both contacts and can be saved once there
    // is room.
    book->Save();
    EXPECT_EQ(Reread()->Count(nullptr), 2);
}

TEST_F(AddressBookFileTest, AFileThatCannotBeReadIsSetAsideAndNeverWrittenOver) {
    // The bytes E9 and FC, as Latin-1 writes them, are not valid UTF-8 before a plain letter. The
    // "a" is written \x61 because a bare one after \xe9 would be taken as another digit of that
    // escape.
    const QByteArray latin1 = "Version\tName\n1.0\tB\xe9\x61 M\xfcller\n";
    Write(file, latin1);
    // The load counts as done, with an empty book, because the old content was kept under another
    // name.
    EXPECT_TRUE(book->Load());
    EXPECT_EQ(book->Count(nullptr), 0);
    const QString copy = book->SetAsideCopy();
    ASSERT_TRUE(copy.startsWith(file + QStringLiteral(".unreadable-"))) << copy.toStdString();
    EXPECT_EQ(Content(copy), latin1);
    // The original name is free again, so the save below makes a new file and leaves the copy
    // alone.
    EXPECT_FALSE(QFileInfo::exists(file));
    AddLocal(QStringLiteral("New"));
    book->Save();
    EXPECT_EQ(Content(copy), latin1);
    EXPECT_EQ(Reread()->Count(nullptr), 1);

    // A file that cannot even be set aside leaves the book unread, so that nothing saves.
    auto blocked = std::make_shared<FXAddressBook>(Unloadable(HomeFile(QStringLiteral("Blocked.nvb"))));
    EXPECT_THROW(blocked->Load(), IOException);
    // After the failed load this does nothing and does not throw. The path must still be the
    // directory it was.
    blocked->Save();
    EXPECT_TRUE(QFileInfo(blocked->GetFile()).isDir());
    EXPECT_THROW(blocked->Load(), IOException) << "the next load tries again";
}

TEST_F(AddressBookFileTest, TheExportWritesOneLineOfTextPerLocalContact) {
    const std::shared_ptr<FXContact> ann = AddLocal(QStringLiteral("Ann\tLee"));
    // The export does not take this value: its Version column reads 1.0 for Ann too.
    ann->SetValue(QStringLiteral("Version"), QStringLiteral("2.0"));
    ann->SetValue(QStringLiteral("SmartDialing"), true);
    ann->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("=SUM(A1)"));
    ann->SetValue(QStringLiteral("Company"), QStringLiteral("line\r\nbreak"));
    ann->SetValue(QStringLiteral("Address1"), QStringLiteral("1 Main St\nSuite\t5"));
    for (const char* name : {"Friends", "Work, Home"}) {
        auto group = std::make_shared<FXContactGroup>();
        group->SetName(QLatin1String(name));
        book->AppendInternal(group);
        group->Append(ann);
    }
    // The flag has three forms in the export: "True" for Ann, "False" for Bo, and an empty field
    // for Cy, for whom it was never set.
    AddLocal(QStringLiteral("Bo"))->SetValue(QStringLiteral("SmartDialing"), false);
    AddLocal(QStringLiteral("Cy"));
    // The system contact and the server contact are there to be left out; neither has a line in
    // the expected text.
    book->AppendInternal(MakeContact(QStringLiteral("System"), FXContact::KindSystem));
    book->LoadServerContacts(*account, QStringLiteral("Name\nServer\n"));

    const QString exported = HomeFile(QStringLiteral("export.txt"));
    book->SaveAsTabDelimited(exported);
    // Builds an expected line from the columns that are not empty, keyed by their index from 0.
    // There are 25 here, one fewer than in the book's own file.
    const auto line = [](const QMap<int, QString>& values) {
        QStringList fields(25);
        fields[0] = QStringLiteral("1.0");
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            fields[value.key()] = value.value();
        return fields.join(u'\t');
    };
    // In most fields a tab, CR or LF turns into one blank each, so "line\r\nbreak" has two blanks.
    // In the address a line feed becomes a typed \n instead. Group names are joined by commas
    // without quoting, so "Work, Home" keeps its own comma. The last, empty string is what follows
    // the final line feed.
    const QStringList expected{
        QStringLiteral("Version\tName\tSalutation\tFirst\tLast\tSmart\tCountry Code\tArea Code\tFax Number\t"
                       "Company\tTitle\tCategory\tAlternate\tVoice\tEmail\tAddress1\tAddress2\tCity\tState\t"
                       "Country\tPostal Code\tCustom1\tCustom2\tCustom3\tGroups"),
        line({{1, "Ann Lee"},
              {5, "True"},
              {8, "=SUM(A1)"},
              {9, "line  break"},
              {15, "1 Main St\\nSuite 5"},
              {24, "Friends,Work, Home"}}),
        line({{1, "Bo"}, {5, "False"}}), line({{1, "Cy"}}), QString()};
    EXPECT_EQ(QString::fromUtf8(Content(exported)).split(u'\n'), expected);

    // The export replaces the old file whole or not at all.
    const QByteArray before = Content(exported);
    AddLocal(QString(4096, u'x'));
    {
        // The limit again lies 16 bytes above the old size, so the added name of 4096 characters
        // cannot fit and the export fails part-way.
        FileSizeLimit limit(before.size() + 16);
        EXPECT_THROW(book->SaveAsTabDelimited(exported), IOException);
    }
    EXPECT_EQ(Content(exported), before);
}
