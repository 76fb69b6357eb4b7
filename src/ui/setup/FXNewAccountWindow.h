#pragma once

#include "ui/base/FXSheet.h"
#include "ui/base/ProgressWheel.h"

#include <QPointer>

#include <atomic>
#include <memory>

class FXAccount;
class FXEditField;
class FXPasswordField;
class FXListBox;
class FXServer;
class FXSessionContext;
class QCheckBox;
class QLabel;
class QPushButton;

// The second step of adding an account: lists the chosen server's users, and on Create names
// the new account, fills it from the server when its password is remembered, and adds it to
// the application's accounts.
class FXNewAccountWindow : public FXSheet {
    Q_OBJECT

public:
    // The account joins the accounts of the session.
    FXNewAccountWindow(const std::shared_ptr<FXServer>& server, const FXSessionContext& session,
                       QWidget* parent = nullptr);

    // True unless the dialog closed after creating the account.
    bool UserCanceled() const { return mUserCanceled; }
    std::shared_ptr<FXAccount> Account() const { return mAccount; }

    FXListBox* UserList() const { return mUserList; }
    QCheckBox* NewAccountRememberPassword() const { return mRememberPassword; }
    QLabel* PasswordLabel() const { return mPasswordLabel; }
    FXPasswordField* PasswordField() const { return mPasswordField; }
    QCheckBox* NewAccountLoginAutomatically() const { return mLoginAutomatically; }
    QPushButton* NewAccountCreate() const { return mCreate; }
    QPushButton* CancelButton() const { return mCancelButton; }
    FXEditField* AccountNameField() const { return mAccountNameField; }
    ProgressWheel* ChasingArrows1() const { return mChasingArrows; }

    void UserList_Change();
    void NewAccountRememberPassword_Action();
    void NewAccountCreate_Action();
    void CancelButton_Action();

protected:
    void Open() override;
    void Closing() override;

private:
    void CreateControls();
    // Whether the typed account name may be used; says why not.
    bool AcceptAccountName();
    void AddAccountAndClose();
    // While the configuration is fetched nothing else can be started.
    void SetBusy(bool busy);
    // On a worker: the server's configuration for the account, with a login. A failure before
    // loggedIn is set is the refused login; one after it is logged, as every login reads the
    // configuration again.
    static void FetchConfiguration(const std::shared_ptr<FXAccount>& account, const FXSessionContext& session,
                                   std::atomic<bool>& loggedIn);

    const FXSessionContext& mSession;
    std::shared_ptr<FXAccount> mAccount;
    QPointer<FXWorker> mPrivilegesWorker;
    // Counts the choices of user: a completion of an earlier choice leaves the controls alone.
    int mPrivilegesRequest = 0;
    bool mUserCanceled = false;
    bool mCreated = false;
    FXListBox* mUserList;
    QCheckBox* mRememberPassword;
    QLabel* mPasswordLabel;
    FXPasswordField* mPasswordField;
    QCheckBox* mLoginAutomatically;
    QPushButton* mCreate;
    QPushButton* mCancelButton;
    FXEditField* mAccountNameField;
    ProgressWheel* mChasingArrows;
};
