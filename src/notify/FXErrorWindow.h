#pragma once

#include "FXFloatingWindow.h"

#include <QPointer>

#include <memory>

class FXAccount;
class QLabel;
class QPushButton;

// The notifier's error window: an account keeps failing to reach or log in to its server. It
// names the server and the user and offers Try Again (close; polling goes on), Open Client (to
// repair the account) and Cancel (quit the notifier). One window serves every account; closed,
// it goes, and the next presentation makes a new one.
class FXErrorWindow : public FXFloatingWindow {
    Q_OBJECT

public:
    // The window that exists now, made hidden when there is none.
    static FXErrorWindow* Instance();
    // Whether a window exists now, shown or not: not once it closed.
    static bool Exists();

    // Shows the account's server and user and shows the window.
    void Present(const std::shared_ptr<FXAccount>& account);

    std::shared_ptr<FXAccount> ErrorAccount() const { return mErrorAccount; }

    QLabel* Canvas1() const { return mCanvas1; }
    QLabel* NotifierServerLabel() const { return mNotifierServerLabel; }
    QLabel* NotifierAccountLabel() const { return mNotifierAccountLabel; }
    QLabel* ServerField() const { return mServerField; }
    QLabel* UserField() const { return mUserField; }
    QPushButton* NotifierCancel() const { return mNotifierCancel; }
    QPushButton* NotifierOpenClient() const { return mNotifierOpenClient; }
    QPushButton* NotifierTryAgain() const { return mNotifierTryAgain; }
    QLabel* NotifierErrorText() const { return mNotifierErrorText; }

    void NotifierCancel_Action();
    void NotifierOpenClient_Action();
    void NotifierTryAgain_Action();

signals:
    // The window closed, whatever closed it: the failed poll cycles count from zero again.
    void Closed();

protected:
    void Open() override;
    void closeEvent(QCloseEvent* event) override;

private:
    FXErrorWindow();
    void CreateControls();
    void ShowAccount();

    static QPointer<FXErrorWindow> sInstance;

    std::shared_ptr<FXAccount> mErrorAccount;
    QLabel* mCanvas1;
    QLabel* mNotifierServerLabel;
    QLabel* mNotifierAccountLabel;
    QLabel* mServerField;
    QLabel* mUserField;
    QPushButton* mNotifierCancel;
    QPushButton* mNotifierOpenClient;
    QPushButton* mNotifierTryAgain;
    QLabel* mNotifierErrorText;
};
