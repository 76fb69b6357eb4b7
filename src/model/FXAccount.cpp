/*
 * Keeps an account's online state, fax queues, local contact copies and polling clock in step. New
 * links both queues to the account and Dispose unlinks them. Going online may shorten the polling
 * interval, while going offline closes the session and empties the queues. Polling is decided on a
 * wrapping 32-bit count of sixtieths of a second.
 */
#include "FXAccount.h"

#include "FXChangeHints.h"
#include "base/AppServices.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactHelper.h"
#include "model/resources/FXSounds.h"
#include "platform/ChimePlayer.h"

#include <QMutex>
#include <QSet>

#include <chrono>

namespace {

// Each reason why a sound cannot play is worth one log line per run.
void LogOnce(const QString& reason) {
    static QMutex mutex;
    static QSet<QString> logged;
    // The lock is held through the Log call too, so Log must not lead back here: this mutex is not
    // recursive.
    QMutexLocker locker(&mutex);
    if (logged.contains(reason))
        return;
    logged.insert(reason);
    AppServices::Log(reason);
}

} // namespace

FXAccount::FXAccount() {
    mUser = std::make_shared<FXUser>();
    mServer = std::make_shared<FXServer>();
    mClient = std::make_shared<FXClient>();
}

std::shared_ptr<FXAccount> FXAccount::New() {
    // The queues take a shared pointer to the account, which does not exist until construction is
    // over, so they are linked here and not in the constructor.
    std::shared_ptr<FXAccount> account(new FXAccount);
    account->mIncomingQueue->SetParent(account);
    account->mOutgoingQueue->SetParent(account);
    return account;
}

void FXAccount::Dispose() {
    mIncomingQueue->SetParent(nullptr);
    mOutgoingQueue->SetParent(nullptr);
    SetParentIsApplication(false);
}

void FXAccount::SetOnline(bool online) {
    // Repeating the current state must not announce a change or run the offline cleanup again.
    if (online == mOnline)
        return;
    mOnline = online;
    Changed(nullptr, FXChangeHints::Online);
    if (online) {
        if (mServer && mServer->InactivityLimitEnabled() &&
            mPollingInterval >= mServer->InactivityLimitMinutes()) {
            // With a limit of 10 minutes, an interval of 10 or 15 is set to 9, so that a poll
            // comes before the limit. The value is read back, so the alert appears only if the
            // interval really changed.
            const int before = mPollingInterval;
            SetPollingInterval(mServer->InactivityLimitMinutes() - 1);
            if (mPollingInterval != before)
                AppServices::Alert(
                    AppServices::LocalizedString(QStringLiteral("LoginChangingPollingInterval"),
                                                 {Name(), QString::number(mPollingInterval)}));
        }
        return;
    }
    FXContactHelper::CloseSession(mSessionID);
    if (!mRememberPassword)
        mUser->SetPassword(QString());
    mIncomingQueue->DeleteAllFaxes();
    mOutgoingQueue->DeleteAllFaxes();
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
        book->UnloadServerContacts(*this);
}

void FXAccount::AddLocalCopyOfServerContact(const std::shared_ptr<FXContact>& contact) {
    mContacts.append(contact);
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
        book->Changed(contact.get(), FXChangeHints::ItemAdded);
}

void FXAccount::DeleteLocalCopyOfServerContact(const std::shared_ptr<FXContact>& contact) {
    // Shared pointers compare by address, so an equal contact in another object is not found and
    // nothing is announced.
    const qsizetype index = mContacts.indexOf(contact);
    if (index == -1)
        return;
    mContacts.removeAt(index);
    if (const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook())
        book->Changed(contact.get(), FXChangeHints::ItemRemoved);
    contact->LeaveGroups();
}

bool FXAccount::NotificationsActive() const {
    return mShowNotifications && mRememberPassword && (mNotifyAudible || mNotifyWindow);
}

void FXAccount::PlayChime(const QString& name) const {
    // A name that is no chime plays nothing, so the success sound never plays as one.
    const QString chime = FXSounds::KnownChime(name.isEmpty() ? mChime : name);
    if (chime.isEmpty())
        return;
    QString reason;
    if (!platform::ChimePlayer::Play(FXSounds::Shared().Chime(chime), chime, &reason))
        LogOnce(reason);
}

qint32 FXAccount::TickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Going through unsigned keeps the low 32 bits, so the count turns negative after about 414
    // days of clock time and later wraps round.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<qint64, std::ratio<1, 60>>>(since).count();
    return static_cast<qint32>(static_cast<quint32>(ticks));
}

bool FXAccount::ShouldUpdateQueues() {
    return ShouldUpdateQueuesAt(TickCount());
}

bool FXAccount::ShouldUpdateQueuesAt(qint32 now) {
    // Unsigned subtraction survives the wrap: from 2147483638 to -2147483638 is 20 ticks, where
    // signed arithmetic would overflow.
    const auto elapsed = static_cast<qint32>(static_cast<quint32>(now) - static_cast<quint32>(mLastPoll));
    // The last poll seems to lie in the future. Polling goes ahead, and the flag keeps the log to
    // one line.
    if (elapsed < 0) {
        if (!mOddPollingWrittenToLog) {
            mOddPollingWrittenToLog = true;
            AppServices::Log(
                QStringLiteral("polling ticks are odd; now=%1, lastpoll=%2").arg(now).arg(mLastPoll));
        }
        return true;
    }
    // A minute is 3600 ticks, and 600 ticks are 10 seconds of leeway: an interval of 5 gives
    // 17400, so polling is due from tick 17401, after about 290 seconds. The 64-bit product cannot
    // overflow for large intervals.
    return static_cast<qint64>(mPollingInterval) * 3600 - 600 < elapsed;
}
