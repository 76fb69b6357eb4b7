/*
 * Lays out a one-field sheet and keeps the typed folder name for its caller. CreateControls binds
 * the field's text changes to EnableFileButton, which holds the Create & File button off while the
 * field is empty. Pressing that button stores the text and closes the sheet as accepted; Cancel
 * closes it with the stored name still empty.
 */
#include "FXFileNewFolderWindow.h"

#include "base/AppServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

FXFileNewFolderWindow::FXFileNewFolderWindow(QWidget* parent) : FXSheet(parent) {
    SetName(QStringLiteral("FXFileNewFolderWindow"));
    setWindowTitle(QStringLiteral("File"));
    CreateControls();
    SetContentSize(293, 145);
    // size() is the size SetContentSize has just given the sheet, so this line must stay after it.
    setFixedSize(size());
}

void FXFileNewFolderWindow::CreateControls() {
    mFolderField = new QLineEdit;
    AddControl(mFolderField, QStringLiteral("FolderField"), QRect(20, 71, 253, 22),
               FXLock::Left | FXLock::Top);
    mFileNewFolderMessage = new QLabel(
        QStringLiteral("No user folder exists. Please enter the name of a new folder to receive the fax."));
    // The message is too long for one line of 253, so it wraps inside its box, starting at the
    // top.
    mFileNewFolderMessage->setWordWrap(true);
    mFileNewFolderMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(mFileNewFolderMessage, QStringLiteral("FileNewFolderMessage"), QRect(20, 14, 253, 48),
               FXLock::Left | FXLock::Top);
    // "&&" shows one ampersand instead of marking a shortcut.
    mFileNewFolderCreate = MakeButton(QStringLiteral("Create && File"), true);
    AddControl(mFileNewFolderCreate, QStringLiteral("FileNewFolderCreate"), QRect(148, 105, 125, 20),
               FXLock::Left | FXLock::Top);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(52, 105, 84, 20),
               FXLock::Left | FXLock::Top);
    SetCancelButton(mCancelButton);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 105, 20, 20),
               FXLock::Left | FXLock::Top);

    for (QPushButton* button : {mFileNewFolderCreate, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    setTabOrder(mFolderField, mFileNewFolderCreate);
    setTabOrder(mFileNewFolderCreate, mCancelButton);

    // textChanged also fires when code sets the text, so the button follows that as well as
    // typing.
    ConnectEntry(mFolderField, &QLineEdit::textChanged, &FXFileNewFolderWindow::FolderField_TextChange);
    ConnectEntry(mFileNewFolderCreate, &QPushButton::clicked,
                 &FXFileNewFolderWindow::FileNewFolderCreate_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXFileNewFolderWindow::CancelButton_Action);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXFileNewFolderWindow::SymbolHelpButton_Action);
}

void FXFileNewFolderWindow::Open() {
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpFilePath")));
    // An empty field has sent no textChanged yet, so the button's first state has to be set here.
    EnableFileButton();
    mFolderField->setFocus();
}

void FXFileNewFolderWindow::EnableFileButton() {
    // No trimming takes place, here or in FileNewFolderCreate_Action, so the test is on the very
    // text that is handed back.
    mFileNewFolderCreate->setEnabled(!mFolderField->text().isEmpty());
}

void FXFileNewFolderWindow::FolderField_TextChange() {
    EnableFileButton();
}

void FXFileNewFolderWindow::FileNewFolderCreate_Action() {
    // Copied before the sheet closes, since FolderName() returns this member and not the field's
    // text.
    mFolderName = mFolderField->text();
    CloseAccepted();
}

void FXFileNewFolderWindow::CancelButton_Action() {
    Close();
}

void FXFileNewFolderWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
