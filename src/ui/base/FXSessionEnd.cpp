/*
 * Listens to an account and to the application, and runs a callback the first time the account is
 * found offline or is removed. The constructor registers with both senders and the destructor
 * takes both registrations back, while the shared pointer keeps the account alive in between.
 */
#include "FXSessionEnd.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/FXMonitored.h"

#include <utility>

FXSessionEnd::FXSessionEnd(std::shared_ptr<FXAccount> account, std::function<void()> ended, QObject* parent)
    : QObject(parent), mAccount(std::move(account)), mEnded(std::move(ended)) {
    mAccount->AppendMonitor(this);
    // The removal is told to the application, not to the account.
    if (FXMonitored* application = AppServices::Application())
        application->AppendMonitor(this);
}

FXSessionEnd::~FXSessionEnd() {
    mAccount->RemoveMonitor(this);
    if (FXMonitored* application = AppServices::Application())
        application->RemoveMonitor(this);
}

bool FXSessionEnd::ModelChanged(FXObject* source, const QString& hint) {
    if (source != mAccount.get())
        return false;
    // The Online hint alone does not tell the direction of the change, so the account's state is
    // asked; a login leaves the callback waiting.
    const bool loggedOut = hint == FXChangeHints::Online && !mAccount->Online();
    if ((loggedOut || hint == FXChangeHints::AccountRemoved) && mEnded) {
        // Once: the sheet's close may bring further notices.
        const std::function<void()> ended = std::exchange(mEnded, {});
        ended();
    }
    return false;
}
