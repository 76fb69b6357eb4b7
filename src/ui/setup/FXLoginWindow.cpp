#include "FXLoginWindow.h"

#include "FXPasswordField.h"
#include "base/AppServices.h"
#include "model/FXAccount.h"

#include <QLabel>
#include <QPushButton>

FXLoginWindow::FXLoginWindow(std::shared_ptr<FXAccount> account, QWidget* parent)
    : FXSheet(parent), mAccount(std::move(account)) {
    SetName(QStringLiteral("FXLoginWindow"));
    setWindowTitle(QStringLiteral("Login"));
    CreateControls();
    SetContentSize(356, 153);
    // Only the width may change.
    setMinimumWidth(300);
    setMaximumWidth(32000);
    setFixedHeight(height());
    mUserNameField->setText(mAccount->User()->Name());
    mPasswordField->SetText(mAccount->User()->Password());
    ShowServer();
}

void FXLoginWindow::CreateControls() {
    mPasswordField = new FXPasswordField;
    AddControl(mPasswordField, QStringLiteral("PasswordField"), QRect(122, 79, 214, 22),
               FXLock::Left | FXLock::Right);
    mLoginLogin = MakeButton(QStringLiteral("Login"), true);
    AddControl(mLoginLogin, QStringLiteral("LoginLogin"), QRect(252, 113, 84, 20), FXLock::Right);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(156, 113, 84, 20), FXLock::Right);
    SetCancelButton(mCancelButton);
    auto* userNameLabel = new QLabel(QStringLiteral("User Name:"));
    AddControl(userNameLabel, QStringLiteral("UserNameLabel"), QRect(20, 47, 90, 20),
               FXLock::Left | FXLock::Top);
    auto* passwordLabel = new QLabel(QStringLiteral("Password:"));
    AddControl(passwordLabel, QStringLiteral("PasswordLabel"), QRect(20, 80, 90, 20),
               FXLock::Left | FXLock::Top);
    mLoginMessage = new QLabel(QStringLiteral("Login to server x (0.0.0.0)"));
    AddControl(mLoginMessage, QStringLiteral("LoginMessage"), QRect(20, 14, 316, 20),
               FXLock::Left | FXLock::Right);
    mUserNameField = new QLabel;
    AddControl(mUserNameField, QStringLiteral("UserNameField"), QRect(122, 47, 214, 20),
               FXLock::Left | FXLock::Top);
    for (QPushButton* button : {mLoginLogin, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    setTabOrder(mPasswordField, mLoginLogin);
    setTabOrder(mLoginLogin, mCancelButton);
    ConnectEntry(mLoginLogin, &QPushButton::clicked, &FXLoginWindow::LoginLogin_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXLoginWindow::CancelButton_Action);
}

void FXLoginWindow::Localize() {
    FXSheet::Localize();
    // The caption's key is also the message's: the server is put in after the base's lookup.
    ShowServer();
}

void FXLoginWindow::ShowServer() {
    const std::shared_ptr<FXServer> server = mAccount->Server();
    mLoginMessage->setText(
        AppServices::LocalizedString(QStringLiteral("LoginMessage"), {server->Name(), server->Address()}));
}

void FXLoginWindow::Open() {
    // Typing replaces a password that the user record already holds.
    mPasswordField->setFocus();
    mPasswordField->setSelection(0, int(mPasswordField->text().size()));
}

void FXLoginWindow::LoginLogin_Action() {
    mUserAccepted = true;
    mAccount->User()->SetPassword(mPasswordField->Text());
    CloseAccepted();
}

void FXLoginWindow::CancelButton_Action() {
    Close();
}
