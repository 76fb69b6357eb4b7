#pragma once

#include "FXObject.h"
#include "FXUserGroup.h"
#include "base/FXVersion.h"
#include "model/fax/FXBillingField.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXFaxLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FXServerAddress;

// Where an account's fax server is and what it reported of itself: its XML-RPC endpoint,
// version, dialing rules, billing fields, cover pages, fax lines, groups and users. Writing a
// field sends no notice.
class FXServer : public FXObject {
public:
    // Three empty billing fields, for the server's billing field information to fill.
    FXServer();

    // The scheme, then Endpoint, unchecked.
    virtual void MakeURL();

    // Whether the account's requests go over TLS: Address begins with "https://" in any letter
    // case. XML-RPC and file channel share the scheme, as the server serves both on one port.
    bool Secure() const;
    // The XML-RPC endpoint without scheme: the host, ":", the port and the path, the port and
    // the path taken from Address when typed in it, else Port and RPCPath.
    QString Endpoint() const;
    // The scheme, the host, ":" and the port, before which the file channel's URIs stand.
    QString Origin() const;

    // The server's host name or network address as typed (FXServerAddress): "https://" before
    // it for a server reached over TLS.
    QString Address() const { return mAddress; }
    void SetAddress(const QString& value) { mAddress = value; }
    bool AlwaysDialAreaCode() const { return mAlwaysDialAreaCode; }
    void SetAlwaysDialAreaCode(bool value) { mAlwaysDialAreaCode = value; }
    bool AlwaysDialInternational() const { return mAlwaysDialInternational; }
    void SetAlwaysDialInternational(bool value) { mAlwaysDialInternational = value; }
    bool AlwaysDialLongDistance() const { return mAlwaysDialLongDistance; }
    void SetAlwaysDialLongDistance(bool value) { mAlwaysDialLongDistance = value; }
    // Prefixes inside the home area code that are dialled as long distance.
    const QStringList& AlwaysDialLongDistancePrefixes() const { return mAlwaysDialLongDistancePrefixes; }
    QStringList& AlwaysDialLongDistancePrefixes() { return mAlwaysDialLongDistancePrefixes; }
    // The server's interface version.
    QString APIVersion() const { return mAPIVersion; }
    void SetAPIVersion(const QString& value) { mAPIVersion = value; }
    QString AreaCode() const { return mAreaCode; }
    void SetAreaCode(const QString& value) { mAreaCode = value; }
    // The billing fields one, two and three, in that order.
    const QList<std::shared_ptr<FXBillingField>>& BillingFields() const { return mBillingFields; }
    QList<std::shared_ptr<FXBillingField>>& BillingFields() { return mBillingFields; }
    QString BillingFieldsTitle() const { return mBillingFieldsTitle; }
    void SetBillingFieldsTitle(const QString& value) { mBillingFieldsTitle = value; }
    // The server's verdict on this client: 1 compatible, 3 client too new, 4 client too old.
    int Compatibility() const { return mCompatibility; }
    void SetCompatibility(int value) { mCompatibility = value; }
    QString CountryCode() const { return mCountryCode; }
    void SetCountryCode(const QString& value) { mCountryCode = value; }
    const QList<std::shared_ptr<FXCoverPage>>& CoverPages() const { return mCoverPages; }
    QList<std::shared_ptr<FXCoverPage>>& CoverPages() { return mCoverPages; }
    const QList<std::shared_ptr<FXFaxLine>>& FaxLines() const { return mFaxLines; }
    QList<std::shared_ptr<FXFaxLine>>& FaxLines() { return mFaxLines; }
    const QList<std::shared_ptr<FXUserGroup>>& Groups() const { return mGroups; }
    QList<std::shared_ptr<FXUserGroup>>& Groups() { return mGroups; }
    QString InternationalCode() const { return mInternationalCode; }
    void SetInternationalCode(const QString& value) { mInternationalCode = value; }
    QString LongDistanceCode() const { return mLongDistanceCode; }
    void SetLongDistanceCode(const QString& value) { mLongDistanceCode = value; }
    // Whether the server ends idle sessions, and after how many minutes.
    bool InactivityLimitEnabled() const { return mInactivityLimitEnabled; }
    void SetInactivityLimitEnabled(bool value) { mInactivityLimitEnabled = value; }
    int InactivityLimitMinutes() const { return mInactivityLimitMinutes; }
    void SetInactivityLimitMinutes(int value) { mInactivityLimitMinutes = value; }
    QString Name() const { return mName; }
    void SetName(const QString& value) { mName = value; }
    // Area codes outside the home area that are never dialled as long distance.
    const QStringList& NeverDialLongDistanceAreaCodes() const { return mNeverDialLongDistanceAreaCodes; }
    QStringList& NeverDialLongDistanceAreaCodes() { return mNeverDialLongDistanceAreaCodes; }
    int Platform() const { return mPlatform; }
    void SetPlatform(int value) { mPlatform = value; }
    QString PlatformVersion() const { return mPlatformVersion; }
    void SetPlatformVersion(const QString& value) { mPlatformVersion = value; }
    int Port() const { return mPort; }
    void SetPort(int value) { mPort = value; }
    QString RPCPath() const { return mRPCPath; }
    void SetRPCPath(const QString& value) { mRPCPath = value; }
    // The endpoint address as MakeURL forms it; the accounts file keeps it.
    QString URL() const { return mURL; }
    void SetURL(const QString& value) { mURL = value; }
    // The names of the users registered on the server.
    const QStringList& Users() const { return mUsers; }
    QStringList& Users() { return mUsers; }
    FXVersion Version() const { return mVersion; }
    void SetVersion(const FXVersion& value) { mVersion = value; }

private:
    QString HostAndPort(const FXServerAddress& address) const;

    QString mAddress;
    bool mAlwaysDialAreaCode = false;
    bool mAlwaysDialInternational = false;
    bool mAlwaysDialLongDistance = false;
    QStringList mAlwaysDialLongDistancePrefixes;
    QString mAPIVersion;
    QString mAreaCode;
    QList<std::shared_ptr<FXBillingField>> mBillingFields;
    QString mBillingFieldsTitle;
    int mCompatibility = 0;
    QString mCountryCode;
    QList<std::shared_ptr<FXCoverPage>> mCoverPages;
    QList<std::shared_ptr<FXFaxLine>> mFaxLines;
    QList<std::shared_ptr<FXUserGroup>> mGroups;
    QString mInternationalCode;
    QString mLongDistanceCode;
    bool mInactivityLimitEnabled = true;
    int mInactivityLimitMinutes = 5;
    QString mName;
    QStringList mNeverDialLongDistanceAreaCodes;
    int mPlatform = 0;
    QString mPlatformVersion;
    int mPort = 0;
    QString mRPCPath = QStringLiteral("/RPC2");
    QString mURL;
    QStringList mUsers;
    FXVersion mVersion;
};
