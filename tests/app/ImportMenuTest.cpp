#include "AppFixture.h"

#include "actions/FXFileDialog.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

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
        EXPECT_TRUE(mApp->MenuHandlers().Run(QLatin1String(name))) << name;
    }
    FXFileDialog::SetAnswerer({});
    const QStringList imported{QStringLiteral("Café Müller"), QString(), QStringLiteral("Acme™ Labs")};
    EXPECT_EQ(Names(*mApp->AddressBook()), imported);
    // The delimited file waits for its mapping window.
    EXPECT_TRUE(LogMessages(mApp->UserDataFolder())
                    .contains(QStringLiteral("No import map window to open ") + delimited));
    mApp->Event_Close();

    Start();
    Open();
    EXPECT_EQ(Names(*mApp->AddressBook()), imported);
}
