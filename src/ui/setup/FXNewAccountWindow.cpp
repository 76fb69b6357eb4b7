/*
 * Turns a chosen server into a new account in the session's registry. Open fetches the user names
 * on a worker; choosing one writes the name into mAccount and asks for that user's privileges on
 * another worker. Create checks the account name and copies the controls into mAccount, then
 * either adds it at once or, with a remembered password, first logs in and fetches the
 * configuration. Workers leave their results in shared objects, and their completions bring them
 * to the controls. mCreated tells Closing whether mAccount now belongs to the registry or has to
 * be disposed of.
 */
#include "FXNewAccountWindow.h"

#include "FXPasswordField.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXProtocolSettings.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionServices.h"
#include "rpc/workers/FXNewAccountGetPrivilegesThread.h"
#include "rpc/workers/FXNewAccountGetUsersThread.h"
#include "ui/listkit/FXListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <atomic>

FXNewAccountWindow::FXNewAccountWindow(const std::shared_ptr<FXServer>& server,
                                       const FXSessionContext& session, QWidget* parent)
    : FXSheet(parent), mSession(session), mAccount(FXAccount::New()) {
    SetName(QStringLiteral("FXNewAccountWindow"));
    setWindowTitle(QStringLiteral("New Account"));
    CreateControls();
    // The control rectangles assume this size. Create, for example, ends at 228 + 80 = 308, 20
    // short of the width, and its right and bottom locks relate to these edges.
    SetContentSize(328, 297);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    mAccountNameField->SetText(server->Name());
    // The password controls wait for Remember password. Create and Login automatically wait for a
    // chosen user, whose privileges decide about the second.
    for (QWidget* control : {static_cast<QWidget*>(mPasswordLabel), static_cast<QWidget*>(mPasswordField),
                             static_cast<QWidget*>(mLoginAutomatically), static_cast<QWidget*>(mCreate)})
        control->setEnabled(false);
    // The very record the lookup found or made.
    mAccount->SetServer(server);
    mUserList->SetColumnSortDirection(0, FXDragListBox::SortAscending);
    mUserList->SetSortedColumn(0);
}

void FXNewAccountWindow::CreateControls() {
    const FXLocks leftTop = FXLock::Left | FXLock::Top;
    const FXLocks leftBottom = FXLock::Left | FXLock::Bottom;
    const FXLocks rightBottom = FXLock::Right | FXLock::Bottom;
    AddNew<QLabel>(QStringLiteral("UserNameLabel"), QRect(20, 48, 110, 20), leftTop,
                   QStringLiteral("User Name:"));
    mUserList = AddNew<FXListBox>(QStringLiteral("UserList"), QRect(142, 48, 166, 100),
                                  FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mUserList->SetColumnCount(1);
    mUserList->SetHeadingVisible(false);
    mRememberPassword =
        AddNew<QCheckBox>(QStringLiteral("NewAccountRememberPassword"), QRect(20, 160, 200, 20), leftBottom,
                          QStringLiteral("Remember password"));
    mPasswordLabel = AddNew<QLabel>(QStringLiteral("PasswordLabel"), QRect(35, 193, 95, 20), leftBottom,
                                    QStringLiteral("Password:"));
    mPasswordField = AddNew<FXPasswordField>(QStringLiteral("PasswordField"), QRect(142, 192, 166, 22),
                                             FXLock::Left | FXLock::Right | FXLock::Bottom);
    mLoginAutomatically =
        AddNew<QCheckBox>(QStringLiteral("NewAccountLoginAutomatically"), QRect(20, 225, 200, 20), leftBottom,
                          QStringLiteral("Login automatically"));
    mCreate = AddButton(QStringLiteral("NewAccountCreate"), QRect(228, 257, 80, 20), QStringLiteral("Create"),
                        rightBottom, true);
    mCancelButton = AddCancelButton(QRect(136, 257, 80, 20), rightBottom);
    AddNew<QLabel>(QStringLiteral("NewAccountNameLabel"), QRect(20, 15, 110, 20), leftTop,
                   QStringLiteral("Account Name:"));
    mAccountNameField = AddNew<FXEditField>(QStringLiteral("AccountNameField"), QRect(142, 14, 166, 22),
                                            FXLock::Left | FXLock::Right | FXLock::Top);
    mChasingArrows = AddNew<ProgressWheel>(QStringLiteral("ChasingArrows1"), QRect(20, 259, 16, 16), leftTop);

    SetTabChain({mUserList, mRememberPassword, mPasswordField, mLoginAutomatically, mCreate, mCancelButton,
                 mAccountNameField});

    ConnectEntry(mUserList, &FXListBox::Change, &FXNewAccountWindow::UserList_Change);
    ConnectEntry(mRememberPassword, &QCheckBox::clicked,
                 &FXNewAccountWindow::NewAccountRememberPassword_Action);
    ConnectEntry(mCreate, &QPushButton::clicked, &FXNewAccountWindow::NewAccountCreate_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXNewAccountWindow::CancelButton_Action);
}

void FXNewAccountWindow::Open() {
    // The list fills in when the server answers; the window stays live meanwhile.
    mChasingArrows->show();
    // The list is shared by the work and its completion, so it lives as long as either needs it.
    // The work touches no control; the rows are added in the completion.
    auto users = std::make_shared<QStringList>();
    StartWorker([account = mAccount, users] { *users = FXNewAccountGetUsersThread(account).Run(); },
                [this, users](const std::exception_ptr& failure) {
                    // Hidden before Raise, so that the wheel also goes away when the lookup
                    // failed.
                    mChasingArrows->hide();
                    FXWorker::Raise(failure);
                    for (const QString& name : std::as_const(*users))
                        mUserList->AddRow(name);
                    // Sorted once, after the last name is in, by the column and direction set in
                    // the constructor.
                    mUserList->Sort();
                });
}

void FXNewAccountWindow::Closing() {
    // However the dialog closes without an account, nothing was made: that counts as Cancel.
    if (!mCreated) {
        mUserCanceled = true;
        // An added account must not come here: the registry holds the same object, not a copy made
        // by this window.
        mAccount->Dispose();
    }
    FXSheet::Closing();
}

void FXNewAccountWindow::UserList_Change() {
    const int row = mUserList->ListIndex();
    if (row < 0) {
        mCreate->setEnabled(false);
        mLoginAutomatically->setEnabled(false);
        mLoginAutomatically->setChecked(false);
        return;
    }
    mChasingArrows->show();
    mCreate->setEnabled(false);
    const QString name = mUserList->Cell(row, 0);
    mAccountNameField->SetText(name);
    // The worker below gets nothing but mAccount, so the chosen name has to be in its user record
    // before the start.
    mAccount->User()->SetName(name);
    // Only the last chosen user's privileges count.
    if (mPrivilegesWorker)
        mPrivilegesWorker->Cancel();
    // Cancelling may come too late to stop a completion, so the number decides as well. With user
    // A as request 1 and then user B as request 2, A's completion compares 1 with 2 and leaves the
    // controls to B's.
    const int request = ++mPrivilegesRequest;
    auto allowed = std::make_shared<bool>(false);
    mPrivilegesWorker = StartWorker(
        [account = mAccount, allowed] { *allowed = FXNewAccountGetPrivilegesThread(account).Run(); },
        [this, request, allowed](const std::exception_ptr& failure) {
            if (request != mPrivilegesRequest) {
                // An outdated request's failure is still passed on, but the wheel and the buttons
                // belong to the newer request.
                FXWorker::Raise(failure);
                return;
            }
            if (!failure) {
                mLoginAutomatically->setEnabled(*allowed);
                if (!*allowed)
                    mLoginAutomatically->setChecked(false);
            }
            // A failed privileges lookup does not block Create; it just leaves Login automatically
            // as it was. Raise comes last so that the controls are settled first.
            mCreate->setEnabled(true);
            mChasingArrows->hide();
            FXWorker::Raise(failure);
        });
}

void FXNewAccountWindow::NewAccountRememberPassword_Action() {
    const bool remember = mRememberPassword->isChecked();
    mPasswordLabel->setEnabled(remember);
    mPasswordField->setEnabled(remember);
    // A password is only kept while it is to be remembered.
    if (!remember)
        mPasswordField->SetText(QString());
}

bool FXNewAccountWindow::AcceptAccountName() {
    const QString name = mAccountNameField->Text();
    QString problem;
    if (name.trimmed().isEmpty()) {
        problem = QStringLiteral("NewAccountNameEmpty");
    } else {
        // The new account is not in the registry before AddAccountAndClose, so it cannot clash
        // with itself when Create is pressed again after a refused login. Case is ignored: with an
        // account "Office" present, "OFFICE" is refused.
        for (const std::shared_ptr<FXAccount>& account : mSession.Accounts().Accounts()) {
            if (account && account->Name().compare(name, Qt::CaseInsensitive) == 0)
                problem = QStringLiteral("NewAccountNameTaken");
        }
    }
    if (problem.isEmpty())
        return true;
    ShowCaution(AppServices::LocalizedString(problem, {name}));
    mAccountNameField->setFocus();
    mAccountNameField->selectAll();
    return false;
}

void FXNewAccountWindow::NewAccountCreate_Action() {
    // Accounts are told apart by name in the lists and the accounts file.
    if (!AcceptAccountName())
        return;
    const QString name = mAccountNameField->Text();
    // These values are written anew at every press of Create, so a corrected password or name
    // replaces the one from a refused attempt.
    mAccount->SetName(name);
    mAccount->User()->SetDisplayName(name);
    mAccount->SetRememberPassword(mRememberPassword->isChecked());
    mAccount->User()->SetPassword(mPasswordField->Text());
    mAccount->SetLoginAutomatically(mLoginAutomatically->isChecked());
    // With no remembered password there is nothing to log in with here, so the account is added
    // without its configuration.
    if (!mAccount->RememberPassword()) {
        AddAccountAndClose();
        return;
    }
    SetBusy(true);
    // The worker sets the flag and the completion reads it on the window's side, hence atomic;
    // shared ownership keeps it alive for both. mSession is itself a reference, so the capture
    // below binds to the session object and not to this window, and the session has to outlive the
    // worker.
    auto loggedIn = std::make_shared<std::atomic<bool>>(false);
    StartWorker([account = mAccount, &session = mSession,
                 loggedIn] { FetchConfiguration(account, session, *loggedIn); },
                [this, loggedIn](const std::exception_ptr& failure) {
                    if (!failure) {
                        AddAccountAndClose();
                        return;
                    }
                    // Rethrown to sort the failure by type: a FXCommandException is handled here,
                    // while another type leaves the completion as it came.
                    try {
                        std::rethrow_exception(failure);
                    } catch (const FXCommandException& error) {
                        if (*loggedIn)
                            throw;
                        // A refused login is said, so that the user can correct the password.
                        ShowCaution(AppServices::LocalizedString(QStringLiteral("NewAccountLoginFailed")),
                                    error.Message());
                        // SetBusy does not disable the password field, and Remember password is
                        // checked on this path, so the field can take the focus.
                        mPasswordField->setFocus();
                        mPasswordField->selectAll();
                    }
                },
                [this](FXWorker::Outcome) { SetBusy(false); });
}

void FXNewAccountWindow::AddAccountAndClose() {
    mSession.Accounts().AddAccount(mAccount);
    // Set before Close, because Closing would otherwise report a cancel and dispose of the account
    // that was just added.
    mCreated = true;
    Close();
}

void FXNewAccountWindow::SetBusy(bool busy) {
    mChasingArrows->setVisible(busy);
    for (QWidget* control : {static_cast<QWidget*>(mCreate), static_cast<QWidget*>(mUserList),
                             static_cast<QWidget*>(mAccountNameField)})
        control->setEnabled(!busy);
}

void FXNewAccountWindow::FetchConfiguration(const std::shared_ptr<FXAccount>& account,
                                            const FXSessionContext& session, std::atomic<bool>& loggedIn) {
    // Runs on the worker, so it is static and gets what it needs as arguments instead of touching
    // the window.
    FXAccountRequests requests(account, session);
    try {
        requests.RequestSession();
        requests.Login();
        // From here on a FXCommandException no longer counts as a refused login: it is logged
        // below and the function returns normally, so the caller adds the account.
        loggedIn = true;
        requests.GetSettings();
        requests.GetPrivileges();
        requests.GetMembership();
        requests.GetUsers();
        requests.GetAllGroups();
        if (FXProtocolSettings::Enabled(QStringLiteral("LoadServerAddressBook")))
            session.Services().GetAddressBook(account);
        requests.GetCoverPages();
        requests.GetBillingFields();
        requests.GetDialingInfo();
        requests.GetFaxLines();
        // A failure of this last step also lands in the handler below. With loggedIn set it is
        // logged and does not cost the user the account.
        requests.Logout();
    } catch (const FXCommandException& error) {
        // A step that failed midway leaves the account online, so the session is closed here. A
        // command error from this second attempt is only logged, so that it does not take the
        // place of the first one.
        if (account->Online()) {
            try {
                requests.Logout();
            } catch (const FXCommandException& logoutError) {
                AppServices::Log(QStringLiteral("Logout after a failed configuration step failed:"),
                                 logoutError.Message());
            }
        }
        // The handler for the logout error has ended by now, so both this rethrow and
        // current_exception below refer to the failure that stopped the requests.
        if (!loggedIn)
            throw;
        // Every login reads the configuration again, so the account is made all the same.
        AppServices::Log(QStringLiteral("The new account's configuration is incomplete:"),
                         ExceptionExtensions::ForLog(std::current_exception()));
    }
}

void FXNewAccountWindow::CancelButton_Action() {
    mUserCanceled = true;
    Close();
}
