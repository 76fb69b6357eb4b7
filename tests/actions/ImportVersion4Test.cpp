/*
 * Runs the import of version 4 address books on a sample file, an empty file, a missing file and a
 * canceled dialog. No mapping window takes part, so the file dialog's answer alone decides what
 * happens. Each run is judged by the book's rows, the notices, the alerts and whether the action
 * still counts as running.
 */
#include "ImportFixture.h"

#include "actions/FXImportVersion4Action.h"

#include <QFile>

namespace {

// The source folder comes in as a macro of the build and is joined to the path as adjacent string
// literals.
const QString kClients = QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/addressbook-v4/Clients");

using ImportVersion4Test = ImportTest;

} // namespace

TEST_F(ImportVersion4Test, TheFaxEntriesJoinTheBookAsTheFileHoldsThem) {
    chosen = kClients;
    FXImportVersion4Action action;
    EXPECT_TRUE(action.Enabled());
    action.Run();

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].mode, FXFileDialogRequest::Mode::Open);
    EXPECT_EQ(requests[0].title, QStringLiteral("ImportVersion4Title"));
    EXPECT_EQ(requests[0].actionCaption, QStringLiteral("ImportVersion4Import"));
    EXPECT_EQ(requests[0].cancelCaption, QStringLiteral("CancelButton"));
    EXPECT_EQ(requests[0].fileTypes, QStringList{QStringLiteral("Address book v4")});
    // "FAX" in capitals; five fields, another word and the empty record passed over; no name;
    // a typed \n kept; the last record without its CR, with Apple's own ∆ and logo.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Café Müller|555 0100|Rue de la Gare 2"),
                                   QStringLiteral("|555 0300|No Name Rd\\nSuite 4"),
                                   QStringLiteral("Acme™ Labs|+1 555 0400|\u2206 Street \uF8FF")}));
    // One notice for each contact, in file order, where the delimited import sends a single one
    // for all. The bare "ItemAdded:" is the entry without a name.
    EXPECT_EQ(notices.heard,
              (QStringList{QStringLiteral("ItemAdded:Café Müller"), QStringLiteral("ItemAdded:"),
                           QStringLiteral("ItemAdded:Acme™ Labs")}));
    // Nothing but the three fields and the version: no smart dialing, no groups.
    const auto contact = std::dynamic_pointer_cast<FXContact>(book->Item(0));
    ASSERT_TRUE(contact);
    // The keys come sorted by name, not in the order in which they were stored.
    EXPECT_EQ(contact->GetDictionary()->keys(),
              (QStringList{QStringLiteral("Address1"), QStringLiteral("FaxNumber"),
                           QStringLiteral("FullName"), QStringLiteral("Version")}));
    EXPECT_TRUE(contact->Groups()->isEmpty());
    EXPECT_TRUE(services.Alerts().isEmpty());
    EXPECT_EQ(RowsOnDisk(), Rows()) << "saved when the import ends";
    EXPECT_FALSE(action.Running());
}

TEST_F(ImportVersion4Test, ACancelOrAnEmptyFileImportsNothingAndShowsNothing) {
    const QString empty = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Empty"));
    // Opening for writing creates the file with no content; the temporary QFile closes it at the
    // end of the statement.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    for (const QString& file : {QString(), empty}) {
        FXImportVersion4Action action;
        action.Run();
        // Running while the dialog is open: a second start is refused.
        ASSERT_TRUE(pending);
        EXPECT_TRUE(action.Running());
        action.Run();
        // Still the one request of the first Run(): the second opened no dialog and left pending
        // as it was.
        EXPECT_EQ(requests.size(), 1);
        std::exchange(pending, {})(file);
        EXPECT_FALSE(action.Running()) << qPrintable(file);
        EXPECT_TRUE(Rows().isEmpty()) << qPrintable(file);
        EXPECT_TRUE(notices.heard.isEmpty()) << qPrintable(file);
        EXPECT_TRUE(services.Alerts().isEmpty()) << qPrintable(file);
        // Emptied so that the count of 1 holds for the next file too.
        requests.clear();
    }
}

// "Gone.old" is never created, so reading it fails after the dialog has been answered, and the
// alert names it "Gone", without folder or ending.
TEST_F(ImportVersion4Test, AFileThatCannotBeReadIsShownByItsTitle) {
    chosen = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Gone.old"));
    FXImportVersion4Action action;
    action.Run();
    EXPECT_EQ(services.Alerts(), QStringList{QStringLiteral("ImportVersion4Error|\n\nGone")});
    EXPECT_TRUE(notices.heard.isEmpty());
    EXPECT_FALSE(action.Running());
}
