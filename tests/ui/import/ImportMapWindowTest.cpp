#include "ImportMapFixture.h"

#include "platform/PlatformExceptions.h"
#include "support/SheetDismissal.h"

#include <QLabel>
#include <QTest>

#include <functional>

namespace {

using H = FXAddressBookHeaders;

QList<QStringList> FieldsOf(const QList<FXImportRecord>& records) {
    QList<QStringList> fields;
    for (const FXImportRecord& record : records)
        fields << record.Fields;
    return fields;
}

QStringList Entries(const FXPopupMenu& popup) {
    QStringList entries;
    for (int row = 0; row < popup.RowCount(); ++row)
        entries << popup.RowText(row);
    return entries;
}

// The entries of the encoding pop-up, the separator at 1.
enum EncodingRow {
    kDefault = 0,
    kWindowsLatin1 = 2,
    kMacRoman = 3,
    kISOLatin1 = 4,
    kMacJapanese = 5,
    kUTF8 = 6
};

} // namespace

TEST_F(ImportMapTest, TheFileIsCutAtOneLineEndAndOneDelimiter) {
    const struct {
        const char* what;
        QByteArray bytes;
        QList<QStringList> records;
    } cases[] = {
        {"CR LF lines, the last without its end, a one-character last value",
         "Ann,555\r\nBo,5",
         {{"Ann", "555"}, {"Bo", "5"}}},
        {"no line end at all is one record", "Ann,555", {{"Ann", "555"}}},
        {"a lone LF in a CR LF file stays in its value",
         "Ann,1 Main St\nFlat 2\r\nBo,3\r\n",
         {{"Ann", "1 Main St\nFlat 2"}, {"Bo", "3"}}},
        {"CR lines", "Ann,555\rBo,556\r", {{"Ann", "555"}, {"Bo", "556"}}},
        {"one tab anywhere splits at tabs only", "Lee, Ann\t555\nBo,556", {{"Lee, Ann", "555"}, {"Bo,556"}}},
        {"a tab line keeps its empty first and last values",
         "\tLee\t555\nAnn\tLee\t\n",
         {{"", "Lee", "555"}, {"Ann", "Lee", ""}}},
        {"a quoted comma stays in its value, without the quotes",
         "\"Lee, Ann\",555\n\"say \"\"hi\"\"\",556",
         {{"Lee, Ann", "555"}, {"say \"hi\"", "556"}}},
        {"blank lines and lines of white space give no record",
         "\n  \nAnn\t555\n \t \n\nBo\t556\n",
         {{"Ann", "555"}, {"Bo", "556"}}},
        {"blanks next to a delimiter stay, those at the line's ends go",
         "  Ann , 555  \n",
         {{"Ann ", " 555"}}},
        {"nothing but white space", "\n  \n\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointer<FXImportMapWindow> window = Open(c.bytes);
        EXPECT_EQ(FieldsOf(window->Records()), c.records);
        // One source row per value of the first record, none without records.
        QStringList sources;
        if (!c.records.isEmpty())
            for (int column = 1; const QString& value : c.records.first())
                sources << (value.isEmpty() ? QStringLiteral("(empty)") : value) + QLatin1Char(':') +
                               QString::number(column++);
        EXPECT_EQ(Sources(*window), sources);
        EXPECT_EQ(window->RecordIndex()->RowCount(), c.records.size());
        EXPECT_EQ(window->RecordIndex()->ListIndex(), c.records.isEmpty() ? -1 : 0);
        EXPECT_EQ(window->ImportDelimitedOfTotalLabel()->text(),
                  QStringLiteral("of %1").arg(c.records.size()));
        // Map needs a source row; nothing needs a mapping yet.
        EXPECT_EQ(Enabled(*window),
                  c.records.isEmpty() ? QStringLiteral("0000100") : QStringLiteral("1000100"));
        window->CancelButton()->click();
    }
}

TEST_F(ImportMapTest, AHundredAndTwentyRecordsOfferFiftyAndNameAll) {
    QByteArray bytes;
    for (int i = 1; i <= 120; ++i)
        bytes += "Contact " + QByteArray::number(i) + ",555\n\n";
    const QPointer<FXImportMapWindow> window = Open(bytes);
    QStringList fifty;
    for (int i = 1; i <= 50; ++i)
        fifty << QString::number(i);
    EXPECT_EQ(Entries(*window->RecordIndex()), fifty);
    EXPECT_EQ(window->ImportDelimitedOfTotalLabel()->text(), QStringLiteral("of 120"));
    ASSERT_EQ(window->Records().size(), 120);
    EXPECT_EQ(window->Records().last().Fields, (QStringList{"Contact 120", "555"}));
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")),
              QStringLiteral("Import Contacts from a Delimited File"));
    EXPECT_EQ(window->ImportDelimitedMappingPrompt()->text(),
              QStringLiteral("Choose the contact field that each column of \"Clients\" fills."));
    EXPECT_EQ(window->size(), QSize(619, 330));
    EXPECT_EQ(window->minimumWidth(), window->maximumWidth());
    window->CancelButton()->click();
}

TEST_F(ImportMapTest, EachEncodingReadsItsOwnBytes) {
    const struct {
        const char* what;
        QByteArray bytes;
        EncodingRow row;
        QString value;
    } cases[] = {
        {"UTF-8", "Caf\xC3\xA9", kUTF8, QStringLiteral("Café")},
        {"UTF-8, a bad byte",
         "a\xFF"
         "b",
         kUTF8, QStringLiteral("a\uFFFDb")},
        {"Windows Latin 1", "\x80 Caf\xE9", kWindowsLatin1, QStringLiteral("€ Café")},
        {"ISO Latin 1", "Caf\xE9", kISOLatin1, QStringLiteral("Café")},
        {"Mac OS Roman as Apple maps it", "\xC6\xF0\x8E", kMacRoman, QStringLiteral("\u2206\uF8FF\u00E9")},
        {"Mac Japanese", "\x93\xFA\x96\x7B", kMacJapanese, QStringLiteral("日本")},
        {"Mac Japanese, an extra and a lead byte without its trail",
         "a\xFD"
         "b\x93",
         kMacJapanese, QStringLiteral("a\uFFFDb\uFFFD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointer<FXImportMapWindow> window = Open(QByteArray(c.bytes) + ",x\n");
        window->EncodingPopup()->SetListIndex(c.row);
        ASSERT_EQ(window->Records().size(), 1);
        EXPECT_EQ(window->Records()[0].Fields, (QStringList{c.value, "x"}));
        EXPECT_EQ(Sources(*window), (QStringList{c.value + QStringLiteral(":1"), QStringLiteral("x:2")}));
        window->CancelButton()->click();
    }
}

TEST_F(ImportMapTest, AnEncodingChangeKeepsTheMappingAndTheRecordOnShow) {
    QByteArray bytes;
    for (int i = 1; i <= 9; ++i)
        bytes += "Caf\xE9 " + QByteArray::number(i) + ",555-" + QByteArray::number(i) + "\n";
    const QString file = Write(bytes);
    const QPointer<FXImportMapWindow> window = OpenFile(file);
    window->EncodingPopup()->SetListIndex(kISOLatin1);
    Select(*window, 0, 0);
    window->ImportDelimitedMap()->click();
    window->RecordIndex()->SetListIndex(6);
    EXPECT_EQ(Sources(*window), QStringList{QStringLiteral("555-7:2")});

    window->EncodingPopup()->SetListIndex(kWindowsLatin1);
    EXPECT_EQ(window->RecordIndex()->ListIndex(), 6);
    EXPECT_EQ(Mapped(*window), (std::map<int, QString>{{0, QStringLiteral("Café 7:1")}}));

    // A shorter reading shows the first record.
    Write("Ann,556\n", QStringLiteral("Clients.csv"));
    window->EncodingPopup()->SetListIndex(kUTF8);
    EXPECT_EQ(window->RecordIndex()->ListIndex(), 0);
    EXPECT_EQ(window->ImportDelimitedOfTotalLabel()->text(), QStringLiteral("of 1"));
    EXPECT_EQ(Mapped(*window), (std::map<int, QString>{{0, QStringLiteral("Ann:1")}}));
    EXPECT_EQ(Sources(*window), QStringList{QStringLiteral("556:2")});
    window->CancelButton()->click();
}

TEST_F(ImportMapTest, AFileGoneBeforeAnEncodingChangeKeepsWhatWasRead) {
    const QString file = Write("Caf\xC3\xA9,555\nBo,556\n");
    const QPointer<FXImportMapWindow> window = OpenFile(file);
    window->EncodingPopup()->SetListIndex(kUTF8);
    ASSERT_TRUE(QFile::remove(file));

    window->EncodingPopup()->SetListIndex(kWindowsLatin1);
    QMessageBox* caution = CautionOver(window);
    ASSERT_TRUE(caution);
    EXPECT_EQ(caution->text(), QStringLiteral("The contacts could not be imported."));
    EXPECT_EQ(caution->informativeText(), QStringLiteral("An error occurred while importing \"Clients\"."));
    caution->button(QMessageBox::Ok)->click();
    EXPECT_EQ(window->EncodingPopup()->ListIndex(), kUTF8);
    EXPECT_EQ(FieldsOf(window->Records()), (QList<QStringList>{{"Café", "555"}, {"Bo", "556"}}));
    EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("Reading the delimited file")));

    // The window goes on answering: the record pop-up refreshes, and a file back in place reads.
    window->RecordIndex()->SetListIndex(1);
    EXPECT_EQ(Sources(*window), (QStringList{QStringLiteral("Bo:1"), QStringLiteral("556:2")}));
    Write("Caf\xE9,557\n");
    window->EncodingPopup()->SetListIndex(kWindowsLatin1);
    EXPECT_EQ(FieldsOf(window->Records()), (QList<QStringList>{{"Café", "557"}}));
    window->CancelButton()->click();
}

// The window reads on the UI thread: a file past the bound is refused unread, with a note that
// names it, whether it is opened so or grows so before an encoding change.
TEST_F(ImportMapTest, AFileOverSixtyFourMegabytesIsRefusedWithANoteNamingIt) {
    const QString file = Write("Ann,555\n");
    const QPointer<FXImportMapWindow> window = OpenFile(file);
    const qint64 tooLarge = FXImportMapWindow::kMostFileBytes + 1;
    // Sparse: no data blocks are written.
    ASSERT_TRUE(QFile::resize(file, tooLarge));
    const QString note = QStringLiteral("\"Clients\" is larger than 64 MB, more than the import reads.");

    window->EncodingPopup()->SetListIndex(kUTF8);
    QMessageBox* caution = CautionOver(window);
    ASSERT_TRUE(caution);
    EXPECT_EQ(caution->informativeText(), note);
    caution->button(QMessageBox::Ok)->click();
    EXPECT_EQ(FieldsOf(window->Records()), (QList<QStringList>{{"Ann", "555"}}));
    window->CancelButton()->click();

    try {
        FXImportMapWindow refused(file);
        ADD_FAILURE() << "the file was read";
    } catch (const FileTooLargeException&) {
        EXPECT_EQ(FXImportMapWindow::FailureMessage(file), note);
    }
}

TEST_F(ImportMapTest, TheRecordOnShowFillsBothLists) {
    // The second record has an empty value, the third lacks the last column.
    const QPointer<FXImportMapWindow> window = Open("Ann,555,Rome\nBo,,Oslo\nCy,557\n");
    Select(*window, 2, 15);
    window->ImportDelimitedMap()->click();
    const struct {
        int record;
        QStringList sources;
        QString city;
    } cases[] = {
        {1, {"Bo:1", "(empty):2"}, "Oslo:3"},
        {2, {"Cy:1", "557:2"}, "(empty):3"},
        {0, {"Ann:1", "555:2"}, "Rome:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        window->RecordIndex()->SetListIndex(c.record);
        EXPECT_EQ(Sources(*window), c.sources);
        EXPECT_EQ(Mapped(*window), (std::map<int, QString>{{15, c.city}}));
    }
    window->CancelButton()->click();
}

TEST_F(ImportMapTest, EditsMoveColumnsBetweenTheListsAndTheButtonsFollow) {
    using Step = std::function<void(FXImportMapWindow&)>;
    const auto map = [](int source, int target) -> Step {
        return [=](FXImportMapWindow& window) {
            Select(window, source, target);
            window.ImportDelimitedMap()->click();
        };
    };
    const auto press = [](QPushButton* (FXImportMapWindow::*button)() const) -> Step {
        return [=](FXImportMapWindow& window) {
            (window.*button)()->click();
        };
    };
    const auto selectField = [](int target) -> Step {
        return [=](FXImportMapWindow& window) {
            window.MappedFieldList()->SetListIndex(target);
        };
    };
    const Step unmap = press(&FXImportMapWindow::ImportDelimitedUnmap);
    const Step up = press(&FXImportMapWindow::ImportDelimitedUp);
    const Step down = press(&FXImportMapWindow::ImportDelimitedDown);
    const Step clear = press(&FXImportMapWindow::ImportDelimitedClear);
    const struct {
        const char* what;
        QList<Step> steps;
        QStringList sources;
        std::map<int, QString> mapped;
        // Map, Unmap, Up, Down, Guess, Clear, Import.
        const char* enabled;
        int selectedSource;
        int selectedField;
    } cases[] = {
        {"at open", {}, {"a:1", "b:2", "c:3"}, {}, "1000100", 0, 0},
        {"Map takes the column and leaves no source selected",
         {map(0, 0)},
         {"b:2", "c:3"},
         {{0, "a:1"}},
         "0101111",
         -1,
         0},
        {"Map onto a mapped field gives its column back, unselected",
         {map(0, 0), map(0, 0)},
         {"a:1", "c:3"},
         {{0, "b:2"}},
         "0101111",
         -1,
         0},
        {"Unmap gives the column back, selected",
         {map(1, 3), unmap},
         {"a:1", "b:2", "c:3"},
         {},
         "1000100",
         1,
         3},
        {"an unmapped field selected enables none of Unmap, Up, Down",
         {map(0, 3), selectField(4)},
         {"b:2", "c:3"},
         {{3, "a:1"}},
         "0000111",
         -1,
         4},
        {"Down onto an unmapped field moves the mapping and the selection",
         {map(0, 0), down},
         {"b:2", "c:3"},
         {{1, "a:1"}},
         "0111111",
         -1,
         1},
        {"Up between two mapped fields exchanges them",
         {map(0, 0), map(0, 1), up},
         {"c:3"},
         {{0, "b:2"}, {1, "a:1"}},
         "0101111",
         -1,
         0},
        {"Down is refused on the last field",
         {map(2, 21), down},
         {"a:1", "b:2"},
         {{21, "c:3"}},
         "0110111",
         -1,
         21},
        {"Clear gives the columns back in the fields' order: 1, 3, 2",
         {map(1, 0), map(0, 5), clear},
         {"a:1", "c:3", "b:2"},
         {},
         "0000100",
         -1,
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointer<FXImportMapWindow> window = Open("a,b,c\n");
        for (const Step& step : c.steps)
            step(*window);
        EXPECT_EQ(Sources(*window), c.sources);
        EXPECT_EQ(Mapped(*window), c.mapped);
        EXPECT_EQ(Enabled(*window), QLatin1String(c.enabled));
        EXPECT_EQ(window->ImportFieldList()->ListIndex(), c.selectedSource);
        EXPECT_EQ(window->MappedFieldList()->ListIndex(), c.selectedField);
        window->CancelButton()->click();
    }
}

TEST_F(ImportMapTest, ImportGivesEachMappedFieldItsColumnFromZero) {
    const QPointer<FXImportMapWindow> window = Open("Ann,555,Acme\nBo,556,\n");
    Select(*window, 0, 7);
    window->ImportDelimitedMap()->click();
    Select(*window, 1, 0);
    window->ImportDelimitedMap()->click();
    window->ImportDelimitedImport()->click();
    ASSERT_EQ(outcome, FXSheet::Outcome::Accepted);
    ASSERT_TRUE(window);
    H expected;
    expected.FaxNumberIndex = 0;
    expected.FullNameIndex = 2;
    const H& map = window->Map();
    for (const H::Column& column : H::Columns())
        EXPECT_EQ(map.*column.index, expected.*column.index) << column.headerName.toStdString();
    EXPECT_EQ(window->Records().size(), 2);
}

TEST_F(ImportMapTest, EveryOtherEndIsACancelWithoutAMapping) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        outcome.reset();
        const QPointer<FXImportMapWindow> window = Open("Ann,555\n");
        Select(*window, 0, 0);
        window->ImportDelimitedMap()->click();
        Dismiss(*window, way);
        EXPECT_EQ(outcome, FXSheet::Outcome::Cancelled);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->Canceled());
        EXPECT_EQ(window->Map().FullNameIndex, -1);
    }
}

TEST_F(ImportMapTest, KeyCommandsNeedCtrlOrMetaAndLeaveTheKeyToTheList) {
    const struct {
        const char* what;
        bool mappedFirst;
        bool inFieldList;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::map<int, QString> mapped;
    } cases[] = {
        {"Ctrl+Right in the source list maps",
         false,
         false,
         Qt::Key_Right,
         Qt::ControlModifier,
         {{0, "a:1"}}},
        {"Meta+Right in the field list maps", false, true, Qt::Key_Right, Qt::MetaModifier, {{0, "a:1"}}},
        {"plain Right maps nothing", false, true, Qt::Key_Right, Qt::NoModifier, {}},
        {"Shift+Right maps nothing", false, false, Qt::Key_Right, Qt::ShiftModifier, {}},
        {"Ctrl+Left in the source list unmaps", true, false, Qt::Key_Left, Qt::ControlModifier, {}},
        {"Ctrl+Left in the field list unmaps", true, true, Qt::Key_Left, Qt::ControlModifier, {}},
        {"plain Left unmaps nothing", true, true, Qt::Key_Left, Qt::NoModifier, {{0, "a:1"}}},
        {"Ctrl+Down in the field list moves the mapping",
         true,
         true,
         Qt::Key_Down,
         Qt::ControlModifier,
         {{1, "a:1"}}},
        {"Ctrl+Down in the source list moves nothing",
         true,
         false,
         Qt::Key_Down,
         Qt::ControlModifier,
         {{0, "a:1"}}},
        {"plain Down moves nothing", true, true, Qt::Key_Down, Qt::NoModifier, {{0, "a:1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointer<FXImportMapWindow> window = Open("a,b,c\n");
        if (c.mappedFirst) {
            Select(*window, 0, 0);
            window->ImportDelimitedMap()->click();
            window->ImportFieldList()->SetListIndex(0);
        }
        FXListBox* list = c.inFieldList ? window->MappedFieldList() : window->ImportFieldList();
        const int selected = list->ListIndex();
        QTest::keyClick(list, c.key, c.modifiers);
        EXPECT_EQ(Mapped(*window), c.mapped);
        // The list's own handling followed: down moves its selection one row, also where the
        // mapping moved, which the selection then still shows.
        if (c.key == Qt::Key_Down) {
            EXPECT_EQ(list->ListIndex(), selected + 1);
        }
        window->CancelButton()->click();
    }
}

TEST_F(ImportMapTest, GuessMapsTheFieldsThatTheShownValuesName) {
    const struct {
        const char* what;
        const char* line;
        std::map<int, QString> mapped;
        const char* emptyText = "(empty)";
    } cases[] = {
        {"equal, in any case; a heading that begins or ends with the label",
         "full name,FAX NUMBER,Email Address,Work Phone Number",
         {{0, "full name:1"}, {7, "FAX NUMBER:2"}, {12, "Email Address:3"}, {11, "Work Phone Number:4"}}},
        {"a heading that is a label's first or last word", "Name,Fax", {{0, "Name:1"}, {7, "Fax:2"}}},
        {"part of a word within a label names nothing", "F,Co,ity,Nam", {}},
        {"an empty value never matches, even with no empty-field text", ",Company", {{8, "Company:2"}}, ""},
        {"a heading of two fields goes to the higher, the next such to the other",
         "Country,Country",
         {{5, "Country:1"}, {17, "Country:2"}}},
        {"values that are no headings", "Ann Lee,555-1234,ann@example.com", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.SetText(QStringLiteral("ImportDelimitedEmptyField"), QLatin1String(c.emptyText));
        const QPointer<FXImportMapWindow> window = Open(QByteArray(c.line) + "\nAnn,555,x,y\n");
        window->ImportDelimitedGuess()->click();
        EXPECT_EQ(Mapped(*window), c.mapped);
        // Once more: the mapped fields stay, nothing more matches.
        window->ImportDelimitedGuess()->click();
        EXPECT_EQ(Mapped(*window), c.mapped);
        window->CancelButton()->click();
    }
}

TEST_F(ImportMapTest, GuessLeavesMappedFieldsAsTheyAre) {
    const QPointer<FXImportMapWindow> window = Open("Fax Number,Full Name\n");
    Select(*window, 1, 7);
    window->ImportDelimitedMap()->click();
    window->ImportDelimitedGuess()->click();
    EXPECT_EQ(Mapped(*window), (std::map<int, QString>{{7, "Full Name:2"}}));
    EXPECT_EQ(Sources(*window), QStringList{"Fax Number:1"});
    window->CancelButton()->click();
}
