/*
 * Pins down the edge cases of the small helpers for file names, string search, dictionaries as
 * text, slash-ended paths and the deletion of folders. The first tests compare plain values; the
 * path and folder tests build real files in the temporary home, because the results depend on what
 * exists on disk. Failure shows in the return value: 0 for a text not found, an empty string for a
 * path that does not resolve.
 */
#include "base/DictionaryExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/StringExtensions.h"
#include "base/Utils.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FileNames, ExtensionAndTitleSplitAtTheLastPoint) {
    // The point itself belongs to neither part. In ".profile" the last point is the first
    // character, so the title is empty and the rest is extension.
    const struct {
        const char* name;
        const char* extension;
        const char* title;
    } cases[] = {
        {"archive.tar.gz", "gz", "archive.tar"},
        {"README", "", "README"},
        {"name.", "", "name"},
        {".profile", "profile", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderItemExtensions::Extension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension));
        EXPECT_EQ(Utils::FileTitle(QString::fromUtf8(c.name)), QString::fromUtf8(c.title));
    }
}

TEST(StringSearch, PositionsCountFromOne) {
    // The last argument asks for an exact match of case: with it the search skips "X" at 2 and
    // finds "x" at 4, without it the answer is 2.
    EXPECT_EQ(StringExtensions::InStr(1, QStringLiteral("aXbx"), QStringLiteral("x"), true), 4);
    EXPECT_EQ(StringExtensions::InStr(1, QStringLiteral("aXbx"), QStringLiteral("x"), false), 2);
    // The search includes the start position itself: from 3, the second "ab" is found at 3.
    EXPECT_EQ(StringExtensions::InStr(3, QStringLiteral("abab"), QStringLiteral("ab"), false), 3);
    EXPECT_EQ(StringExtensions::InStr(1, QStringLiteral("abab"), QStringLiteral("z"), false), 0);
    EXPECT_EQ(StringExtensions::InRStr(QStringLiteral("a/b/c"), QStringLiteral("/")), 4);
    EXPECT_EQ(StringExtensions::InRStr(QStringLiteral("abc"), QStringLiteral("/")), 0);
    // The backward search ignores case, and matches may overlap: in "aaa" the last pair begins at
    // 2.
    EXPECT_EQ(StringExtensions::InRStr(QStringLiteral("aaa"), QStringLiteral("AA")), 2);
}

TEST(DictionaryText, RoundTripsAndStopsAtTheFirstMalformedLine) {
    const QVariantMap dictionary{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("2")}};
    const QString text = DictionaryExtensions::ToString(dictionary);
    EXPECT_EQ(text, QStringLiteral("a\t1\rb\t2\r"));
    const QVariantMap back = DictionaryExtensions::ToDictionary(text);
    // The number 1 went in, but text keeps no types, so it comes back as the string "1".
    EXPECT_EQ(back.value(QStringLiteral("a")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(back.size(), 2);
    EXPECT_EQ(DictionaryExtensions::ToString({}), QString());

    // The line "b" has no tab. Reading ends there, so the well-formed "c" after it is lost too,
    // while "a" is kept.
    EXPECT_EQ(DictionaryExtensions::ToDictionary(QStringLiteral("a\t1\rb\rc\t3")).keys(),
              QStringList{QStringLiteral("a")});
    // A second tab makes a line malformed just as a missing one does, so only "a" remains.
    EXPECT_EQ(DictionaryExtensions::ToDictionary(QStringLiteral("a\t1\rb\t2\t3\rc\t3")).size(), 1);
}

TEST(DictionaryText, CopyReplacesTheTargetOnlyWhenBothAreGiven) {
    QVariantMap target{{QStringLiteral("old"), 1}};
    DictionaryExtensions::Copy(&target, nullptr);
    EXPECT_EQ(target.size(), 1);
    const QVariantMap source{{QStringLiteral("new"), 2}};
    DictionaryExtensions::Copy(&target, &source);
    EXPECT_EQ(target, source);
}

TEST(LegacyPath, FormatsAndResolvesFilesAndFolders) {
    const QDir home(TemporaryHome::Path());
    home.mkpath(QStringLiteral("Users/Faxes"));
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough for a path to resolve.
    QFile(home.filePath(QStringLiteral("Users/Faxes/Report.tif"))).open(QIODevice::WriteOnly);

    const QString folder = Utils::FormatJavaFilepath(home.filePath(QStringLiteral("Users/Faxes")));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Users/Faxes/")));
    EXPECT_TRUE(folder.startsWith(QLatin1Char('/')));
    const QString file = Utils::FormatJavaFilepath(home.filePath(QStringLiteral("Users/Faxes/Report.tif")));
    EXPECT_EQ(Utils::ParseJavaFilepath(file), home.filePath(QStringLiteral("Users/Faxes/Report.tif")));
    // The formatted folder ends in a slash; resolving it gives the path without one.
    EXPECT_EQ(Utils::ParseJavaFilepath(folder), home.filePath(QStringLiteral("Users/Faxes")));
    EXPECT_EQ(Utils::ParseJavaFilepath(file.mid(1)), Utils::ParseJavaFilepath(file));

    EXPECT_EQ(Utils::ParseJavaFilepath(QString()), QString());
    EXPECT_EQ(Utils::ParseJavaFilepath(folder + QStringLiteral("Missing.tif")), QString());
    // The path leads to a file that exists, yet it is refused because of its ".." step.
    EXPECT_EQ(Utils::ParseJavaFilepath(folder + QStringLiteral("../Faxes/Report.tif")), QString());
    EXPECT_EQ(Utils::FixPath(folder + QStringLiteral("Missing.tif")), QString());
}

TEST(Folders, DeleteRecursivelyRemovesContentsButNeverFollowsLinks) {
    const QDir home(TemporaryHome::Path());
    home.mkpath(QStringLiteral("keep"));
    QFile(home.filePath(QStringLiteral("keep/precious"))).open(QIODevice::WriteOnly);
    home.mkpath(QStringLiteral("gone/inner"));
    QFile(home.filePath(QStringLiteral("gone/inner/file"))).open(QIODevice::WriteOnly);
    // The link lies inside the folder to delete and points out of it. Only the link may go, not
    // the file behind it.
    QFile::link(home.filePath(QStringLiteral("keep")), home.filePath(QStringLiteral("gone/link")));

    FolderItemExtensions::DeleteRecursively(home.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("gone"))));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("keep/precious"))));
}
