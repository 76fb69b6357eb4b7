#pragma once

#include "FXObject.h"
#include "FXUserGroup.h"

#include <QList>
#include <QString>

#include <memory>

// Who logs in on an account's server, with the privileges and settings the server gives that
// user. Every field starts false, empty or 0; the commands fill them and send no notice.
class FXUser : public FXObject {
public:
    bool Administrator() const { return mAdministrator; }
    void SetAdministrator(bool value) { mAdministrator = value; }
    QString Alias() const { return mAlias; }
    void SetAlias(const QString& value) { mAlias = value; }
    bool AllowAlias() const { return mAllowAlias; }
    void SetAllowAlias(bool value) { mAllowAlias = value; }
    bool AllowAutomaticLogin() const { return mAllowAutomaticLogin; }
    void SetAllowAutomaticLogin(bool value) { mAllowAutomaticLogin = value; }
    bool AllowBroadcast() const { return mAllowBroadcast; }
    void SetAllowBroadcast(bool value) { mAllowBroadcast = value; }
    bool AllowEmailForwarding() const { return mAllowEmailForwarding; }
    void SetAllowEmailForwarding(bool value) { mAllowEmailForwarding = value; }
    bool AllowLineChange() const { return mAllowLineChange; }
    void SetAllowLineChange(bool value) { mAllowLineChange = value; }
    bool AllowPhoneCardChange() const { return mAllowPhoneCardChange; }
    void SetAllowPhoneCardChange(bool value) { mAllowPhoneCardChange = value; }
    bool AllowPrivate() const { return mAllowPrivate; }
    void SetAllowPrivate(bool value) { mAllowPrivate = value; }
    // May see the whole queues, not only the user's own faxes.
    bool AllowShowAllUsers() const { return mAllowShowAllUsers; }
    void SetAllowShowAllUsers(bool value) { mAllowShowAllUsers = value; }
    bool AllowUrgent() const { return mAllowUrgent; }
    void SetAllowUrgent(bool value) { mAllowUrgent = value; }
    bool CanAddAddressBookEntry() const { return mCanAddAddressBookEntry; }
    void SetCanAddAddressBookEntry(bool value) { mCanAddAddressBookEntry = value; }
    bool CanAddToBlockList() const { return mCanAddToBlockList; }
    void SetCanAddToBlockList(bool value) { mCanAddToBlockList = value; }
    bool CanDeleteAddressBookEntry() const { return mCanDeleteAddressBookEntry; }
    void SetCanDeleteAddressBookEntry(bool value) { mCanDeleteAddressBookEntry = value; }
    bool CanModifyAddressBookEntry() const { return mCanModifyAddressBookEntry; }
    void SetCanModifyAddressBookEntry(bool value) { mCanModifyAddressBookEntry = value; }
    bool ClientABExists() const { return mClientABExists; }
    void SetClientABExists(bool value) { mClientABExists = value; }
    bool DDI() const { return mDDI; }
    void SetDDI(bool value) { mDDI = value; }
    QString DDINumber() const { return mDDINumber; }
    void SetDDINumber(const QString& value) { mDDINumber = value; }
    QString DefaultGroup() const { return mDefaultGroup; }
    void SetDefaultGroup(const QString& value) { mDefaultGroup = value; }
    // Kept in the accounts file; no server command fills it.
    QString DisplayName() const { return mDisplayName; }
    void SetDisplayName(const QString& value) { mDisplayName = value; }
    QString EmailAddress() const { return mEmailAddress; }
    void SetEmailAddress(const QString& value) { mEmailAddress = value; }
    bool EmailForwarding() const { return mEmailForwarding; }
    void SetEmailForwarding(bool value) { mEmailForwarding = value; }
    QString EmailForwardingAddress() const { return mEmailForwardingAddress; }
    void SetEmailForwardingAddress(const QString& value) { mEmailForwardingAddress = value; }
    bool EnforceGroup() const { return mEnforceGroup; }
    void SetEnforceGroup(bool value) { mEnforceGroup = value; }
    const QList<std::shared_ptr<FXUserGroup>>& Groups() const { return mGroups; }
    QList<std::shared_ptr<FXUserGroup>>& Groups() { return mGroups; }
    int LineUse() const { return mLineUse; }
    void SetLineUse(int value) { mLineUse = value; }
    // The login name.
    QString Name() const { return mName; }
    void SetName(const QString& value) { mName = value; }
    // As the user typed it; only its hashed form travels to the server.
    QString Password() const { return mPassword; }
    void SetPassword(const QString& value) { mPassword = value; }
    QString PhoneCardInfo() const { return mPhoneCardInfo; }
    void SetPhoneCardInfo(const QString& value) { mPhoneCardInfo = value; }
    bool Printing() const { return mPrinting; }
    void SetPrinting(bool value) { mPrinting = value; }
    QString SMTPServerAddress() const { return mSMTPServerAddress; }
    void SetSMTPServerAddress(const QString& value) { mSMTPServerAddress = value; }
    QString SMTPServerPassword() const { return mSMTPServerPassword; }
    void SetSMTPServerPassword(const QString& value) { mSMTPServerPassword = value; }
    int SMTPServerPort() const { return mSMTPServerPort; }
    void SetSMTPServerPort(int value) { mSMTPServerPort = value; }
    bool SMTPServerUseAuthentication() const { return mSMTPServerUseAuthentication; }
    void SetSMTPServerUseAuthentication(bool value) { mSMTPServerUseAuthentication = value; }
    QString SMTPServerUsername() const { return mSMTPServerUsername; }
    void SetSMTPServerUsername(const QString& value) { mSMTPServerUsername = value; }
    bool WebClientEnabled() const { return mWebClientEnabled; }
    void SetWebClientEnabled(bool value) { mWebClientEnabled = value; }

private:
    bool mAdministrator = false;
    QString mAlias;
    bool mAllowAlias = false;
    bool mAllowAutomaticLogin = false;
    bool mAllowBroadcast = false;
    bool mAllowEmailForwarding = false;
    bool mAllowLineChange = false;
    bool mAllowPhoneCardChange = false;
    bool mAllowPrivate = false;
    bool mAllowShowAllUsers = false;
    bool mAllowUrgent = false;
    bool mCanAddAddressBookEntry = false;
    bool mCanAddToBlockList = false;
    bool mCanDeleteAddressBookEntry = false;
    bool mCanModifyAddressBookEntry = false;
    bool mClientABExists = false;
    bool mDDI = false;
    QString mDDINumber;
    QString mDefaultGroup;
    QString mDisplayName;
    QString mEmailAddress;
    bool mEmailForwarding = false;
    QString mEmailForwardingAddress;
    bool mEnforceGroup = false;
    QList<std::shared_ptr<FXUserGroup>> mGroups;
    int mLineUse = 0;
    QString mName;
    QString mPassword;
    QString mPhoneCardInfo;
    bool mPrinting = false;
    QString mSMTPServerAddress;
    QString mSMTPServerPassword;
    int mSMTPServerPort = 0;
    bool mSMTPServerUseAuthentication = false;
    QString mSMTPServerUsername;
    bool mWebClientEnabled = false;
};
