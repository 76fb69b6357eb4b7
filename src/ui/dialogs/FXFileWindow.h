#pragma once

#include "ui/base/FXSheet.h"

#include <QList>

#include <memory>

class FXLocalIncomingFolder;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

// Asks into which of the user folders the selected faxes are filed. Lists the folders it is
// given, in that order (the application's), and hands back the one of the chosen row.
class FXFileWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXFileWindow(QList<std::shared_ptr<FXLocalIncomingFolder>> folders, QWidget* parent = nullptr);

    // The folder of the chosen row; none unless File closed the dialog.
    std::shared_ptr<FXLocalIncomingFolder> Folder() const { return mFolder; }

    QLabel* FilePrompt() const { return mFilePrompt; }
    QTreeWidget* FolderList() const { return mFolderList; }
    QPushButton* FileFile() const { return mFileFile; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }

    void Localize() override;
    void FolderList_Change();
    void FileFile_Action();
    void CancelButton_Action();
    void SymbolHelpButton_Action();

protected:
    void Open() override;

private:
    void CreateControls();
    int SelectedRow() const;
    void EnableFileButton();

    // Row i stands for folder i: the list is never sorted.
    QList<std::shared_ptr<FXLocalIncomingFolder>> mFolders;
    std::shared_ptr<FXLocalIncomingFolder> mFolder;

    QLabel* mFilePrompt;
    QTreeWidget* mFolderList;
    QPushButton* mFileFile;
    QPushButton* mCancelButton;
    QToolButton* mSymbolHelpButton;
};
