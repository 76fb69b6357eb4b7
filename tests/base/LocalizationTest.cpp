/*
 * Checks the text tables: how a line is parsed, how arguments enter a text, how a language lies
 * over the defaults, and what missing or unreadable files lead to. The fixture writes a default
 * table and makes an empty language folder; the tests add their files and build an FXLocalization
 * on the two paths. LoadLanguagesInfo finds the languages and comes before SetLanguage, after
 * which texts are looked up. The last test leaves the tables aside and reads the message of a
 * failed PDF rendering.
 */
#include "base/FXLocalization.h"
#include "platform/DrawingBudget.h"
#include "platform/FaxRenderer.h"
#include "platform/PlatformExceptions.h"

#include "support/TemporaryHome.h"
#include "support/TestDocuments.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Opening for writing empties an existing file, so a second call replaces the content. The file is
// closed on return, ready for the localization to read.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir home(TemporaryHome::Path());
        mDefaults = home.filePath(QStringLiteral("DefaultStrings.txt"));
        mLanguages = home.filePath(QStringLiteral("Languages"));
        QDir().mkpath(mLanguages);
        // Three line endings in one table: "\r\n", a lone "\r" and "\n". If the lone "\r" did not
        // end its line, Greeting would run into OnlyDefault, and the test that lays French over
        // the defaults would miss "kept". Emptied has a text here so that a language can blank it.
        WriteFile(mDefaults,
                  "MenuFile = File\r\nGreeting = Hello ~1\rOnlyDefault = kept\nEmptied = something\n");
    }
    QString Language(const QString& code) const {
        // Builds the path without creating the file: "fr" gives "Strings_fr.txt" in the language
        // folder.
        return QDir(mLanguages).filePath(QStringLiteral("Strings_") + code + QStringLiteral(".txt"));
    }
    QString mDefaults;
    QString mLanguages;
};

} // namespace

TEST(LocalizedLine, GrammarGivesOneEntryPerWellFormedLine) {
    // An empty list means that the line gives no entry. A second "=" rejects the whole line, while
    // an empty key or value is still an entry of two strings. Blanks are cut around key and value
    // but kept inside, and "#" starts a comment.
    const struct {
        const char* line;
        QStringList entry;
    } cases[] = {
        {"  Key  =  some value  # a comment", {"Key", "some value"}},
        {"a=b=c", {}},
        {"no equals sign", {}},
        {"", {}},
        {"# Key = commented out", {}},
        {"=orphan", {"", "orphan"}},
        {"Emptied=", {"Emptied", ""}},
        {"Inner = with  blanks  inside", {"Inner", "with  blanks  inside"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXLocalization::ParseLocalizedLine(QString::fromUtf8(c.line)), c.entry) << c.line;
}

TEST(LocalizedLine, ArgumentsReplaceTheFirstMarkerOfTheirNumber) {
    // A marker without an argument stays in the text and an argument without a marker is dropped.
    // In the "Subject" row, replacing one argument after the other in the growing text would put
    // "Ann" into the subject and give "holds Ann from ~2".
    const struct {
        const char* text;
        QStringList arguments;
        const char* result;
    } cases[] = {
        {"Page ~1 of ~2", {"3", "7"}, "Page 3 of 7"},
        {"Page ~1 of ~2", {"3"}, "Page 3 of ~2"},
        {"~1 and ~1", {"x"}, "x and ~1"},
        {"~2 before ~1", {"first", "second"}, "second before first"},
        // An argument's own marker text is not replaced again.
        {"Subject ~1 from ~2", {"holds ~2", "Ann"}, "Subject holds ~2 from Ann"},
        {"no markers", {"dropped"}, "no markers"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXLocalization::Substitute(QString::fromUtf8(c.text), c.arguments),
                  QString::fromUtf8(c.result));
}

TEST_F(LocalizationTest, LanguagesAreListedInNameOrderWithTheirLabels) {
    // Written before "en", so that the order of creation differs from the order by name that is
    // expected.
    WriteFile(Language(QStringLiteral("fr")), "# French\n_LanguageLabel = Français\nMenuFile = Fichier\n");
    WriteFile(Language(QStringLiteral("en")), "MenuFile = File\n");
    // A folder with a fitting name and, below, a file with a label but another name; neither may
    // count among the two languages.
    QDir(mLanguages).mkdir(QStringLiteral("Strings_de.txt"));
    WriteFile(QDir(mLanguages).filePath(QStringLiteral("Notes.txt")), "_LanguageLabel = no\n");

    FXLocalization localization(mDefaults, mLanguages);
    localization.LoadLanguagesInfo();
    const QList<FXLanguage> languages = localization.Languages();
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0].Identifier(), QStringLiteral("en"));
    // The English file has no _LanguageLabel, so its code stands in as the label.
    EXPECT_EQ(languages[0].Label(), QStringLiteral("en"));
    EXPECT_EQ(languages[1].Identifier(), QStringLiteral("fr"));
    EXPECT_EQ(languages[1].Label(), QStringLiteral("Français"));
}

TEST_F(LocalizationTest, WithoutLanguageFilesOnlyBuiltInEnglishIsOffered) {
    FXLocalization localization(mDefaults, QDir(mLanguages).filePath(QStringLiteral("missing")));
    localization.LoadLanguagesInfo();
    ASSERT_EQ(localization.Languages().size(), 1);
    // "English" with an empty file marks the built-in entry; a Strings_en.txt without a label
    // would show as "en".
    EXPECT_EQ(localization.Languages()[0].Label(), QStringLiteral("English"));
    EXPECT_TRUE(localization.Languages()[0].File().isEmpty());
}

TEST_F(LocalizationTest, ALanguageLaysItsTextsOverTheDefaults) {
    // MenuFile appears twice and the later line wins. "Emptied=" is present and blank, which hides
    // the default "something", whereas OnlyDefault is absent and falls back to "kept".
    WriteFile(Language(QStringLiteral("fr")), "_LanguageLabel = Français\nMenuFile = Fichier\nMenuFile = "
                                              "Fichier!\nEmptied=\nGreeting = Bonjour ~1\n");
    FXLocalization localization(mDefaults, mLanguages);
    localization.LoadLanguagesInfo();

    // The file is named with "fr" and the table has "MenuFile": codes and keys are both matched
    // without regard to case.
    localization.SetLanguage(QStringLiteral("FR"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("menufile")), QStringLiteral("Fichier!"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("OnlyDefault")), QStringLiteral("kept"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("Emptied")), QString());
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("Greeting"), {QStringLiteral("Anne")}),
              QStringLiteral("Bonjour Anne"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("NoSuchKey"), {QStringLiteral("x")}), QString());

    // Back to English: nothing of the former language remains.
    localization.SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("MenuFile")), QStringLiteral("File"));
    // Only the French file had this key, so any text here would be a leftover of that language.
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("_LanguageLabel")), QString());
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("Emptied")), QStringLiteral("something"));

    // A code that was not listed raises nothing and gives the default texts.
    localization.SetLanguage(QStringLiteral("xx"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("MenuFile")), QStringLiteral("File"));
}

TEST_F(LocalizationTest, AnUnreadableLanguageFileRaisesAndLeavesTheDefaults) {
    WriteFile(Language(QStringLiteral("fr")), "MenuFile = Fichier\n");
    FXLocalization localization(mDefaults, mLanguages);
    localization.LoadLanguagesInfo();
    // Removed after the listing, so the language is still known and the failure comes when
    // SetLanguage reads the file.
    QFile::remove(Language(QStringLiteral("fr")));

    EXPECT_THROW(localization.SetLanguage(QStringLiteral("fr")), IOException);
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("MenuFile")), QStringLiteral("File"));
}

TEST_F(LocalizationTest, AMissingDefaultTableGivesEmptyTexts) {
    // This file does not exist. That is no error: both calls below pass and the lookup gives an
    // empty text.
    FXLocalization localization(QDir(mLanguages).filePath(QStringLiteral("none.txt")), mLanguages);
    localization.LoadLanguagesInfo();
    localization.SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(localization.LocalizedString(QStringLiteral("MenuFile")), QString());
}

TEST_F(LocalizationTest, ALanguageFileThatCannotBeReadIsSkippedWithOneLogLine) {
    TestServices services;
    WriteFile(Language(QStringLiteral("fr")), "_LanguageLabel = Français\n");
    // Opens, but every read fails (also for a user who may read any file).
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Language(QStringLiteral("zz"))));
    FXLocalization localization(mDefaults, mLanguages);
    EXPECT_NO_THROW(localization.LoadLanguagesInfo());
    QStringList codes;
    for (const FXLanguage& language : localization.Languages())
        codes << language.Identifier();
    // No English file was written, so "en" is the built-in entry offered beside the one readable
    // language.
    EXPECT_EQ(codes, (QStringList{"en", "fr"}));
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("Skipped a language file")).size(), 1);
}

// The platform's failures that the user reads are worded from the program's table once its
// services are installed: a PDF under a memory limit that leaves drawing no room says so, with
// the limit, in the table's words.
TEST(Localization, TheRenderersMemoryFailureReadsInTheProgramsWords) {
    TestServices services;
    services.SetShippedTexts();
    // 300 shifted by 20 bits is 314572800 bytes, the "300 MB" of the message. The share for
    // drawing comes to 150 MB, less than the 256 MB a page needs, so Render refuses.
    constexpr qint64 limit = qint64(300) << 20;
    platform::DrawingBudget budget(platform::DrawingBudget::ShareOfMemory(limit), 16, limit);
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1);
    try {
        // The first three arguments repeat the defaults; they are spelled out only to reach the
        // budget behind them.
        platform::FaxRenderer(platform::FaxRenderer::DefaultPageLengthInches,
                              platform::FaxRenderer::DefaultPageTimeBudget,
                              platform::FaxRenderer::DefaultDrawingProgram(), budget)
            .Render(pdf, InHome(QStringLiteral("job.tif")));
        // Reached only if nothing was thrown; without it, a rendering that succeeds would pass the
        // test.
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The document \"a4.pdf\" cannot be turned into fax pages: the "
                                 "memory limit of 300 MB that Norvane runs under leaves 150 MB "
                                 "for drawing pages, and drawing a page needs 256 MB."));
    }
}
