#pragma once

#include "ui/base/FXSheet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Tells that no user folder exists and asks for the name of a first one to file the faxes
// into. Hands the name back exactly as typed: the caller makes the folder.
class FXFileNewFolderWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXFileNewFolderWindow(QWidget* parent = nullptr);

    QString FolderName() const { return mFolderName; }

    QLineEdit* FolderField() const { return mFolderField; }
    QLabel* FileNewFolderMessage() const { return mFileNewFolderMessage; }
    QPushButton* FileNewFolderCreate() const { return mFileNewFolderCreate; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }

    void FolderField_TextChange();
    void FileNewFolderCreate_Action();
    void CancelButton_Action();
    void SymbolHelpButton_Action();

protected:
    void Open() override;

private:
    void CreateControls();
    void EnableFileButton();

    QString mFolderName;

    QLineEdit* mFolderField;
    QLabel* mFileNewFolderMessage;
    QPushButton* mFileNewFolderCreate;
    QPushButton* mCancelButton;
    QToolButton* mSymbolHelpButton;
};
