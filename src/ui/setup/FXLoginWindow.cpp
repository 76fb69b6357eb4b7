/*
 * Asks for one account's password and hands the answer back in two ways: the typed text goes into
 * the account's user record, and the sheet's outcome tells whether Login was chosen. The
 * constructor builds the controls and fills them from the account, and Open then puts the focus in
 * the password. Login stores the text before it closes; Cancel closes and leaves the record as it
 * was. FXPrompts::PasswordSheet acts on the outcome.
 */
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
    // The controls are placed for this size: the Login button ends at 252 + 84 = 336, which leaves
    // 20 of the 356. The height is frozen below from height(), so the size has to be set first.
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
    const FXLocks leftTop = FXLock::Left | FXLock::Top;
    mPasswordField = AddNew<FXPasswordField>(QStringLiteral("PasswordField"), QRect(122, 79, 214, 22),
                                             FXLock::Left | FXLock::Right);
    mLoginLogin = AddButton(QStringLiteral("LoginLogin"), QRect(252, 113, 84, 20), QStringLiteral("Login"),
                            FXLock::Right, true);
    mCancelButton = AddCancelButton(QRect(156, 113, 84, 20), FXLock::Right);
    AddNew<QLabel>(QStringLiteral("UserNameLabel"), QRect(20, 47, 90, 20), leftTop,
                   QStringLiteral("User Name:"));
    AddNew<QLabel>(QStringLiteral("PasswordLabel"), QRect(20, 80, 90, 20), leftTop,
                   QStringLiteral("Password:"));
    // This text is a placeholder until ShowServer puts in the account's server.
    mLoginMessage =
        AddNew<QLabel>(QStringLiteral("LoginMessage"), QRect(20, 14, 316, 20), FXLock::Left | FXLock::Right,
                       QStringLiteral("Login to server x (0.0.0.0)"));
    mUserNameField = AddNew<QLabel>(QStringLiteral("UserNameField"), QRect(122, 47, 214, 20), leftTop);
    // With TabFocus a click on a button does not take the focus out of the password field, while
    // the Tab key still reaches both buttons.
    for (QPushButton* button : {mLoginLogin, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    SetTabChain({mPasswordField, mLoginLogin, mCancelButton});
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
    // The password has to be in the record before CloseAccepted, because whoever gets the Accepted
    // outcome goes on with the account.
    mAccount->User()->SetPassword(mPasswordField->Text());
    CloseAccepted();
}

void FXLoginWindow::CancelButton_Action() {
    Close();
}
