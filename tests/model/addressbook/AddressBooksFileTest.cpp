/*
 * Checks how the list of address books on disk becomes one book at the load and how that book is
 * written back. A test writes the list as raw XML, calls Load, and compares the book; after Save
 * it parses the file again through Saved, independently of the code under test. The list object
 * carries state from Load to Save, namely the root's version and the entries whose files were
 * missing, so the order of the two calls matters.
 */
#include "base/Utils.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBooksFile.h"
#include "platform/PlatformExceptions.h"

#include "support/FileFaults.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion returns from this helper alone, so a test goes on after a failed write, though it
// is marked as failed. It also needs a function returning void, which is why the fixture's
// constructor writes through here.
void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class AddressBooksFileTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised in their order of declaration: the
    // folders come from home, the book paths from data, and list from both folders. Moving a
    // member above one it is built from would read an unset value.
    AddressBooksFileTest() {
        QDir().mkpath(configuration);
        QDir().mkpath(data);
        for (const QString& book : {first, second})
            Write(book, "Version\tName\n");
    }

    // The list's last entry as written: its path and name, the root's version, and the paths
    // of the entries before it.
    struct Entry {
        QString version;
        QString path;
        QString name;
        int entries = 0;
        QStringList before;
    };
    Entry Saved() const {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(Content(list.File())));
        const QDomElement root = document.documentElement();
        const QDomElement entry = root.lastChildElement();
        QStringList before;
        // For a root without elements both sides are null and equal, so the loop does not run.
        for (QDomElement e = root.firstChildElement(); e != entry; e = e.nextSiblingElement())
            before << e.attribute(QStringLiteral("path"));
        // The count takes in child nodes of any kind, a comment for one, while the paths come from
        // elements alone; a stray node therefore shows up as one entry too many.
        return {root.attribute(QStringLiteral("version")), entry.attribute(QStringLiteral("path")),
                entry.attribute(QStringLiteral("name")), int(root.childNodes().size()), before};
    }

    TestServices services;
    const QDir home{TemporaryHome::Path()};
    const QString configuration = home.filePath(QStringLiteral("Configuration"));
    const QString data = home.filePath(QStringLiteral("Client"));
    const QString first = QDir(data).filePath(QStringLiteral("First.nvb"));
    const QString second = QDir(data).filePath(QStringLiteral("Second.nvb"));
    // The constructor writes First and Second but not this one, so a load that answers with it
    // shows that the default book needs no file.
    const QString defaultBook = QDir(data).filePath(QStringLiteral("Norvane Fax Address Book.nvb"));
    FXAddressBooksFile list{configuration, data};
};

} // namespace

// The save keeps the book's entry, after the entries whose files were missing at the load.
TEST_F(AddressBooksFileTest, TheFirstEntryWithAFileIsTheBookAndTheSaveKeepsOnlyIt) {
    struct Case {
        const char* what;
        // %1 and %2 are the two books' paths, %3 a path that names no file.
        const char* list;
        QString file;
        QString name;
        QString version;
        // The entries the save keeps before the book's.
        QStringList kept = {};
    };
    // The folder of this path exists and just the file is absent; for the next path the fixture
    // makes no folder either. Both kinds of entry have to survive a save.
    const QString gone = QDir(data).filePath(QStringLiteral("Gone.nvb"));
    const QString unmounted = home.filePath(QStringLiteral("media/usb/Book.nvb"));
    // In the third case the entries at %3 and %4 are kept, while "/a/../b" and the path ending in
    // a slash are dropped, so the save writes two entries and the default book, three in all. In
    // the first case Other is dropped although its file exists, since Mine was already taken. The
    // last list has no version, and the save leaves it empty instead of filling in "1.0".
    const Case cases[] = {
        {"two entries",
         R"(<addressbooks version="1.0"><addressbook path="%1" name="Mine"/>)"
         R"(<addressbook path="%2" name="Other"/></addressbooks>)",
         first, "Mine", "1.0"},
        {"a first entry whose file went",
         R"(<addressbooks version="1.0"><addressbook path="%3" name="Gone"/>)"
         R"(<addressbook path="%2" name="Other"/></addressbooks>)",
         second,
         "Other",
         "1.0",
         {gone}},
        {"entries whose files went, one on a drive not mounted, one that names no file",
         R"(<addressbooks version="1.0"><addressbook path="%3" name="Gone"/>)"
         R"(<addressbook path="%4" name="Away"/><addressbook path="/a/../b" name="Bad"/>)"
         R"(<addressbook path="%4/" name="Folder"/></addressbooks>)",
         defaultBook,
         "",
         "1.0",
         {gone, unmounted}},
        {"other element names", R"(<books version="2.5"><book path="%2" name="Kept"/></books>)", second,
         "Kept", "2.5"},
        {"no name", R"(<addressbooks version="1.0"><addressbook path="%1"/></addressbooks>)", first, "",
         "1.0"},
        {"no usable entry", R"(<addressbooks><addressbook path=""/></addressbooks>)", defaultBook, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path[] = {Utils::FormatJavaFilepath(first), Utils::FormatJavaFilepath(second), gone,
                                unmounted};
        Write(list.File(), QString::fromUtf8(c.list)
                               .replace(QStringLiteral("%1"), path[0])
                               .replace(QStringLiteral("%2"), path[1])
                               .replace(QStringLiteral("%3"), path[2])
                               .replace(QStringLiteral("%4"), path[3])
                               .toUtf8());
        // The same list object serves each case, so a load must replace what the one before it
        // remembered. The case without a version, for example, follows one with "1.0" and still
        // has to save an empty version.
        const std::shared_ptr<FXAddressBook> book = list.Load();
        ASSERT_TRUE(book);
        EXPECT_EQ(book->GetFile(), c.file);
        EXPECT_EQ(book->Name(), c.name);
        EXPECT_EQ(list.MissingBooks(), c.kept);
        list.Save(*book);
        const Entry saved = Saved();
        EXPECT_EQ(saved.before, c.kept);
        EXPECT_EQ(saved.entries, c.kept.size() + 1);
        // The book's entry is written in the form FormatJavaFilepath gives, whereas GetFile
        // returns the plain path.
        EXPECT_EQ(saved.path, Utils::FormatJavaFilepath(c.file));
        EXPECT_EQ(saved.name, c.name);
        EXPECT_EQ(saved.version, c.version);
    }
}

TEST_F(AddressBooksFileTest, ABookTheUserChoseInTheSessionReplacesTheKeptEntries) {
    const QString gone = QDir(data).filePath(QStringLiteral("Gone.nvb"));
    Write(list.File(), R"(<addressbooks version="1.0"><addressbook path=")" + gone.toUtf8() +
                           R"(" name="Gone"/></addressbooks>)");
    const std::shared_ptr<FXAddressBook> book = list.Load();
    EXPECT_EQ(book->GetFile(), defaultBook);
    // Filepath is the form of the path that goes into the list, and GetFile the path the book is
    // read from, so a change of book sets both.
    book->SetFilepath(Utils::FormatJavaFilepath(first));
    book->SetFile(first);
    list.Save(*book);
    const Entry saved = Saved();
    // The missing entry was remembered at the load, but it is written back only for the book that
    // load gave. With another book chosen, Gone.nvb is dropped and one entry remains.
    EXPECT_EQ(saved.entries, 1);
    EXPECT_EQ(saved.path, Utils::FormatJavaFilepath(first));
}

TEST_F(AddressBooksFileTest, ANameWithCharactersXmlCannotHoldIsSavedWithoutThem) {
    FXAddressBook book(first);
    // XML 1.0 admits neither U+0001, U+FFFE nor a lone surrogate, and a list containing one would
    // not parse again. The space after \x01 also ends the escape; without it the b would be read
    // as a further hexadecimal digit.
    book.SetName(QStringLiteral("Team\x01 book") + QChar(0xFFFE) + QChar(0xD800));
    list.Save(book);
    EXPECT_EQ(Saved().name, QStringLiteral("Team book"));
    EXPECT_EQ(list.Load()->GetFile(), first);
}

// A list in UTF-16 reads, and a name decoded to a lone surrogate, which no save could write
// back, reads as U+FFFD, as the save then writes it.
TEST_F(AddressBooksFileTest, AListInUtf16ReadsAndTheNameIsSavedAsItRead) {
    // The text has no XML declaration to name its encoding, so the byte order mark is what tells a
    // reader that this is UTF-16.
    QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    Write(list.File(),
          utf16(QStringLiteral("<addressbooks version=\"1.0\"><addressbook path=\"%1\" name=\"Te")
                    .arg(Utils::FormatJavaFilepath(first)) +
                QChar(0xD800) + QStringLiteral("am\"/></addressbooks>")));
    const std::shared_ptr<FXAddressBook> book = list.Load();
    EXPECT_EQ(book->GetFile(), first);
    EXPECT_EQ(book->Name().toStdU16String(), u"Te\ufffdam");
    list.Save(*book);
    EXPECT_EQ(Saved().name.toStdU16String(), u"Te\ufffdam");
    // A new object has no state from the earlier load, so this name can only come from the file
    // just saved.
    EXPECT_EQ(FXAddressBooksFile(configuration, data).Load()->Name().toStdU16String(), u"Te\ufffdam");
}

TEST_F(AddressBooksFileTest, WithoutAListTheDefaultBookIsUsedAndRecorded) {
    const std::shared_ptr<FXAddressBook> book = list.Load();
    EXPECT_EQ(book->GetFile(), defaultBook);
    EXPECT_TRUE(book->Name().isEmpty());
    EXPECT_TRUE(book->Filepath().isEmpty());
    list.Save(*book);
    // Filepath was empty after the load; the save fills it in, so the book and its entry in the
    // list agree.
    EXPECT_EQ(book->Filepath(), Utils::FormatJavaFilepath(defaultBook));
    EXPECT_EQ(Saved().version, QStringLiteral("1.0"));
    // A list that does not exist is an ordinary start and is not logged, unlike one that cannot be
    // parsed.
    EXPECT_TRUE(services.LogLines().isEmpty());
}

TEST_F(AddressBooksFileTest, AMalformedListIsSetAsideBeforeTheDefaultBookIsUsed) {
    // The text breaks off inside an attribute name, as a half-written file would.
    const QByteArray cut = R"(<addressbooks version="1.0"><addressbook path="/somewhere/Mine.nvb" na)";
    Write(list.File(), cut);
    EXPECT_EQ(list.Load()->GetFile(), defaultBook);
    const QStringList copies = QDir(configuration).entryList({QStringLiteral("*.unreadable-*")});
    ASSERT_EQ(copies.size(), 1);
    // The copy has to match byte for byte, because the next save puts a new list in the place of
    // the old one.
    EXPECT_EQ(Content(QDir(configuration).filePath(copies[0])), cut);
    EXPECT_EQ(list.SetAsideCopy(), QDir(configuration).filePath(copies[0]));
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("address books list")).size(), 2)
        << services.LogLines().join(u'|').toStdString();
}

TEST_F(AddressBooksFileTest, AFailedSaveLeavesTheOldListWhole) {
    const std::shared_ptr<FXAddressBook> book = list.Load();
    list.Save(*book);
    const QByteArray before = Content(list.File());
    book->SetName(QString(4096, u'x'));
    {
        // The old list with its empty name fits under this limit, while the new one, longer by a
        // name of 4096 characters, does not. Writing over the old list in place would have altered
        // it before the failure, which the comparison after the block would show.
        FileSizeLimit limit(before.size() + 16);
        EXPECT_THROW(list.Save(*book), IOException);
    }
    EXPECT_EQ(Content(list.File()), before);
}
