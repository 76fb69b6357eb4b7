/*
 * Shows the given folders as a flat list and returns the one behind the selected row. Open adds
 * one row per entry of mFolders, in the same order, so a row index is also an index into mFolders,
 * and FileFile_Action relies on that. Selection changes pass through EnableFileButton, which lets
 * File be pressed just while a row is selected.
 */
#include "FXFileWindow.h"

#include "base/AppServices.h"
#include "model/fax/FXLocalIncomingFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

FXFileWindow::FXFileWindow(QList<std::shared_ptr<FXLocalIncomingFolder>> folders, QWidget* parent)
    : FXSheet(parent), mFolders(std::move(folders)) {
    SetName(QStringLiteral("FXFileWindow"));
    setWindowTitle(QStringLiteral("File"));
    CreateControls();
    SetContentSize(280, 250);
    setMinimumSize(280, 250);
    setMaximumSize(32000, 32000);
}

void FXFileWindow::CreateControls() {
    mFilePrompt = new QLabel(QStringLiteral("Copy the fax to a folder:"));
    AddControl(mFilePrompt, QStringLiteral("FilePrompt"), QRect(20, 14, 240, 20),
               FXLock::Left | FXLock::Right);
    mFolderList = new QTreeWidget;
    mFolderList->setColumnCount(1);
    // No row has children, so the space for expand arrows is dropped.
    mFolderList->setRootIsDecorated(false);
    // With one row at most selected, SelectedRow can simply take the first entry.
    mFolderList->setSelectionMode(QAbstractItemView::SingleSelection);
    mFolderList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mFolderList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AddControl(mFolderList, QStringLiteral("FolderList"), QRect(20, 46, 240, 152),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mFileFile = MakeButton(QStringLiteral("File"), true);
    AddControl(mFileFile, QStringLiteral("FileFile"), QRect(176, 210, 84, 20),
               FXLock::Right | FXLock::Bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(80, 210, 84, 20),
               FXLock::Right | FXLock::Bottom);
    SetCancelButton(mCancelButton);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 210, 20, 20), FXLock::Bottom);

    for (QPushButton* button : {mFileFile, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    setTabOrder(mFolderList, mFileFile);
    setTabOrder(mFileFile, mCancelButton);

    ConnectEntry(mFolderList, &QTreeWidget::itemSelectionChanged, &FXFileWindow::FolderList_Change);
    ConnectEntry(mFileFile, &QPushButton::clicked, &FXFileWindow::FileFile_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXFileWindow::CancelButton_Action);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXFileWindow::SymbolHelpButton_Action);
}

void FXFileWindow::Localize() {
    FXSheet::Localize();
    mFolderList->setHeaderLabels({AppServices::LocalizedString(QStringLiteral("FileUserFoldersColumn"))});
}

void FXFileWindow::Open() {
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpFilePath")));
    // The tree takes ownership of the items, so nothing here deletes them.
    for (const std::shared_ptr<FXLocalIncomingFolder>& folder : mFolders)
        mFolderList->addTopLevelItem(new QTreeWidgetItem(QStringList{folder->Name()}));
    if (!mFolders.isEmpty())
        mFolderList->setCurrentItem(mFolderList->topLevelItem(0));
    // Selecting the first row already reaches FolderList_Change, but with no folders no signal
    // comes, and then this call is what disables File.
    EnableFileButton();
    mFolderList->setFocus();
}

// Goes by the selection and not by the current item, as a row can be current without being
// selected. -1 stands for no selection.
int FXFileWindow::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = mFolderList->selectedItems();
    return selected.isEmpty() ? -1 : mFolderList->indexOfTopLevelItem(selected.first());
}

void FXFileWindow::EnableFileButton() {
    mFileFile->setEnabled(SelectedRow() != -1);
}

void FXFileWindow::FolderList_Change() {
    EnableFileButton();
}

void FXFileWindow::FileFile_Action() {
    const int row = SelectedRow();
    // QList::at needs a valid index, so -1 must not reach it. With the third row selected, row is
    // 2 and mFolders.at(2) is its folder.
    if (row < 0)
        return;
    // Sharing ownership keeps the folder alive for a caller that holds it after the dialog and its
    // list are gone.
    mFolder = mFolders.at(row);
    CloseAccepted();
}

void FXFileWindow::CancelButton_Action() {
    Close();
}

void FXFileWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
