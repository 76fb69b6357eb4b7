/*
 * Opens the file sheet on a list of folders and checks the rows, the preselected first row, the
 * File button and the folder handed back. The folders are made here and kept by the test, so that
 * the result can be compared as the very same object and not by its name.
 */
#include "DialogFixture.h"

#include "model/fax/FXLocalIncomingFolder.h"
#include "ui/dialogs/FXFileWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

QList<std::shared_ptr<FXLocalIncomingFolder>> Folders(const QStringList& names) {
    QList<std::shared_ptr<FXLocalIncomingFolder>> folders;
    for (const QString& name : names) {
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetName(name);
        folders << folder;
    }
    return folders;
}

// The top-level items alone, in the order shown.
QStringList Rows(const QTreeWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        rows << list.topLevelItem(row)->text(0);
    return rows;
}

using FileWindowTest = DialogTest;

} // namespace

// The names are out of alphabetical order on purpose of the check: Taxes, Invoices, Archive would
// come out differently if the list were sorted.
TEST_F(FileWindowTest, ListsTheFoldersInTheirOrderWithTheFirstSelectedAndReturnFilesIntoIt) {
    services.SetText(QStringLiteral("FileUserFoldersColumn"), QStringLiteral("User Folders"));
    const auto folders = Folders({"Taxes", "Invoices", "Archive"});
    const QPointer<FXFileWindow> sheet = Open<FXFileWindow>(folders);
    EXPECT_EQ(Rows(*sheet->FolderList()), (QStringList{"Taxes", "Invoices", "Archive"}));
    EXPECT_EQ(sheet->FolderList()->headerItem()->text(0), QStringLiteral("User Folders"));
    ASSERT_TRUE(sheet->FileFile()->isEnabled());
    QTest::keyClick(sheet.data(), Qt::Key_Return);
    EXPECT_TRUE(sheet->Closed());
    EXPECT_FALSE(sheet->Canceled());
    // Compares the shared pointers, so an equal copy of the folder would not pass.
    EXPECT_EQ(sheet->Folder(), folders[0]);
}

// The names are the same, so a lookup by name would give the first folder. Choosing row 1 has to
// give folders[1].
TEST_F(FileWindowTest, OfTwoFoldersOfOneNameTheChosenRowsFolderComesBack) {
    const auto folders = Folders({"Faxes", "Faxes"});
    const QPointer<FXFileWindow> sheet = Open<FXFileWindow>(folders);
    sheet->FolderList()->setCurrentItem(sheet->FolderList()->topLevelItem(1));
    sheet->FileFile()->click();
    EXPECT_EQ(sheet->Folder(), folders[1]);
}

TEST_F(FileWindowTest, AnEmptySelectionDisablesFile) {
    const QPointer<FXFileWindow> sheet = Open<FXFileWindow>(Folders({"Taxes"}));
    // Clears the selection that the sheet made on opening. Setting the current item below selects
    // the row again and enables File.
    sheet->FolderList()->clearSelection();
    EXPECT_FALSE(sheet->FileFile()->isEnabled());
    sheet->FolderList()->setCurrentItem(sheet->FolderList()->topLevelItem(0));
    EXPECT_TRUE(sheet->FileFile()->isEnabled());

    // Without folders there is no first row to select, so File starts disabled and Return leaves
    // the sheet open.
    const QPointer<FXFileWindow> empty = Open<FXFileWindow>(Folders({}));
    EXPECT_FALSE(empty->FileFile()->isEnabled());
    QTest::keyClick(empty.data(), Qt::Key_Return);
    EXPECT_FALSE(empty->Closed());
}
