#pragma once

#include "ui/base/FXSheet.h"

#include <memory>

class FXAccount;
class FXEditField;
class FXPasswordField;
class QLabel;
class QPushButton;

// Asks for the password of one account that does not remember it, before its login: shows
// the server and the user, and tells the caller whether the user chose Login.
class FXLoginWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXLoginWindow(std::shared_ptr<FXAccount> account, QWidget* parent = nullptr);

    // Set by Login only; the typed password is then in the account's user record.
    bool UserAccepted() const { return mUserAccepted; }

    FXPasswordField* PasswordField() const { return mPasswordField; }
    QPushButton* LoginLogin() const { return mLoginLogin; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QLabel* LoginMessage() const { return mLoginMessage; }
    QLabel* UserNameField() const { return mUserNameField; }

    void LoginLogin_Action();
    void CancelButton_Action();
    void Localize() override;

protected:
    void Open() override;

private:
    void CreateControls();
    void ShowServer();

    std::shared_ptr<FXAccount> mAccount;
    bool mUserAccepted = false;
    FXPasswordField* mPasswordField;
    QPushButton* mLoginLogin;
    QPushButton* mCancelButton;
    QLabel* mLoginMessage;
    QLabel* mUserNameField;
};
