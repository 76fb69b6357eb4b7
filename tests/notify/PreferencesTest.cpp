/*
 * Checks how the notifier's preferences are read: the defaults, the parsing of the bounds text,
 * the keys taken, and what a malformed file does to values already held. A test asks the object
 * for its path with File(), puts raw bytes there, calls Load() and then queries settings by key.
 * Two of the tests also read the bytes back, so a load that rewrote its file would fail.
 */
#include "notify/FXNotifierPreferences.h"

#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// ASSERT macros need a void function and leave just this helper: a failed write is reported, but
// the calling test runs on.
void Write(const QString& file, const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(content), content.size());
}

QByteArray Read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(NotifierPreferencesTest, MakesItsFolderAndHoldsTheDefaultsWithoutAFile) {
    FXNotifierPreferences preferences;
    EXPECT_TRUE(QFileInfo(QFileInfo(preferences.File()).path()).isDir());
    EXPECT_EQ(QFileInfo(preferences.File()).fileName(), QStringLiteral("Client Preferences"));
    EXPECT_EQ(QFileInfo(QFileInfo(preferences.File()).path()).fileName(), QStringLiteral("Norvane Fax"));
    preferences.Load();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("language")), QStringLiteral("en"));
    EXPECT_EQ(preferences.BoundsSetting(QStringLiteral("NotifierBounds")), QList<int>({-1, -1, -1, -1}));
}

// A doubled space makes an empty field that counts as 0 and pushes the rest along: "100  40 1 2"
// gives 100, 0, 40, 1, and the fifth field is dropped. "x7" gives 0, "12abc" gives 12, and places
// without text stay -1.
TEST(NotifierPreferencesTest, BoundsTextsReadAsFourNumbers) {
    const struct {
        QByteArray element;
        QList<int> bounds;
    } cases[] = {
        {"<NotifierBounds>100 40 -1 -1</NotifierBounds>", {100, 40, -1, -1}},
        {"<notifierbounds>900 600 320 140</notifierbounds>", {900, 600, 320, 140}},
        {"<NotifierBounds>100  40 1 2</NotifierBounds>", {100, 0, 40, 1}},
        {"<NotifierBounds>100 x7 12abc 3</NotifierBounds>", {100, 0, 12, 3}},
        {"<NotifierBounds>100 40</NotifierBounds>", {100, 40, -1, -1}},
        {"<NotifierBounds></NotifierBounds>", {-1, -1, -1, -1}},
        // The last of several counts, the one the bounds write gives its text.
        {"<NotifierBounds>1</NotifierBounds><notifierbounds>2</notifierbounds>", {2, -1, -1, -1}},
        {"", {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        FXNotifierPreferences preferences;
        Write(preferences.File(), "<?xml version=\"1.0\"?><Preferences>" + c.element + "</Preferences>");
        preferences.Load();
        EXPECT_EQ(preferences.BoundsSetting(QStringLiteral("NotifierBounds")), c.bounds)
            << c.element.constData();
    }
}

TEST(NotifierPreferencesTest, ReadsOnlyItsTwoKeysAndNeverChangesTheFile) {
    FXNotifierPreferences preferences;
    // Names match whatever their case, and the empty Language that follows must not replace "de".
    const QByteArray content =
        "<?xml version=\"1.0\"?>\n<Preferences><LANGUAGE>de</LANGUAGE>"
        "<ComposerBounds>1 2 3 4</ComposerBounds><Language></Language></Preferences>\n";
    Write(preferences.File(), content);
    preferences.Load();

    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("de"));
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerBounds")), QString());
    EXPECT_EQ(Read(preferences.File()), content);
    EXPECT_EQ(QDir(QFileInfo(preferences.File()).path()).entryList(QDir::Files),
              QStringList({"Client Preferences"}));
}

TEST(NotifierPreferencesTest, AFileThatIsNotWellFormedFailsAndKeepsTheLastGoodValues) {
    FXNotifierPreferences preferences;
    Write(preferences.File(), "<Preferences><Language>fr</Language></Preferences>");
    preferences.Load();
    // The cut comes after the text "de", so a load that stored values while still parsing would
    // have lost "fr".
    const QByteArray broken = "<Preferences><Language>de</Lang";
    Write(preferences.File(), broken);

    EXPECT_THROW(preferences.Load(), std::exception);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("fr"));
    EXPECT_EQ(Read(preferences.File()), broken);
}

} // namespace
