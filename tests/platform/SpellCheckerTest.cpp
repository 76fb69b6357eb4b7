/*
 * Checks how a spelling dictionary is chosen from a list of folders, what the opened checker says
 * about words, and where the folders come from. The first two tests use the dictionaries of the
 * source tree, so they do not depend on what the machine has installed. The last one changes the
 * process's environment and puts it back.
 */
#include "platform/SpellChecker.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::SpellChecker;

const QString kDictionaries = QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/spelling");

TEST(SpellCheckerTest, TheLanguagesDictionaryElseAnEnglishOneElseNone) {
    const QTemporaryDir empty;
    const struct {
        const char* name;
        QStringList folders;
        const char* language;
        // The name of the dictionary expected to be opened, or null where no checker may come
        // back.
        const char* found;
    } cases[] = {
        {"the language's own", {empty.path(), kDictionaries}, "en_ZZ", "en_ZZ"},
        {"an English one for another language", {kDictionaries}, "de_DE", "en_ZZ"},
        {"no folder with a dictionary", {empty.path(), QStringLiteral("/nonexistent")}, "en_ZZ", nullptr},
        {"no language", {kDictionaries}, "", "en_ZZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SpellChecker> checker =
            SpellChecker::Open(c.folders, QLatin1String(c.language));
        if (!c.found) {
            EXPECT_EQ(checker, nullptr);
            continue;
        }
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->Name(), QLatin1String(c.found));
    }
}

TEST(SpellCheckerTest, KnownWordsPassAndUnknownOnesHaveSuggestions) {
    const std::unique_ptr<SpellChecker> checker =
        SpellChecker::Open({kDictionaries}, QStringLiteral("en_ZZ"));
    ASSERT_NE(checker, nullptr);
    for (const char* word : {"fax", "Fax", "world"})
        EXPECT_TRUE(checker->Correct(QLatin1String(word))) << word;
    // Read as UTF-8 because of the "ü", which Latin-1 would turn into two characters.
    for (const char* word : {"wrold", "faks", "süpport"})
        EXPECT_FALSE(checker->Correct(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(checker->Suggestions(QStringLiteral("wrold")).contains(QStringLiteral("world")));
    EXPECT_TRUE(checker->Suggestions(QString::fromUtf8("süpport")).contains(QStringLiteral("support")));
}

TEST(SpellCheckerTest, DicpathNamesTheFoldersWhereItIsSet) {
    const QByteArray before = qgetenv("DICPATH");
    // Kept apart from the value, since a variable that is set but empty reads the same as one that
    // is not set.
    const bool wasSet = qEnvironmentVariableIsSet("DICPATH");
    qputenv("DICPATH", "/one:/two");
    EXPECT_EQ(SpellChecker::Folders(), (QStringList{"/one", "/two"}));
    qunsetenv("DICPATH");
    EXPECT_TRUE(SpellChecker::Folders().contains(QStringLiteral("/usr/share/hunspell")));
    if (wasSet)
        qputenv("DICPATH", before);
}

} // namespace
