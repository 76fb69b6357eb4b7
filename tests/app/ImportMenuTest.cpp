#include "AppFixture.h"

#include "actions/FXFileDialog.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/import/FXImportMapWindow.h"
#include "ui/listkit/FXListBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

using ImportMenuTest = AppFixture;

QStringList Names(const FXAddressBook& book) {
    QStringList names;
    for (int i = 0; i < book.Count(nullptr); ++i)
        names << std::dynamic_pointer_cast<FXContact>(book.Item(i))
                     ->Value(QStringLiteral("FullName"))
                     .toString();
    return names;
}

// The mapping window on screen; none when none shows.
FXImportMapWindow* MappingWindow() {
    for (FXWindow* window : FXWindow::Windows())
        if (auto* mapping = qobject_cast<FXImportMapWindow*>(window); mapping && mapping->isVisible())
            return mapping;
    return nullptr;
}

} // namespace

TEST_F(ImportMenuTest, FileImportFillsTheBookThatTheQuitSaves) {
    Open();
    const QString delimited = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Clients.csv"));
    QFile csv(delimited);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Ann,555\n");
    csv.close();
    FXFileDialog::SetAnswerer([&](const FXFileDialogRequest& request, FXFileDialog::Answered answered) {
        answered(request.fileTypes.contains(QStringLiteral("CSV file"))
                     ? delimited
                     : QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/addressbook-v4/Clients"));
    });
    for (const char* name : {"MenuImportVersion4", "MenuImportDelimited"}) {
        FXMenuItem* item = FXMenuBar::Instance()->Find(QLatin1String(name));
        ASSERT_TRUE(item) << name;
        item->SetEnabled(false);
        mApp->Event_EnableMenuItems();
        EXPECT_TRUE(item->Enabled()) << name;
        EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QLatin1String(name))) << name;
    }
    FXFileDialog::SetAnswerer({});
    const QStringList imported{QStringLiteral("Café Müller"), QString(), QStringLiteral("Acme™ Labs")};
    EXPECT_EQ(Names(*mApp->ClientSession().AddressBook()), imported);
    // The delimited file waits in its mapping window, which a cancel ends without a word.
    FXImportMapWindow* mapping = MappingWindow();
    ASSERT_TRUE(mapping);
    EXPECT_TRUE(mapping->ImportDelimitedMappingPrompt()->text().contains(QStringLiteral("\"Clients\"")));
    mapping->CancelButton()->click();
    EXPECT_TRUE(VisibleAlerts().isEmpty());
    mApp->Event_Close();

    Start();
    Open();
    EXPECT_EQ(Names(*mApp->ClientSession().AddressBook()), imported);
}

TEST_F(ImportMenuTest, TheMappingWindowImportsEveryRecordIntoTheBook) {
    Open();
    const QString delimited = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Clients.csv"));
    QFile csv(delimited);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Full Name,Fax Number,Address 1\r\n"
              "\"Lee, Ann\",555-0101,1 Main St\\nSuite 4\r\n"
              "M\xC3\xBCller,555-0102,\r\n");
    csv.close();
    FXFileDialog::SetAnswerer(
        [&](const FXFileDialogRequest&, FXFileDialog::Answered answered) { answered(delimited); });
    FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuImportDelimited"));
    ASSERT_TRUE(item);

    // Closed by the window's Close command: no contacts, no error.
    EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuImportDelimited")));
    ASSERT_TRUE(MappingWindow());
    MappingWindow()->ImportDelimitedGuess()->click();
    MappingWindow()->MenuHandlers().Run(QStringLiteral("MenuClose"));
    EXPECT_FALSE(MappingWindow());
    EXPECT_TRUE(VisibleAlerts().isEmpty());
    EXPECT_EQ(mApp->ClientSession().AddressBook()->Count(nullptr), 0);

    EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuImportDelimited")));
    FXImportMapWindow* mapping = MappingWindow();
    ASSERT_TRUE(mapping);
    mapping->EncodingPopup()->SetListIndex(6);
    mapping->ImportDelimitedGuess()->click();
    mapping->ImportDelimitedImport()->click();
    FXFileDialog::SetAnswerer({});
    for (QMessageBox* alert : VisibleAlerts())
        ADD_FAILURE() << alert->text().toStdString() << " " << alert->informativeText().toStdString();
    const FXAddressBook& book = *mApp->ClientSession().AddressBook();
    ASSERT_EQ(book.Count(nullptr), 3);
    // The heading line is a record like the others.
    EXPECT_EQ(Names(book), (QStringList{"Full Name", "Lee, Ann", "Müller"}));
    const auto lee = std::dynamic_pointer_cast<FXContact>(book.Item(1));
    EXPECT_EQ(lee->Value(QStringLiteral("FaxNumber")).toString(), QStringLiteral("555-0101"));
    EXPECT_EQ(lee->Value(QStringLiteral("Address1")).toString(), QStringLiteral("1 Main St\nSuite 4"));
}

TEST_F(ImportMenuTest, AFileThatCannotBeReadFailsBeforeAnyWindowOpens) {
    Open();
    const QString missing = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Gone.csv"));
    FXFileDialog::SetAnswerer(
        [&](const FXFileDialogRequest&, FXFileDialog::Answered answered) { answered(missing); });
    EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuImportDelimited")));
    FXFileDialog::SetAnswerer({});
    EXPECT_FALSE(MappingWindow());
    const QList<QMessageBox*> alerts = VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), QStringLiteral("The contacts could not be imported."));
    EXPECT_EQ(alerts[0]->informativeText(), QStringLiteral("An error occurred while importing \"Gone\"."));
    delete alerts[0];
    EXPECT_EQ(mApp->ClientSession().AddressBook()->Count(nullptr), 0);
}
