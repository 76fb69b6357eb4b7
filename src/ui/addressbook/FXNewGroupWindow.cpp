#include "FXNewGroupWindow.h"

#include "base/AppServices.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContactGroup.h"
#include "rpc/FXQuestion.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/chrome/FXEditField.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

FXNewGroupWindow::FXNewGroupWindow(QWidget* parent) : FXSheet(parent) {
    SetName(QStringLiteral("FXNewGroupWindow"));
    setWindowTitle(QStringLiteral("New Group"));
    CreateControls();
    SetContentSize(316, 88);
    setFixedSize(size());
}

void FXNewGroupWindow::CreateControls() {
    mNameLabel = new QLabel(QStringLiteral("Group Name:"));
    AddControl(mNameLabel, QStringLiteral("NewGroupNameLabel"), QRect(20, 15, 100, 20),
               FXLock::Left | FXLock::Top);
    mNameField = new FXEditField;
    AddControl(mNameField, QStringLiteral("NameField"), QRect(132, 14, 164, 22),
               FXLock::Left | FXLock::Top | FXLock::Right);
    mOKButton = MakeButton(QStringLiteral("OK"), true);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(216, 48, 80, 20), FXLock::Right | FXLock::Bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(124, 48, 80, 20),
               FXLock::Right | FXLock::Bottom);
    SetCancelButton(mCancelButton);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 48, 20, 20),
               FXLock::Left | FXLock::Bottom);

    setTabOrder(mNameField, mOKButton);
    setTabOrder(mOKButton, mCancelButton);

    ConnectEntry(mNameField, &FXEditField::TextChange, &FXNewGroupWindow::NameField_TextChange);
    ConnectEntry(mOKButton, &QPushButton::clicked, &FXNewGroupWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXNewGroupWindow::CancelButton_Action);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXNewGroupWindow::SymbolHelpButton_Action);
}

void FXNewGroupWindow::Open() {
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpNewGroupPath")));
    EnableOKButton();
    mNameField->setFocus();
}

void FXNewGroupWindow::EnableOKButton() {
    // Not trimmed: a name of blanks is a name.
    const bool enabled = !mNameField->Text().isEmpty();
    if (mOKButton->isEnabled() != enabled)
        mOKButton->setEnabled(enabled);
}

void FXNewGroupWindow::NameField_TextChange() {
    EnableOKButton();
}

void FXNewGroupWindow::OKButton_Action() {
    const QString name = mNameField->Text();
    const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
    if (book && book->Group(name)) {
        // The sheet stays open with the name as typed, for the user to change it.
        FXSessionPrompts::AskWithin(TakenNameNote(name), this, {});
        return;
    }
    mGroup = std::make_shared<FXContactGroup>();
    mGroup->SetName(name);
    CloseAccepted();
}

FXQuestion FXNewGroupWindow::TakenNameNote(const QString& name) {
    FXQuestion note;
    note.icon = FXQuestion::Icon::Note;
    note.message = AppServices::LocalizedString(QStringLiteral("InspectorGroupNameAlreadyExists"), {name});
    note.explanation = AppServices::LocalizedString(QStringLiteral("InspectorGroupNameAlreadyExistsMessage"));
    note.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    return note;
}

void FXNewGroupWindow::CancelButton_Action() {
    Close();
}

void FXNewGroupWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
