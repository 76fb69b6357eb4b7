/*
 * Checks the preferences and accounts files that the notifier shares with the client, by running
 * the classes of both programs on the same paths. The rules under test are that the notifier
 * writes nothing but its bounds into the preferences, does not write the accounts, and leaves a
 * file it cannot parse as it is. Tests put raw bytes in place, let one program load or save, and
 * then look at the result through the other program's classes, through a fresh object or as bytes.
 * Fresh objects matter: one that has already loaded or been given a value could answer from memory
 * and hide a bad file.
 */
#include "notify/FXNotifierAccounts.h"
#include "notify/FXNotifierPreferences.h"

#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/FXPreferences.h"
#include "model/FXPreferencesFile.h"

#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

void Write(const QString& file, const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(content), content.size());
}

// A file that cannot be opened reads as empty, so a missing fixture shows up as empty content and
// not as an error.
QByteArray Read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Has to come after Write, which gives the file a new time. ReadWrite opens without truncating, so
// content and size stay as they were.
void SetModified(const QString& file, const QDateTime& time) {
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(time, QFileDevice::FileModificationTime));
}

// Hidden entries are included so that lock, temporary or backup files show up.
QStringList FolderEntries(const QString& file) {
    return QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

const QByteArray kPreferences = "<?xml version=\"1.0\"?>\n<Preferences><Language>en</Language>"
                                "<BrowserBounds>1 2 3 4</BrowserBounds></Preferences>\n";

TEST(SharedFilesTest, AFileIsReadAgainWhenItsTimeOrSizeMovedEitherWay) {
    TestServices services;
    FXNotifierPreferences preferences;
    // With no file there is nothing to read, so a missing one does not count as changed.
    EXPECT_FALSE(preferences.Changed()) << "missing";
    Write(preferences.File(), kPreferences);
    EXPECT_TRUE(preferences.Changed()) << "never read";
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-100);
    SetModified(preferences.File(), stamp);
    preferences.Load();
    EXPECT_FALSE(preferences.Changed()) << "read";

    // A time 5 ms later must be noticed, so comparing whole seconds is not enough. A time one hour
    // back must be noticed too, so a test for "newer" would not do either.
    const struct {
        const char* name;
        QByteArray content;
        QDateTime modified;
    } changes[] = {
        {"later within the same second", kPreferences, stamp.addMSecs(5)},
        {"set back", kPreferences, stamp.addSecs(-3600)},
        {"same time, other size", kPreferences + " ", stamp},
    };
    // The load at the end of a round sets the state that the next round is compared with. If
    // Changed() stayed true after it, the file would be read again at every check.
    for (const auto& change : changes) {
        Write(preferences.File(), change.content);
        SetModified(preferences.File(), change.modified);
        EXPECT_TRUE(preferences.Changed()) << change.name;
        preferences.Load();
        EXPECT_FALSE(preferences.Changed()) << change.name;
    }
    // A file that has gone counts as unchanged, just like one that was not there at the start.
    ASSERT_TRUE(QFile::remove(preferences.File()));
    EXPECT_FALSE(preferences.Changed()) << "gone";
}

TEST(SharedFilesTest, TheBoundsAreWrittenIntoTheClientsFileAndNothingElseChanges) {
    TestServices services;
    FXNotifierPreferences preferences;
    Write(preferences.File(), "<?xml version=\"1.0\"?>\n<Preferences><Language>de</Language>"
                              "<notifierbounds>1 1 1 1</notifierbounds><BrowserBounds>1 2 3 4</BrowserBounds>"
                              "</Preferences>\n");
    // This object has not loaded the file, so the language it holds is its default and not "de".
    // The save therefore has to merge the bounds into what the file says; writing out the held
    // values would lose the client's language.
    preferences.SetBoundsSetting(QStringLiteral("NotifierBounds"), {900, 600, 320, 140});
    preferences.SaveBounds();

    FXNotifierPreferences reread;
    reread.Load();
    EXPECT_EQ(reread.BoundsSetting(QStringLiteral("NotifierBounds")), QList<int>({900, 600, 320, 140}));
    EXPECT_EQ(reread.StringSetting(QStringLiteral("Language")), QStringLiteral("de"))
        << "the file's, not the held one";
    const QByteArray content = Read(preferences.File());
    EXPECT_TRUE(content.contains("<BrowserBounds>1 2 3 4</BrowserBounds>")) << content.constData();
    // Leaving out the first letter catches both spellings. One element gives 2, from its opening
    // and closing tags; an old lower-case element left beside the new one would give 4.
    EXPECT_EQ(content.count("otifierBounds>") + content.count("otifierbounds>"), 2) << content.constData();
    EXPECT_EQ(FolderEntries(preferences.File()), QStringList({"Client Preferences"}));
}

TEST(SharedFilesTest, TheBoundsMakeAFileWhereThereIsNoneAndNeverOverwriteAnUnreadableOne) {
    TestServices services;
    FXNotifierPreferences preferences;
    // The bounds are set without a load and without a file, so the save has to create the file
    // itself.
    preferences.SetBoundsSetting(QStringLiteral("NotifierBounds"), {5, 6, -1, -1});
    preferences.SaveBounds();
    FXNotifierPreferences reread;
    reread.Load();
    EXPECT_EQ(reread.BoundsSetting(QStringLiteral("NotifierBounds")), QList<int>({5, 6, -1, -1}));

    const QByteArray broken = "<Preferences><Language>de</Lang";
    Write(preferences.File(), broken);
    // The save must parse the file to keep its other elements. When that fails it throws before it
    // touches the file, since writing just the bounds would wipe the client's settings.
    EXPECT_THROW(preferences.SaveBounds(), std::exception);
    EXPECT_EQ(Read(preferences.File()), broken);
    EXPECT_EQ(FolderEntries(preferences.File()), QStringList({"Client Preferences"}));
}

QByteArray Reproducer(const char* name) {
    return Read(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/") + QLatin1String(name));
}

// The case is ignored because the files under test hold both NotifierBounds and notifierbounds,
// and both count as the bounds.
bool IsBounds(const FXPreferencesFile::Element& element) {
    return element.name.compare(QStringLiteral("NotifierBounds"), Qt::CaseInsensitive) == 0;
}

// The file's settings as the client reads them, the notifier's bounds left out.
std::string OtherSettings(const QString& file) {
    // Name and text are joined in file order, so a lost, renamed, reordered or altered setting
    // changes the result.
    QStringList settings;
    for (const FXPreferencesFile::Element& element : FXPreferencesFile(file).Read()) {
        if (!IsBounds(element))
            settings << element.name + QLatin1Char('=') + element.text;
    }
    return settings.join(QLatin1Char('|')).toStdString();
}

// A file the client reads, the notifier's write of its bounds leaves with every other setting
// reading as before, and one bounds element that both programs read.
TEST(SharedFilesTest, TheBoundsWriteKeepsEverySettingTheClientReadsAndLeavesTheOneBoundsElementBothRead) {
    TestServices services;
    // The cases cover input that is easily damaged when a file is read and written again. Byte EB
    // in ISO-8859-1 and bytes C3 AB in UTF-8 both have to read as U+00EB, and a value of three
    // spaces has to keep them. Instructions and comments inside a value drop out while the texts
    // around them join: a, then b, then the CDATA text <?s?> give "ab<?s?>", because CDATA content
    // is plain text even where it looks like an instruction.
    const struct {
        const char* name;
        QByteArray content;
        const char* key;
        QString value; // as the client reads it, before and after
    } files[] = {
        {"declared in ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><P><EmailAddress>Zo\xEB</EmailAddress></P>",
         "EmailAddress", QStringLiteral("Zo\u00eb")},
        {"two bounds",
         "<P><NotifierBounds>1</NotifierBounds><EmailAddress>Zo\xC3\xAB</EmailAddress>"
         "<notifierbounds>2</notifierbounds></P>",
         "EmailAddress", QStringLiteral("Zo\u00eb")},
        {"an undeclared prefix before white space",
         "<Preferences>\n <p:Other>x</p:Other>\n <FaxCoverNote>   </FaxCoverNote>\n</Preferences>\n",
         "FaxCoverNote", QStringLiteral("   ")},
        {"an instruction inside a value", Reproducer("client-preferences-pi-inside-a-value.xml"),
         "FaxCoverNote", QStringLiteral("ab")},
        {"an instruction target of a backquote", Reproducer("client-preferences-pi-target-backquote.xml"),
         "EmailAddress", QStringLiteral("a@b")},
        {"instructions and comments between the texts",
         "<P><FaxCoverNote><?p?>a<!--c--><?q?><?r x?>b<![CDATA[<?s?>]]><?$?></FaxCoverNote>"
         "<Signature> <?p?> </Signature></P>",
         "FaxCoverNote", QStringLiteral("ab<?s?>")},
        {"UTF-16 with its byte-order mark", Reproducer("client-preferences-utf16.xml"), "FaxCoverNote",
         QStringLiteral("a\u00e9b")},
        {"a lone surrogate through UTF-7", Reproducer("client-preferences-utf7-lone-surrogate.xml"),
         "FaxCoverNote", QStringLiteral("\u932f\ufffd\ufffd")},
    };
    const QList<int> bounds{900, 600, 320, 140};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Guards against a fixture that could not be read, which would otherwise run as a case
        // without content.
        ASSERT_FALSE(file.content.isEmpty());
        FXNotifierPreferences notifier;
        Write(notifier.File(), file.content);
        // Taken before the save, as the reference for the comparison below.
        const std::string before = OtherSettings(notifier.File());
        notifier.SetBoundsSetting(QStringLiteral("NotifierBounds"), bounds);
        ASSERT_NO_THROW(notifier.SaveBounds());

        EXPECT_EQ(OtherSettings(notifier.File()), before) << Read(notifier.File()).constData();
        // Whatever encoding the file came in, it is written as UTF-8 and has to say so. An old
        // ISO-8859-1 declaration kept over UTF-8 bytes would make the next reader garble the
        // accented letters.
        EXPECT_TRUE(Read(notifier.File()).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        FXPreferences client;
        client.Load();
        EXPECT_EQ(client.StringSetting(QLatin1String(file.key)), file.value);
        EXPECT_EQ(client.IntegerArraySetting(QStringLiteral("NotifierBounds")), bounds);
        FXNotifierPreferences reread;
        reread.Load();
        EXPECT_EQ(reread.BoundsSetting(QStringLiteral("NotifierBounds")), bounds);
        const QList<FXPreferencesFile::Element> elements = FXPreferencesFile(notifier.File()).Read();
        // The two-bounds case starts with two elements, so the save has to remove the surplus one
        // as well as set the text.
        EXPECT_EQ(std::count_if(elements.begin(), elements.end(), IsBounds), 1);
    }
}

TEST(SharedFilesTest, TheClientsSaveKeepsTheBoundsTheNotifierWrote) {
    TestServices services;
    FXPreferences client;
    // The client loads before the notifier writes, so it knows nothing of the new bounds. Its
    // later save has to take them from the file; writing just what it held in memory would undo
    // the notifier's change.
    client.Load();
    FXNotifierPreferences notifier;
    notifier.SetBoundsSetting(QStringLiteral("NotifierBounds"), {70, 80, -1, -1});
    notifier.SaveBounds();
    client.SetSetting(QStringLiteral("Language"), QStringLiteral("fr"));
    client.Save();

    FXNotifierPreferences reread;
    reread.Load();
    EXPECT_EQ(reread.BoundsSetting(QStringLiteral("NotifierBounds")), QList<int>({70, 80, -1, -1}));
    EXPECT_EQ(reread.StringSetting(QStringLiteral("Language")), QStringLiteral("fr"));
}

TEST(SharedFilesTest, TheAccountsAreOnlyReadAndAnUnreadableFileKeepsItsPlace) {
    TestServices services;
    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Configuration"));
    ASSERT_TRUE(QDir().mkpath(folder));
    FXNotifierAccounts accounts(folder);
    // Without an accounts file there is no change to report, and loading gives an empty list
    // instead of throwing.
    EXPECT_FALSE(accounts.Changed());
    EXPECT_TRUE(accounts.Load().isEmpty());

    const QByteArray broken = "<logins version=\"1.1\"><login name=\"Desk\"><user name=\"ann\"";
    Write(accounts.File(), broken);
    EXPECT_THROW(accounts.Load(), std::exception);
    // A failed load must not record the file as read. If it did, Changed() would turn false and
    // the file would not be tried again until somebody altered it.
    EXPECT_TRUE(accounts.Changed()) << "tried again at the next cycle";
    EXPECT_EQ(Read(accounts.File()), broken);
    // The unreadable file also keeps its name, and no copy appears beside it.
    EXPECT_EQ(FolderEntries(accounts.File()), QStringList({QFileInfo(accounts.File()).fileName()}));

    // The second login has a name and nothing else, and still has to load as an account. The
    // stored password differs from the one expected below, so loading has to convert it.
    const QByteArray good =
        "<logins version=\"1.1\"><login name=\"Desk\"><user name=\"ann\" password=\"tfdsfu\"/>"
        "<server address=\"http://127.0.0.1:8080/RPC2\"/><rememberpassword>true</rememberpassword>"
        "</login><login name=\"Front\"/></logins>";
    Write(accounts.File(), good);
    const QList<std::shared_ptr<FXAccount>> loaded = accounts.Load();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0]->Name(), QStringLiteral("Desk"));
    EXPECT_EQ(loaded[0]->User()->Password(), QStringLiteral("secret"));
    for (const auto& account : loaded) {
        EXPECT_EQ(account->Client()->Type(), 3);
        EXPECT_EQ(account->Client()->APIVersion(), QStringLiteral("1.3"));
        // Loading describes the accounts but does not bring them online.
        EXPECT_FALSE(account->Online());
    }
    EXPECT_FALSE(accounts.Changed());
    // The bytes are unchanged even though the password was converted on loading: the notifier does
    // not write it back in another form.
    EXPECT_EQ(Read(accounts.File()), good);
}

// What the client's load of the accounts gives, the notifier reads too, and the client's save
// writes back: an address decoded to a lone surrogate, which no file can hold, reads as U+FFFD.
TEST(SharedFilesTest, BothProgramsReadTheAccountsAsTheClientSavesThem) {
    TestServices services;
    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Configuration"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* file;
        QString address;
    } files[] = {
        {"accounts-utf16-lone-surrogate.xml", QStringLiteral("a\ufffdb")},
        {"accounts-utf7-lone-surrogate.xml", QStringLiteral("\u932f\ufffd\ufffd")},
    };
    // Addresses are compared as UTF-16 because UTF-8 cannot carry a lone surrogate, so a
    // conversion could hide the difference from U+FFFD. The separator makes an unexpected extra
    // account visible.
    const auto addresses = [](const QList<std::shared_ptr<FXAccount>>& accounts) {
        QStringList found;
        for (const std::shared_ptr<FXAccount>& account : accounts)
            found << account->Server()->URL();
        return found.join(QLatin1Char('|')).toStdU16String();
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        FXAccountsFile client(folder);
        Write(client.File(), Reproducer(file.file));
        const QList<std::shared_ptr<FXAccount>> loaded = client.Load();
        EXPECT_EQ(addresses(loaded), file.address.toStdU16String());
        // The notifier has to read before the client saves. Afterwards the file holds the client's
        // cleaned text, and the notifier's own handling of the surrogate would go untested.
        EXPECT_EQ(addresses(FXNotifierAccounts(folder).Load()), file.address.toStdU16String());
        client.Save(loaded);
        // New objects read the saved file, so the result comes from the disk and not from the
        // first load.
        EXPECT_EQ(addresses(FXAccountsFile(folder).Load()), file.address.toStdU16String());
        EXPECT_EQ(addresses(FXNotifierAccounts(folder).Load()), file.address.toStdU16String());
        EXPECT_EQ(FolderEntries(client.File()), QStringList({QFileInfo(client.File()).fileName()}));
    }
}

} // namespace
