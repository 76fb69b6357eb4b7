/*
 * Exercises FXUserFoldersFile, which turns an XML list in the configuration folder into folders
 * under the user faxes folder and writes the list back. Most tests write the list by hand, load
 * it, and look at the names, at the places on disk and at the list that is left. Rereading after a
 * save is mostly done by a new instance, so that nothing kept in memory can stand in for what the
 * file holds. The inputs run from a plain list to UTF-16, broken XML, paths that lead outside and
 * names of ten megabytes.
 */
#include "FaxTestSupport.h"

#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFoldersFile.h"

#include "support/TestServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

class UserFoldersFile : public ::testing::Test {
protected:
    void SetUp() override {
        configuration = FreshFolder(QStringLiteral("Configuration"));
        userFaxes = FreshFolder(QStringLiteral("User Faxes"));
    }
    // The roots are reached through static calls and so are not tied to this fixture; taking the
    // folder out keeps it from staying a root for later tests.
    void TearDown() override { FXFileConfinement::RemoveRoot(userFaxes); }

    // Built from the configuration member at each call, because one test changes that folder
    // between rounds.
    QString ListFile() const {
        return QDir(configuration).filePath(QStringLiteral("Norvane Ziz Arurod User Folders"));
    }

    TestServices services;
    QString configuration;
    QString userFaxes;
};

} // namespace

TEST_F(UserFoldersFile, SavesAndLoadsTheFoldersWithTheirVersion) {
    FXUserFoldersFile fresh(configuration, userFaxes);
    // With no list on disk, Load answers an empty list and does not fail.
    EXPECT_TRUE(fresh.Load().isEmpty());
    fresh.Save({});
    EXPECT_TRUE(ReadBytes(ListFile()).contains("<folders version=\"\"/>"));

    // "Orders" names its path, with a slash at the end; "Bills" has only a name, so its place must
    // come from that name.
    WriteText(ListFile(), "<folders version=\"2.3\"><folder name=\"Orders\" path=\"" +
                              QDir(userFaxes).filePath(QStringLiteral("Orders")).toUtf8() +
                              "/\"/><folder name=\"Bills\"/></folders>");
    FXUserFoldersFile file(configuration, userFaxes);
    auto folders = file.Load();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0]->Name(), QStringLiteral("Orders"));
    // Folder() gives the place without the slash that the list had at the end.
    EXPECT_EQ(folders[0]->Folder(), QDir(userFaxes).filePath(QStringLiteral("Orders")));
    EXPECT_EQ(folders[1]->Folder(), QDir(userFaxes).filePath(QStringLiteral("Bills")));
    // Loading also makes the folder on disk, even for an entry without a path.
    EXPECT_TRUE(QFileInfo(folders[1]->Folder()).isDir());

    file.Save(folders);
    FXUserFoldersFile again(configuration, userFaxes);
    const auto reread = again.Load();
    // The version is not part of the folders handed to Save; the instance that loaded "2.3" has to
    // carry it over.
    EXPECT_EQ(again.Version(), QStringLiteral("2.3"));
    ASSERT_EQ(reread.size(), 2);
    EXPECT_EQ(reread[1]->JavaPath(), folders[1]->JavaPath());
}

// A character XML cannot hold would make the whole list unreadable at the next start.
TEST_F(UserFoldersFile, CharactersXmlCannotHoldAreDroppedAndEveryFolderKept) {
    WriteText(ListFile(),
              "<folders version=\"1\"><folder name=\"Orders\"/><folder name=\"Bills\"/></folders>");
    FXUserFoldersFile file(configuration, userFaxes);
    auto folders = file.Load();
    ASSERT_EQ(folders.size(), 2);
    // U+0002 and U+FFFF are both outside the characters XML 1.0 allows, one inside the name and
    // one at its end; what is left is "Orders".
    folders[0]->SetName(QStringLiteral("Or") + QChar(0x02) + QStringLiteral("ders") + QChar(0xFFFF));
    file.Save(folders);
    const auto reread = FXUserFoldersFile(configuration, userFaxes).Load();
    ASSERT_EQ(reread.size(), 2);
    EXPECT_EQ(reread[0]->Name(), QStringLiteral("Orders"));
    EXPECT_EQ(reread[1]->Name(), QStringLiteral("Bills"));
}

// A list in UTF-16 reads, and a name decoded to a lone surrogate, which no save could write
// back, reads as U+FFFD, as the save then writes it.
TEST_F(UserFoldersFile, AListInUtf16ReadsAndEachNameIsSavedAsItRead) {
    // The byte order mark at the start tells the reader the encoding, as the list has no XML
    // declaration to name it.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    WriteText(ListFile(),
              utf16(QStringLiteral("<folders version=\"1\"><folder name=\"Or\u00f0ers\"/><folder name=\"Bi") +
                    QChar(0xDC00) + QStringLiteral("lls\"/></folders>")));
    FXUserFoldersFile file(configuration, userFaxes);
    const auto folders = file.Load();
    file.Save(folders);
    // The first round checks the folders as read from UTF-16, the second those read back after the
    // save; both must give the same names.
    for (const auto& read : {folders, FXUserFoldersFile(configuration, userFaxes).Load()}) {
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0]->Name().toStdU16String(), u"Or\u00f0ers");
        EXPECT_EQ(read[1]->Name().toStdU16String(), u"Bi\ufffdlls");
    }
}

// A listed path outside "User Faxes" is taken as the folder of that name inside it; nothing is
// made or touched outside, and only "folder" elements are folders.
TEST_F(UserFoldersFile, CraftedEntriesStayInsideTheUserFaxesFolder) {
    const QString outside = FreshFolder(QStringLiteral("Outside"));
    // The text begins with the user faxes folder and only then climbs out through "..", so
    // comparing the beginning of the path would not be enough to refuse it.
    const QByteArray escape =
        (userFaxes + QStringLiteral("/../") + QFileInfo(outside).fileName() + QStringLiteral("/Escaped/"))
            .toUtf8();
    WriteText(ListFile(), "<folders version=\"1\">"
                          "<folder name=\"Absolute\" path=\"" +
                              outside.toUtf8() +
                              "/Made/\"/>"
                              "<folder name=\"Climb\" path=\"" +
                              escape +
                              "\"/>"
                              "<folder name=\"../../Up\"/>"
                              "<folder name=\"\" path=\"ab\"/>"
                              "<script name=\"Other\" path=\"" +
                              outside.toUtf8() +
                              "/Script/\"/>"
                              "<folder name=\"Nested\"><folder name=\"Inner\" path=\"" +
                              outside.toUtf8() +
                              "/Inner/\"/></folder>"
                              "</folders>");
    FXUserFoldersFile file(configuration, userFaxes);
    const auto folders = file.Load();
    QStringList places;
    for (const auto& folder : folders) {
        places.append(QFileInfo(folder->Folder()).fileName());
        EXPECT_TRUE(FXFileConfinement::IsInside(folder->Folder(), userFaxes))
            << folder->Folder().toStdString();
    }
    // "Absolute" and "Climb" lose their paths and keep their names. In "../../Up" each slash
    // becomes a hyphen, giving "..-..-Up", and the entry with an empty name becomes "Untitled
    // Folder". "Other" is not a folder element, and "Inner", nested in another folder, is not
    // taken either.
    EXPECT_EQ(places, (QStringList{"Absolute", "Climb", "..-..-Up", "Untitled Folder", "Nested"}));
    // Made, Escaped, Script or Inner would appear here if any of the outside paths had been
    // created.
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(UserFoldersFile, AListThatDoesNotParseIsSetAsideWithTheFoldersReadSoFar) {
    const QByteArray lists[] = {
        "<folders version=\"1\"><folder name=\"Kept\"/><folder name=\"Lost",
        // Cut off inside a character, or with a byte that is not UTF-8, or a control character.
        "<folders version=\"1\"><folder name=\"Kept\"/><folder name=\"Zo\xC3",
        "<folders version=\"1\"><folder name=\"Kept\"/><folder name=\"Zo\xC3\"/></folders>",
        "<folders version=\"1\"><folder name=\"Kept\"/><folder name=\"\x1b\"/></folders>",
    };
    for (const QByteArray& broken : lists) {
        SCOPED_TRACE(broken.constData());
        // A new configuration folder each round, so that the count of files set aside below covers
        // this round's list alone.
        configuration = FreshFolder(QStringLiteral("Configuration"));
        WriteText(ListFile(), broken);
        FXUserFoldersFile file(configuration, userFaxes);
        const auto folders = file.Load();
        // Only the entry completed before the break counts; the one in which parsing stopped gives
        // no folder.
        ASSERT_EQ(folders.size(), 1);
        EXPECT_EQ(folders[0]->Name(), QStringLiteral("Kept"));
        // The list is moved away and not copied: the old name is free again, and the file set
        // aside still has every byte of the broken list.
        EXPECT_FALSE(QFileInfo::exists(ListFile()));
        const QStringList aside =
            QDir(configuration).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(ReadBytes(QDir(configuration).filePath(aside[0])), broken);
    }
}

// A name starting with ":" is a resource path to QDir: the folder is still made inside the
// user faxes folder, under that name.
TEST_F(UserFoldersFile, AFolderNameStartingWithAColonStaysInsideTheUserFaxesFolder) {
    WriteText(ListFile(), Reproducer("user-folders-list-colon-name.xml"));
    FXUserFoldersFile file(configuration, userFaxes);
    const auto folders = file.Load();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders[0]->Name(), QStringLiteral(":*"));
    // Joined as text on purpose: QDir::filePath takes a name starting with ":" as absolute and
    // would return it without the folder in front.
    EXPECT_EQ(folders[0]->Folder(), userFaxes + QStringLiteral("/:*"));
    EXPECT_TRUE(QFileInfo(folders[0]->Folder()).isDir());

    // Here the colon is in the path and not in the name. The path lies inside the user faxes
    // folder, so it is kept as listed, slash included.
    const QString listed = userFaxes + QStringLiteral("/:Listed/");
    WriteText(ListFile(), "<folders><folder name=\"Listed\" path=\"" + listed.toUtf8() + "\"/></folders>");
    const auto again = FXUserFoldersFile(configuration, userFaxes).Load();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0]->JavaPath(), listed);
}

// A folder that cannot be made (a file stands in its place) is logged and left out; the others
// load, and the list keeps its entry.
TEST_F(UserFoldersFile, AFolderThatCannotBeMadeIsLeftOutAndStaysListed) {
    // A plain file already has this name, so no folder can be made there.
    WriteText(QDir(userFaxes).filePath(QStringLiteral("Taken")), "a file, not a folder");
    WriteText(ListFile(), "<folders version=\"1\"><folder name=\"First\"/><folder name=\"Taken\"/>"
                          "<folder name=\"Last\"/></folders>");
    FXUserFoldersFile file(configuration, userFaxes);
    QStringList names;
    for (const auto& folder : file.Load())
        names.append(folder->Name());
    EXPECT_EQ(names, (QStringList{"First", "Last"}));
    EXPECT_TRUE(services.LogLines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("\"Taken\" could not be set up")));

    // Saved, the list still names the entry left out, after the folders.
    file.Save(file.Load());
    const QByteArray saved = ReadBytes(ListFile());
    // indexOf gives -1 for text it does not find, so the comparison also fails if the entry was
    // dropped from the list.
    EXPECT_GT(saved.indexOf("name=\"Taken\""), saved.indexOf("name=\"Last\"")) << saved.constData();
}

// A damaged list can name a folder at any length: the name is cut, at a whole character, to the
// 255 bytes a folder's name can have, and a path no system takes names no place.
TEST_F(UserFoldersFile, NamesAndPathsAreBoundedAsTheFileSystemBoundsThem) {
    // The limit counts UTF-8 bytes, while the strings count UTF-16 units. Of the two-byte
    // characters 127 fit, making 254 bytes, since one more would make 256; of the four-byte ones
    // 63 fit, making 252. "JustFits" is exactly 255 bytes and must come back uncut.
    const struct {
        const char* name;
        QString listed;
        QString loaded;
    } cases[] = {
        {"TenMegabytes", QString(10 * 1024 * 1024, QLatin1Char('a')), QString(255, QLatin1Char('a'))},
        {"TwoByteCharacters", QString(200, QChar(0xe9)), QString(127, QChar(0xe9))},
        {"FourByteCharacters", QString::fromUtf8(QByteArray(100, 'x').replace('x', "\xf0\x9d\x84\x9e")),
         QString::fromUtf8(QByteArray(63, 'x').replace('x', "\xf0\x9d\x84\x9e"))},
        {"JustFits", QString(254, QLatin1Char('b')) + QChar(0x7e),
         QString(254, QLatin1Char('b')) + QChar(0x7e)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(ListFile(), "<folders><folder name=\"" + c.listed.toUtf8() + "\"/></folders>");
        const auto folders = FXUserFoldersFile(configuration, userFaxes).Load();
        ASSERT_EQ(folders.size(), 1);
        EXPECT_EQ(folders[0]->Name(), c.loaded);
        EXPECT_TRUE(QFileInfo(folders[0]->Folder()).isDir());
    }

    // A single path element of 5000 characters is far beyond 255 bytes, so the path is ignored and
    // the folder is placed by its name, "Orders".
    const QString tooLong = userFaxes + QLatin1Char('/') + QString(5000, QLatin1Char('p')) + QLatin1Char('/');
    WriteText(ListFile(), "<folders><folder name=\"Orders\" path=\"" + tooLong.toUtf8() + "\"/></folders>");
    const auto folders = FXUserFoldersFile(configuration, userFaxes).Load();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders[0]->Folder(), QDir(userFaxes).filePath(QStringLiteral("Orders")));
}
