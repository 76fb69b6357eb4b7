/*
 * Saves over an existing file and checks that complete new content takes its place with the old
 * permission bits, while a save that fails changes nothing. Three savers share one parameterised
 * test as functions that take a path; the other tests call the text-file functions directly. Each
 * test creates its TestServices before it asks TemporaryHome for a folder to work in. Results are
 * judged from the disk by bytes, mode and folder listing, and for the two failing saves also from
 * the log lines.
 */
#include "base/FolderItemExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "platform/TiffFile.h"

#include "support/FileFaults.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with non-empty text only.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mask drops the file type, so a regular file's 0100640 becomes 0640. A failed stat gives 0,
// which matches none of the modes expected here, so a missing file fails the comparison.
mode_t PermissionBits(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The saves that put a new file in the place of the old one.
struct Replacement {
    const char* name;
    // Has to work more than once on the same path: the test calls it first to create the file and
    // then three times to replace it.
    std::function<void(const QString& file)> save;
    // The mode of a file the save makes; none for the usual one.
    std::optional<mode_t> newFileMode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Replacement.
void PrintTo(const Replacement& replacement, std::ostream* out) {
    *out << replacement.name;
}

const Replacement kReplacements[] = {
    {"WholeFileSave",
     [](const QString& file) {
         FolderItemExtensions::ReplaceWithNewTextFile(file, "settings", QStringLiteral("Preferences"));
     },
     mode_t(0600)},
    {"TiffWrite",
     [](const QString& file) {
         QImage page(16, 16, QImage::Format_Mono);
         page.fill(1);
         platform::TiffFile::Write(file, {page});
     },
     mode_t(0600)},
    {"Export",
     [](const QString& file) {
         const QString source = QDir(TemporaryHome::Path()).filePath(QStringLiteral("rendered.tif"));
         QFile rendered(source);
         rendered.open(QIODevice::WriteOnly);
         rendered.write("pages");
         // QFile buffers what is written; closing it puts the bytes on disk before the export
         // reads this file by its path.
         rendered.close();
         FXOutgoingFax fax;
         auto attachment = std::make_shared<FXAttachment>();
         attachment->SetRenderedFile(source);
         fax.AppendAttachment(attachment);
         fax.SaveFilesAs(file);
     },
     std::nullopt},
};

class SavesByReplacement : public ::testing::TestWithParam<Replacement> {};

} // namespace

// A file the user closed to others must not open up at the next save.
TEST_P(SavesByReplacement, KeepTheOldFilesPermissionBits) {
    TestServices services;
    const QDir home(TemporaryHome::Path());
    const QString file = home.filePath(QStringLiteral("saved"));
    // A file created with no special care shows which mode the process's umask gives, for instance
    // 0644 under umask 022. That is the expected mode for a saver without a newFileMode.
    QFile probe(home.filePath(QStringLiteral("probe")));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    GetParam().save(file);
    EXPECT_EQ(PermissionBits(file), GetParam().newFileMode.value_or(PermissionBits(probe.fileName())));

    // A saver whose new files are 0600 would pass the first mode without carrying anything over;
    // 0640 and 0604 show that the group and other bits are really taken from the old file.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
        GetParam().save(file);
        EXPECT_EQ(PermissionBits(file), mode) << std::oct << mode;
    }
}

// The name becomes the last part of the test's name, as in
// KeepTheOldFilesPermissionBits/TiffWrite, so it may hold letters, digits and underscores but no
// spaces.
INSTANTIATE_TEST_SUITE_P(Saves, SavesByReplacement, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeSave, ReplacesTheFileWithTheNewContentAndLeavesNoTemporaryFile) {
    TestServices services;
    const QDir home(TemporaryHome::Path());
    const QString target = home.filePath(QStringLiteral("Client Preferences"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "old", QStringLiteral("Preferences"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "new content", QStringLiteral("Preferences"));

    EXPECT_EQ(Content(target), QByteArray("new content"));
    EXPECT_EQ(home.entryList(QDir::Files), QStringList{QStringLiteral("Client Preferences")});
}

TEST(SafeSave, AFailedWriteKeepsTheOldFileWholeAndRaises) {
    TestServices services;
    const QDir home(TemporaryHome::Path());
    const QString target = home.filePath(QStringLiteral("Accounts"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "the user's accounts", QStringLiteral("Accounts"));
    {
        // The old content is 19 bytes, already more than this limit, so it has to be written
        // before the limit starts. The block ends the limit before the checks below.
        FileSizeLimit limit(16);
        EXPECT_THROW(FolderItemExtensions::ReplaceWithNewTextFile(target, QByteArray(4096, 'x'),
                                                                  QStringLiteral("Accounts")),
                     IOException);
    }
    EXPECT_EQ(Content(target), QByteArray("the user's accounts"));
    EXPECT_EQ(home.entryList(QDir::Files), QStringList{QStringLiteral("Accounts")});
    // Asserted first because last() must not be called on an empty list.
    ASSERT_FALSE(services.LogLines().isEmpty());
    EXPECT_TRUE(services.LogLines().last().contains(QStringLiteral("when writing Accounts file")));
    EXPECT_TRUE(services.LogLines().last().endsWith(QStringLiteral(" (saving %1)").arg(target)))
        << "the log names the file being saved, not only its new file";
}

TEST(SafeSave, ANewFileIsTheUsersAloneAndALinkIsSavedThrough) {
    TestServices services;
    const QDir home(TemporaryHome::Path());
    const QString created = home.filePath(QStringLiteral("Accounts"));
    FolderItemExtensions::ReplaceWithNewTextFile(created, "new", QStringLiteral("Accounts"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(created).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The user keeps the file elsewhere and links it in: the link stays, its target is saved.
    ASSERT_TRUE(home.mkpath(QStringLiteral("elsewhere")));
    const QString target = home.filePath(QStringLiteral("elsewhere/Preferences"));
    FolderItemExtensions::ReplaceWithNewTextFile(target, "old", QStringLiteral("Preferences"));
    const QString link = home.filePath(QStringLiteral("Preferences"));
    ASSERT_TRUE(QFile::link(target, link));
    FolderItemExtensions::ReplaceWithNewTextFile(link, "saved through the link",
                                                 QStringLiteral("Preferences"));
    // A save that renamed its new file over the link would leave a regular file here and "old" in
    // the target, so both the link and the target's content are checked.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Content(target), QByteArray("saved through the link"));
}

TEST(SafeSave, SavingIntoAMissingFolderLogsAndGivesNothing) {
    TestServices services;
    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("missing"));
    EXPECT_EQ(FolderItemExtensions::SaveToNewTextFile(folder, "x", QStringLiteral("Tools")), QString());
    EXPECT_EQ(FolderItemExtensions::SaveToNewTextFile(QString(), "x", QStringLiteral("Tools")), QString());
    // Two failing calls leave one line between them. Its error 2 is ENOENT, the answer for a
    // folder that does not exist.
    ASSERT_EQ(services.LogLines().size(), 1);
    EXPECT_TRUE(services.LogLines()[0].startsWith(QStringLiteral("Error 2 when creating Tools text file, ")));
}
