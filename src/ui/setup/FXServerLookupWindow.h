#pragma once

#include "ui/base/FXSheet.h"
#include "ui/base/ProgressWheel.h"

#include <QList>
#include <QTimer>

#include <cstdint>
#include <memory>

class FXEditField;
class FXListBox;
class FXServer;
class FXServerLookupBrowser;
class FXSessionContext;
class QLabel;
class QPushButton;
class QToolButton;

// The first step of adding an account: lists the fax servers that announce themselves on the
// local network, or takes a typed address and port, and hands the server to the new-account
// window.
class FXServerLookupWindow : public FXSheet {
    Q_OBJECT

public:
    static constexpr int kDefaultPort = 8008;
    static constexpr int kLookupTimeoutMs = 4000;

    // The new-account window it leads to adds to the accounts of the session.
    explicit FXServerLookupWindow(const FXSessionContext& session, QWidget* parent = nullptr);
    ~FXServerLookupWindow() override;

    FXEditField* AddressField() const { return mAddressField; }
    FXEditField* PortField() const { return mPortField; }
    QPushButton* ServerLookupGetUsers() const { return mGetUsers; }
    QPushButton* CancelButton() const { return mCancelButton; }
    FXListBox* ServerList() const { return mServerList; }
    QToolButton* ServerLookupReload() const { return mReload; }
    QToolButton* SymbolHelpButton() const { return mHelpButton; }
    QTimer* TimeoutTimer() { return &mTimeoutTimer; }
    ProgressWheel* ChasingArrows1() const { return mChasingArrows; }

    // The found servers, in the order found.
    const QList<std::shared_ptr<FXServer>>& Servers() const { return mServers; }

    void AddressField_TextChange();
    void PortField_TextChange();
    void ServerLookupGetUsers_Action();
    void CancelButton_Action();
    void ServerList_DoubleClick();
    void ServerList_Change();
    void ServerLookupReload_Action();
    void SymbolHelpButton_Action();
    void TimeoutTimer_Action();
    // One report of the browse. host and port are the resolved ones (empty and 0 when the
    // service was not resolved); the instance name's address and port stand in for them.
    void ServiceBrowse(std::uint32_t flags, const QString& serviceName, const QString& host = {},
                       int port = 0);

    void Localize() override;

protected:
    void Open() override;
    void Closing() override;

private:
    void CreateControls();
    void DoServerLookup();
    void ShowBusy(bool busy);
    // The port field's value, 0 when it is empty or outside the ports of TCP.
    int Port() const;
    // A record for the typed address and port, read as the accounts file will read it back, so
    // that a password is filed under the same address; none while either is missing.
    std::shared_ptr<FXServer> TypedServer() const;

    const FXSessionContext& mSession;
    std::unique_ptr<FXServerLookupBrowser> mBonjourBrowser;
    QList<std::shared_ptr<FXServer>> mServers;
    FXEditField* mAddressField;
    FXEditField* mPortField;
    QPushButton* mGetUsers;
    QPushButton* mCancelButton;
    FXListBox* mServerList;
    QToolButton* mReload;
    QToolButton* mHelpButton;
    QTimer mTimeoutTimer;
    ProgressWheel* mChasingArrows;
};
