/*
 * Runs FXPreferences against real files below a temporary home and checks both what its getters
 * answer and what Save leaves on disk. The fixture removes the settings folder before a test, so a
 * test that needs an existing file writes it first and then calls Load, the getters and Save.
 * Persistence is checked with a second FXPreferences object that loads what the first one saved,
 * and the file's form by reading it without FXPreferences. The last tests put a lock file beside
 * the preferences file, or keep one from being made, and look at how Save reacts.
 */
#include "model/FXPreferences.h"
#include "model/FXPreferencesFile.h"

#include "platform/PlatformExceptions.h"
#include "support/FileFaults.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// SetUp deletes this folder recursively and the tests build the paths they write from it, so it
// must stay below TemporaryHome::Path(); otherwise a run would delete settings outside the test's
// home.
QString FolderPath() {
    return QDir(TemporaryHome::Path()).filePath(QStringLiteral(".config/Norvane Fax"));
}

QString PreferencesPath() {
    return QDir(FolderPath()).filePath(QStringLiteral("Client Preferences"));
}

// ASSERT_TRUE returns from this helper alone: a failed open marks the test as failed, but the
// caller goes on. The macro also needs a function that returns void. The QFile destructor flushes
// and closes, so the content is on disk when the call returns.
void WriteFile(const QString& path, const QByteArray& content) {
    // QFile::open makes no folders, and SetUp has just removed the whole tree, so the parents have
    // to be made here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that is missing, unreadable or empty gives the same empty array. A caller for whom that
// matters checks the result itself, as the test of the refused window bounds does with its
// fixture. No text mode is set, so CR LF and byte-order marks come through unchanged.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest builds a new fixture object for each test, so services is constructed before SetUp
// runs and outlives the FXPreferences objects local to the test body.
class PreferencesTest : public ::testing::Test {
protected:
    // Also called by hand in the test of refused window bounds, to return to a first start between
    // cases. Removing a folder that does not exist does no harm, so the very first run needs no
    // special treatment.
    void SetUp() override { QDir(FolderPath()).removeRecursively(); }
    TestServices services;
};

} // namespace

// With no file present, Load fills in the defaults in memory and Save then writes them out.
TEST_F(PreferencesTest, AFirstStartWritesEveryDefault) {
    FXPreferences preferences;
    preferences.Load();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("en"));
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ActivationAction")), QStringLiteral("OpenBrowser"));
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("CheckForUpdates")));
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("BrowserHorizontalSplitPosition")), 193);
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("ViewerBounds")), (QList<int>{-1, -1, -1, -1}));
    // Column widths are one plain text with commas, whereas window bounds are four integers joined
    // by blanks.
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerContactColumnWidths")),
              QStringLiteral("94,94,94,94"));
    preferences.Save();

    // Parsed with QDomDocument instead of a second FXPreferences, so that an error made alike in
    // writing and reading would still show.
    QDomDocument document;
    ASSERT_TRUE(document.setContent(ReadFile(PreferencesPath())));
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("Preferences"));
    // A lower bound rather than an exact count, so that a new default does not break the test.
    EXPECT_GE(document.documentElement().childNodes().size(), 70);
    EXPECT_EQ(document.documentElement().firstChildElement(QStringLiteral("ViewerBounds")).text(),
              QStringLiteral("-1 -1 -1 -1"));
    EXPECT_TRUE(
        document.documentElement().firstChildElement(QStringLiteral("RecentAliases")).childNodes().isEmpty());
}

// A setting is held as text and each getter converts it when asked. Only "true", in any letter
// case, is a true boolean: "1" and "yes" are false. Numbers are read from the start of the text up
// to the first character that does not fit, so "12abc" gives 12, "-7 x" gives -7 and "abc" gives
// 0; as an integer "2.9" is cut to 2, not rounded to 3.
TEST_F(PreferencesTest, StoredTextsReadBackByType) {
    FXPreferences preferences;
    const struct {
        const char* text;
        bool boolean;
        int integer;
        double number;
    } cases[] = {
        {"true", true, 0, 0}, {"TRUE", true, 0, 0},   {"True", true, 0, 0},    {"1", false, 1, 1},
        {"yes", false, 0, 0}, {"", false, 0, 0},      {"12", false, 12, 12},   {"12abc", false, 12, 12},
        {"abc", false, 0, 0}, {"2.9", false, 2, 2.9}, {"-7 x", false, -7, -7},
    };
    for (const auto& c : cases) {
        // Stored as "Probe" but read as "probe" and "PROBE": keys match without regard to letter
        // case. Each round replaces the value of the one before.
        preferences.SetSetting(QStringLiteral("Probe"), QString::fromLatin1(c.text));
        EXPECT_EQ(preferences.BooleanSetting(QStringLiteral("probe")), c.boolean) << c.text;
        EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("PROBE")), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(preferences.DoubleSetting(QStringLiteral("Probe")), c.number) << c.text;
    }
    // An unknown key is no error: each getter answers with the empty value of its type, and
    // DictionarySetting with an empty optional.
    EXPECT_FALSE(preferences.BooleanSetting(QStringLiteral("NoSuchKey")));
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("NoSuchKey")), 0);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("NoSuchKey")), QString());
    EXPECT_FALSE(preferences.DictionarySetting(QStringLiteral("NoSuchKey")));
    EXPECT_TRUE(preferences.IntegerArraySetting(QStringLiteral("NoSuchKey")).isEmpty());

    // Integer arrays hold exactly four numbers. A fifth is dropped, so 10 20 30 40 50 is stored as
    // "10 20 30 40".
    preferences.SetSetting(QStringLiteral("Bounds"), QList<int>{10, 20, 30, 40, 50});
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Bounds")), QStringLiteral("10 20 30 40"));
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("Bounds")), (QList<int>{10, 20, 30, 40}));
    // Fewer than four throws before anything is stored, so the earlier bounds are still there
    // afterwards.
    EXPECT_THROW(preferences.SetSetting(QStringLiteral("Bounds"), QList<int>{1, 2, 3}), OutOfBoundsException);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Bounds")), QStringLiteral("10 20 30 40"));
    // Cleared text reads as a list without elements, so a caller must check the size before it
    // indexes the four bounds.
    preferences.SetSetting(QStringLiteral("Bounds"), QString());
    EXPECT_TRUE(preferences.IntegerArraySetting(QStringLiteral("Bounds")).isEmpty());
}

TEST_F(PreferencesTest, SavedValuesComeBackAfterARestart) {
    {
        FXPreferences preferences;
        // Written with a small "l" and read back as "Language": the setting must replace the
        // default of that name, not stand beside it after a restart.
        preferences.SetSetting(QStringLiteral("language"), QStringLiteral("de"));
        preferences.SetSetting(QStringLiteral("ViewFaxReceipt"), true);
        preferences.SetSetting(QStringLiteral("ComposerContactColumnWidths"), QString());
        // The markup characters need escaping, and the CR needs more: an XML parser turns a
        // literal CR LF into LF, so the value survives only if the save writes the CR in a form
        // the parser leaves alone.
        preferences.SetSetting(QStringLiteral("Note"), QStringLiteral("a <b> & \"c\"\r\nline two\ttab"));
        preferences.SetSetting(QStringLiteral("Columns"),
                               QVariantMap{{QStringLiteral("Name"), QStringLiteral("120")},
                                           {QStringLiteral("Fax"), QStringLiteral("80")}});
        preferences.Save();
    }
    FXPreferences preferences;
    preferences.Load();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("de"));
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("ViewFaxReceipt")));
    // A value the user cleared stays cleared instead of coming back as the default.
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerContactColumnWidths")), QString());
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Note")),
              QStringLiteral("a <b> & \"c\"\r\nline two\ttab"));
    const std::optional<QVariantMap> columns = preferences.DictionarySetting(QStringLiteral("Columns"));
    // ASSERT rather than EXPECT, because the next lines dereference the optional.
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->value(QStringLiteral("Name")).toString(), QStringLiteral("120"));
    EXPECT_EQ(columns->value(QStringLiteral("Fax")).toString(), QStringLiteral("80"));
}

// A value of white space alone is the user's as much as any other, and the notifier's write of
// its bounds keeps it too.
TEST_F(PreferencesTest, ValuesOfWhiteSpaceAloneReadBackAsTheyWere) {
    // XML readers often drop text nodes made of white space alone, and they normalise line ends.
    // These values cover both: blanks, a tab, a bare LF and a CR LF.
    const QString values[] = {QStringLiteral(" "), QStringLiteral("  \t "), QStringLiteral("\n"),
                              QStringLiteral(" \r\n ")};
    for (const QString& value : values) {
        {
            FXPreferences preferences;
            preferences.SetSetting(QStringLiteral("Signature"), value);
            preferences.Save();
        }
        // The first pass reads the file as Save left it, the second after WriteElement has changed
        // another element in it. The order matters, since that write stays on disk.
        for (const bool notifierWrote : {false, true}) {
            if (notifierWrote)
                FXPreferencesFile(PreferencesPath())
                    .WriteElement(QStringLiteral("NotifierBounds"), QStringLiteral("1 2 3 4"));
            FXPreferences preferences;
            preferences.Load();
            EXPECT_EQ(preferences.StringSetting(QStringLiteral("Signature")), value)
                << value.toStdString() << (notifierWrote ? ", after the notifier's write" : "");
        }
    }
}

// An element of an undeclared prefix reads as any other element: the values of white space
// alone after it read as the file gives them, and a save keeps them.
TEST_F(PreferencesTest, APrefixedElementLeavesTheLaterWhiteSpaceValuesAsTheyWere) {
    // One blank value stands before the prefixed element and one after it, so a reader that treats
    // white space differently once it has met the prefix fails on FaxCoverNote alone.
    WriteFile(PreferencesPath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences>\n"
                                 "    <Signature> </Signature>\n    <p:Other>x</p:Other>\n"
                                 "    <FaxCoverNote>   </FaxCoverNote>\n</Preferences>\n");
    // The first pass reads the text written above, the second the file that the first pass saved.
    for (const bool saved : {false, true}) {
        FXPreferences preferences;
        preferences.Load();
        EXPECT_EQ(preferences.StringSetting(QStringLiteral("Signature")), QStringLiteral(" ")) << saved;
        EXPECT_EQ(preferences.StringSetting(QStringLiteral("FaxCoverNote")), QStringLiteral("   ")) << saved;
        preferences.Save();
    }
}

// A character XML cannot hold would make the whole file unreadable at the next start.
TEST_F(PreferencesTest, CharactersXmlCannotHoldAreDroppedAndTheOtherSettingsKept) {
    {
        FXPreferences preferences;
        preferences.SetSetting(QStringLiteral("Language"), QStringLiteral("de"));
        // U+0001, U+FFFE and a lone surrogate are outside the characters XML 1.0 allows, while the
        // tab is inside. Only the three are taken out and their neighbours close up, which leaves
        // "abcd", the tab and "e".
        preferences.SetSetting(QStringLiteral("Note"),
                               QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0xFFFE) +
                                   QStringLiteral("c") + QChar(0xD800) + QStringLiteral("d\te"));
        preferences.Save();
    }
    FXPreferences preferences;
    preferences.Load();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("de"));
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Note")), QStringLiteral("abcd\te"));
}

// A file in any of XML's Unicode forms reads, and the save writes it back in UTF-8 as it read;
// a lone surrogate, which no file can hold, reads as U+FFFD, so that the save keeps it so.
TEST_F(PreferencesTest, AFileReadsInEveryUnicodeFormAndIsSavedBackAsItRead) {
    const auto reproducer = [](const char* name) {
        return ReadFile(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/") +
                        QLatin1String(name));
    };
    // The declaration names no encoding and the encoder is not asked for a byte-order mark, so the
    // reader has to tell the form from the bytes themselves: big-endian UTF-16 starts with 00 3C
    // 00 3F, the "<?".
    const auto encoded = [](QStringConverter::Encoding encoding, const QString& value) {
        QStringEncoder encoder(encoding);
        return QByteArray(
            encoder("<?xml version=\"1.0\"?><Preferences><Language>de</Language><FaxCoverNote>" + value +
                    "</FaxCoverNote></Preferences>"));
    };
    // U+1F4E0 lies beyond the 16-bit range and is the pair D83D DCE0 in a QString. A proper pair
    // must come through whole, although a surrogate standing alone is replaced.
    const QString fax = QString::fromUcs4(U"Zo\u00eb \U0001F4E0");
    const struct {
        const char* name;
        QByteArray content;
        QString note;
    } files[] = {
        {"UTF-16 with its byte-order mark", reproducer("client-preferences-utf16.xml"),
         QStringLiteral("a\u00e9b")},
        {"UTF-16, big-endian, without one", encoded(QStringConverter::Utf16BE, fax), fax},
        {"UTF-32", encoded(QStringConverter::Utf32LE, fax), fax},
        {"a lone surrogate through UTF-7", reproducer("client-preferences-utf7-lone-surrogate.xml"),
         QStringLiteral("\u932f\ufffd\ufffd")},
        {"a lone surrogate through UTF-16",
         encoded(QStringConverter::Utf16LE, QStringLiteral("x") + QChar(0xDC00) + QStringLiteral("y")),
         QStringLiteral("x\ufffdy")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Without this, a file set aside for one entry would still be there when the next entry
        // checks the folder.
        QDir(FolderPath()).removeRecursively();
        WriteFile(PreferencesPath(), file.content);
        // The second pass loads the UTF-8 file saved by the first, so a replacement character must
        // read the same again and not change once more.
        for (const bool saved : {false, true}) {
            FXPreferences preferences;
            preferences.Load();
            // Compared as UTF-16 units, so that a surviving lone surrogate is not hidden by a
            // conversion to UTF-8.
            EXPECT_EQ(preferences.StringSetting(QStringLiteral("FaxCoverNote")).toStdU16String(),
                      file.note.toStdU16String())
                << saved;
            preferences.Save();
        }
        EXPECT_TRUE(ReadFile(PreferencesPath()).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // The pattern matches both set-aside copies and the lock file, so an empty list shows that
        // the file was accepted as readable and that the lock is gone.
        EXPECT_EQ(
            QDir(FolderPath()).entryList({QStringLiteral("Client Preferences.*")}).join(' ').toStdString(),
            "");
    }
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndNotOverwritten) {
    // The Language element is complete, but Country is never closed. Loading is all or nothing:
    // the "de" before the break is not used and the default "en" stands.
    const QByteArray broken = "<Preferences><Language>de</Language><Country>CH";
    WriteFile(PreferencesPath(), broken);
    FXPreferences preferences;
    preferences.Load();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("en"));
    preferences.Save();

    const QStringList kept =
        QDir(FolderPath()).entryList({QStringLiteral("Client Preferences.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    // The copy set aside holds the same bytes as the broken file, so nothing the user had is lost,
    // and the log names the copy.
    EXPECT_EQ(ReadFile(QDir(FolderPath()).filePath(kept[0])), broken);
    EXPECT_TRUE(services.LogLines().last().contains(kept[0]));
    QDomDocument fresh;
    EXPECT_TRUE(fresh.setContent(ReadFile(PreferencesPath())));
}

TEST_F(PreferencesTest, TheOlderReleasesSettingsAreImported) {
    // Only the older file exists here, so whatever differs from the defaults below was imported
    // from it.
    WriteFile(QDir(FolderPath()).filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs")),
              ReadFile(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/accounts/legacy-prefs.txt")));
    FXPreferences preferences;
    preferences.Load();
    const QString string = QStringLiteral("string");
    const struct {
        const char* key;
        const char* expected;
    } texts[] = {
        {"BrowserPreviewVisible", "false"},
        {"ComposerDefaultPriority", "Urgent"},
        {"ViewerDefaultZoom", "FitPage"},
        {"RecentAliases", "one,two,three,four,five"},
        {"EmailAddress", ""},              // the line holds two "=" and is ignored
        {"BrowserBounds", "-1 -1 -1 578"}, // the title bar leaves the height
        {"ViewerBounds", "10 20 -1 -1"},   // no screen: the available area starts at 0, 0
        {"ComposerBounds", "-1 -1 -1 -1"},
        {"ComposerFineCoverPageResolution", "True"},
        {"ComposerSaveCopyOfOutgoingFaxes", "True"},
        {"ConfirmBeforeDeleting", "False"},
        {"PlaySounds", "False"},
        {"IncomingQueueSortedAscending", "True"},
        {"OutgoingQueueSortedAscending", "True"}, // CR LF ends a line
    };
    // StringSetting shows the stored text itself, so the letter case of "True" and "false" counts
    // in this comparison, although BooleanSetting would read either spelling.
    for (const auto& t : texts)
        EXPECT_EQ(preferences.StringSetting(QLatin1String(t.key)), QLatin1String(t.expected)) << t.key;
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("IncomingQueueSortedColumn")), 3);
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("OutgoingQueueSortedColumn")), 6);
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("PendingFaxesSortedColumn")), 0);
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("SentFaxesSortedColumn")), 4); // blank before the key
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("UserFolderSortedColumn")), 0);  // a comment
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("AddressBookSortedColumn")), 2); // the last one wins
    // Lines that the import passes over, such as the one with two "=" signs, leave nothing in the
    // log, unlike the coordinates refused in the next test.
    EXPECT_TRUE(services.LogLines().isEmpty());

    // The preferences file has the last word wherever it holds a key.
    preferences.SetSetting(QStringLiteral("PlaySounds"), true);
    preferences.Save();
    FXPreferences again;
    again.Load();
    EXPECT_TRUE(again.BooleanSetting(QStringLiteral("PlaySounds")));
    EXPECT_EQ(again.StringSetting(QStringLiteral("ComposerDefaultPriority")), QStringLiteral("Urgent"));
}

// A window coordinate that no screen has is refused with a log line; the window's other
// coordinates, and the height's title bar subtraction, go on as usual.
TEST_F(PreferencesTest, OlderWindowBoundsBeyondAnyScreenAreRefused) {
    // Each case joins a refused coordinate with a good one for the same window. In the first, the
    // width 640 comes in and the other three stay at -1; in the second, x becomes -1920 and the
    // refused height keeps its -1 without a title bar taken off.
    const struct {
        const char* file;
        const char* more; // an in-range line for the same window
        const char* key;
        const char* expected;
    } cases[] = {
        {"older-settings-bounds-float.txt", "ui.ViewerFrame.bounds.width=640", "ViewerBounds",
         "-1 -1 640 -1"},
        {"older-settings-height-overflow.txt", "ui.MainFrame.bounds.x=-1920", "BrowserBounds",
         "-1920 -1 -1 -1"},
    };
    for (const auto& c : cases) {
        SetUp();
        const QByteArray reproducer = ReadFile(
            QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/") + QLatin1String(c.file));
        // A missing fixture would read as empty, and the last check below would then pass for
        // nothing, since any text contains the empty one.
        ASSERT_FALSE(reproducer.isEmpty()) << c.file;
        WriteFile(QDir(FolderPath()).filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs")),
                  reproducer + "\n" + c.more + "\n");
        // A services object for this case alone, made before Load so that it receives the log
        // line. The fixture's own object would gather the lines of both cases, and the count of
        // one would fail.
        TestServices logged;
        FXPreferences preferences;
        preferences.Load();
        EXPECT_EQ(preferences.StringSetting(QLatin1String(c.key)), QLatin1String(c.expected)) << c.file;
        EXPECT_EQ(logged.LogLines().size(), 1) << c.file;
        EXPECT_TRUE(logged.LogLines().join(QLatin1Char('\n')).contains(QString::fromLatin1(reproducer)))
            << c.file;
    }

    // The largest coordinates still come in, the height less the title bar.
    SetUp();
    // One million is still accepted with either sign. The title bar of 22 comes off after the
    // range check, so -1000000 is stored as -1000022, outside the range but not refused.
    WriteFile(QDir(FolderPath()).filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs")),
              "ui.ComposerDialog.bounds.x=1000000\nui.ComposerDialog.bounds.height=-1000000\n");
    FXPreferences preferences;
    preferences.Load();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerBounds")),
              QStringLiteral("1000000 -1 -1 -1000022"));
}

TEST_F(PreferencesTest, AnUnreadableOlderSettingsFileIsSkipped) {
    // A folder in the file's place cannot be read, whoever runs the test.
    QDir().mkpath(QDir(FolderPath()).filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs")));
    // The preferences file is sound, so "fr" shows that the trouble with the older file does not
    // stop this one from being read.
    WriteFile(PreferencesPath(), "<Preferences><Language>fr</Language></Preferences>");
    FXPreferences preferences;
    EXPECT_NO_THROW(preferences.Load());
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("fr"));
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("BrowserBounds")), (QList<int>{-1, -1, -1, -1}));
    // The skipped file is reported once, and the bounds it might have set stay at their defaults.
    EXPECT_EQ(services.LogLines().size(), 1);
}

TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsKeptAsideToo) {
    // A folder at the file's own path makes the open fail. It is renamed out of the way like a
    // broken file, which frees the name so that Save can put a regular file there.
    QDir().mkpath(PreferencesPath());
    FXPreferences preferences;
    EXPECT_NO_THROW(preferences.Load());
    EXPECT_EQ(QDir(FolderPath()).entryList({QStringLiteral("Client Preferences.unreadable-*")}).size(), 1);
    preferences.Save();
    EXPECT_TRUE(QFileInfo(PreferencesPath()).isFile());
}

namespace {

// A lock file as a holder leaves it, dated that long ago.
void LeaveLock(const QByteArray& content, int secondsAgo) {
    WriteFile(PreferencesPath() + QStringLiteral(".lock"), content);
    QFile lock(PreferencesPath() + QStringLiteral(".lock"));
    // ReadWrite keeps the content just written, where WriteOnly would truncate it. The date is set
    // last, since writing would move it to the present.
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                 QFileDevice::FileModificationTime));
}

} // namespace

// A holder killed between making its lock file and writing its name leaves a file that names
// nobody; the next save takes it over at once rather than failing for the next half minute.
TEST_F(PreferencesTest, ALockLeftByAKilledHolderIsTakenOver) {
    // Neither content carries a process number, so there is no holder whose life could be checked.
    const std::pair<const char*, QByteArray> locks[] = {{"Empty", QByteArray()}, {"NoNumber", "norvane\n"}};
    for (const auto& [name, content] : locks) {
        SCOPED_TRACE(name);
        FXPreferences preferences;
        preferences.Load();
        // The case's own name serves as the value, so the reread cannot succeed on what the
        // previous case saved.
        preferences.SetSetting(QStringLiteral("Language"), QString::fromLatin1(name));
        // Left only after Load, so that Save is the call that meets it. Ten seconds is well short
        // of the half minute, so age alone cannot explain the takeover.
        LeaveLock(content, 10);
        ASSERT_NO_THROW(preferences.Save());
        FXPreferences reread;
        reread.Load();
        EXPECT_EQ(reread.StringSetting(QStringLiteral("Language")), QString::fromLatin1(name));
        // The save removes the lock it took over, so the next one starts without any.
        EXPECT_FALSE(QFileInfo::exists(PreferencesPath() + QStringLiteral(".lock")));
    }
}

// A holder that still has its lock file open and locked is alive, whatever the file says yet.
TEST_F(PreferencesTest, ALockALiveHolderHasIsNotTakenOver) {
    FXPreferences preferences;
    preferences.Load();
    LeaveLock(QByteArray(), 10);
    // flock belongs to the open file description, not to the process. This separate open therefore
    // conflicts with one made inside Save, though both happen in the same process.
    const int holder =
        ::open(QFile::encodeName(PreferencesPath() + QStringLiteral(".lock")).constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes a lock that cannot be had fail here at once instead of hanging the test.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    try {
        preferences.Save();
        // Reached only when Save did not throw.
        ADD_FAILURE() << "saved past a live holder's lock";
    } catch (const IOException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("locked by another program")))
            << error.Message().toStdString();
    }
    ::close(holder);
    // The refused save must leave the lock file in place, since it belongs to the holder.
    EXPECT_TRUE(QFileInfo::exists(PreferencesPath() + QStringLiteral(".lock")));
}

// The lock file cannot be made (a full disk, a file size limit): the save says what the system
// said, not that another program holds the lock.
TEST_F(PreferencesTest, ALockThatCannotBeMadeSaysWhy) {
    FXPreferences preferences;
    preferences.Load();
    // Declared outside the block so that the checks run after the limit object is gone. If Save
    // does not throw, it stays empty and the first check fails.
    QString message;
    {
        const FileSizeLimit limit(4);
        try {
            preferences.Save();
        } catch (const IOException& error) {
            message = error.Message();
        }
    }
    // EFBIG is the system's error for a file grown past its size limit; strerror gives its wording
    // on the machine at hand, so no fixed text is expected.
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("another program"))) << message.toStdString();
}
