#pragma once

#include "FXClient.h"
#include "FXFolder.h"
#include "FXServer.h"
#include "FXUser.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/WorkerTurn.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class FXContact;
class FXFax;
class FXIncomingFax;
class FXOutgoingFax;
class FXProgressMonitor;

// One login of the user on one fax server: its user, server and client records, its session,
// its online state, its two server queues and its polling, notification and chime settings.
// The server requests are made through the account by the commands.
class FXAccount : public FXFolder {
public:
    // Offline, with new records and two empty queues whose parent is the account.
    static std::shared_ptr<FXAccount> New();

    bool Deletable() const override { return true; }
    // Unlinks the queues and leaves the application, so no notice passes upward any more.
    virtual void Dispose();

    bool Online() const { return mOnline; }
    // Reports "Online" first. Going online keeps the polling interval below the server's
    // inactivity limit (telling the user); going offline drops the session's contact field
    // names and a password that is not to be remembered, empties both queues and unloads the
    // server contacts from the application's address book.
    virtual void SetOnline(bool online);

    // ShowNotifications and RememberPassword, and the chime or the window.
    virtual bool NotificationsActive() const;
    // The named chime, or the account's own when the name is empty; an unknown or empty name
    // plays nothing.
    virtual void PlayChime(const QString& name) const;
    // Whether the queues are due for a refresh: more than the interval, less ten seconds,
    // since the last poll began, or a tick count that went backwards.
    virtual bool ShouldUpdateQueues();
    // The same test at the given tick count.
    bool ShouldUpdateQueuesAt(qint32 now);
    // The system's tick count, 60 a second, wrapping in 32 bits.
    static qint32 TickCount();

    std::shared_ptr<FXIncomingQueue> IncomingQueue() const { return mIncomingQueue; }
    std::shared_ptr<FXOutgoingQueue> OutgoingQueue() const { return mOutgoingQueue; }

    // The entries of the server's address book held for the account, in the order received;
    // the application's address book fills and empties the list.
    QList<std::shared_ptr<FXContact>>& Contacts() { return mContacts; }
    const QList<std::shared_ptr<FXContact>>& Contacts() const { return mContacts; }
    // Keeps a server entry among the account's contacts, with "ItemAdded" on the application's
    // address book.
    virtual void AddLocalCopyOfServerContact(const std::shared_ptr<FXContact>& contact);
    // Takes a server entry out of the account's contacts and out of its groups, with
    // "ItemRemoved" on the application's address book; one that is not there is ignored.
    virtual void DeleteLocalCopyOfServerContact(const std::shared_ptr<FXContact>& contact);

    // In minutes; never below 1, so that an account is never polled at every timer tick.
    int PollingInterval() const { return mPollingInterval; }
    void SetPollingInterval(int minutes) { mPollingInterval = minutes < 1 ? 1 : minutes; }

    // One of the chime names; any other text names no sound.
    QString Chime() const { return mChime; }
    void SetChime(const QString& value) { mChime = value; }
    std::shared_ptr<FXClient> Client() const { return mClient; }
    void SetClient(const std::shared_ptr<FXClient>& value) { mClient = value; }
    // True while a login of the account runs; only the login sequence sets it.
    bool Connecting() const { return mConnecting; }
    void SetConnecting(bool value) { mConnecting = value; }
    int DefaultCoverPage() const { return mDefaultCoverPage; }
    void SetDefaultCoverPage(int value) { mDefaultCoverPage = value; }
    // The tick count (60 a second) at which the last queue download or update began.
    int LastPoll() const { return mLastPoll; }
    void SetLastPoll(int value) { mLastPoll = value; }
    // The server lists each change once, in its answer to the next update request of the
    // session: an update that did not end with its rows applied may have lost changes for
    // good, and the queues are then brought in line with the whole lists instead.
    bool QueuesOutOfStep() const { return mQueuesOutOfStep; }
    void SetQueuesOutOfStep(bool value) { mQueuesOutOfStep = value; }
    // Held by each download or update of the queues from request to last row, so that a list
    // is never applied over the rows of a later one.
    platform::WorkerTurn& QueueListsTurn() { return mQueueListsTurn; }
    bool LoginAutomatically() const { return mLoginAutomatically; }
    void SetLoginAutomatically(bool value) { mLoginAutomatically = value; }
    bool NotifyAudible() const { return mNotifyAudible; }
    void SetNotifyAudible(bool value) { mNotifyAudible = value; }
    bool NotifyOfAllIncomingActivity() const { return mNotifyOfAllIncomingActivity; }
    void SetNotifyOfAllIncomingActivity(bool value) { mNotifyOfAllIncomingActivity = value; }
    bool NotifyOfAllOutgoingActivity() const { return mNotifyOfAllOutgoingActivity; }
    void SetNotifyOfAllOutgoingActivity(bool value) { mNotifyOfAllOutgoingActivity = value; }
    bool NotifyWindow() const { return mNotifyWindow; }
    void SetNotifyWindow(bool value) { mNotifyWindow = value; }
    bool OpenIncomingOnLogin() const { return mOpenIncomingOnLogin; }
    void SetOpenIncomingOnLogin(bool value) { mOpenIncomingOnLogin = value; }
    // The password is kept between sessions; otherwise it goes when the account goes offline.
    bool RememberPassword() const { return mRememberPassword; }
    void SetRememberPassword(bool value) { mRememberPassword = value; }
    std::shared_ptr<FXServer> Server() const { return mServer; }
    void SetServer(const std::shared_ptr<FXServer>& value) { mServer = value; }
    // The server session; kept when going offline, since the notifier reads it from the accounts file.
    QString SessionID() const { return mSessionID; }
    void SetSessionID(const QString& value) { mSessionID = value; }
    // Queue requests ask for the faxes of all users; ShowAllUsersSetting is the stored choice.
    bool ShowAllUsers() const { return mShowAllUsers; }
    void SetShowAllUsers(bool value) { mShowAllUsers = value; }
    bool ShowAllUsersSetting() const { return mShowAllUsersSetting; }
    void SetShowAllUsersSetting(bool value) { mShowAllUsersSetting = value; }
    bool ShowNotifications() const { return mShowNotifications; }
    void SetShowNotifications(bool value) { mShowNotifications = value; }
    std::shared_ptr<FXUser> User() const { return mUser; }
    void SetUser(const std::shared_ptr<FXUser>& value) { mUser = value; }
    // The server address and user name that the remembered password was stored under before
    // either changed, until the next save of the accounts moves the entry; empty when neither
    // changed since.
    QString FormerCredentialAddress() const { return mFormerCredentialAddress; }
    QString FormerCredentialUser() const { return mFormerCredentialUser; }
    void SetFormerCredentials(const QString& address, const QString& user) {
        mFormerCredentialAddress = address;
        mFormerCredentialUser = user;
    }

private:
    FXAccount();

    bool mOnline = false;
    bool mOddPollingWrittenToLog = false;
    int mPollingInterval = 1;
    std::shared_ptr<FXIncomingQueue> mIncomingQueue = std::make_shared<FXIncomingQueue>();
    std::shared_ptr<FXOutgoingQueue> mOutgoingQueue = std::make_shared<FXOutgoingQueue>();
    QString mChime;
    std::shared_ptr<FXClient> mClient;
    QList<std::shared_ptr<FXContact>> mContacts;
    bool mConnecting = false;
    int mDefaultCoverPage = 0;
    int mLastPoll = 0;
    bool mQueuesOutOfStep = false;
    platform::WorkerTurn mQueueListsTurn;
    bool mLoginAutomatically = false;
    bool mNotifyAudible = false;
    bool mNotifyOfAllIncomingActivity = false;
    bool mNotifyOfAllOutgoingActivity = false;
    bool mNotifyWindow = true;
    bool mOpenIncomingOnLogin = false;
    bool mRememberPassword = false;
    std::shared_ptr<FXServer> mServer;
    QString mSessionID;
    bool mShowAllUsers = false;
    bool mShowAllUsersSetting = false;
    bool mShowNotifications = true;
    std::shared_ptr<FXUser> mUser;
    QString mFormerCredentialAddress;
    QString mFormerCredentialUser;
};
