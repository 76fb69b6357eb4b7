#include "FXForwardThread.h"

#include "FXDocumentOpener.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/FXProgressMonitor.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"

namespace {

// The composer's default priority by its preference text, letter case aside; any other text
// gives none.
int PriorityFor(const QString& text) {
    static const struct {
        const char* text;
        int priority;
    } kPriorities[] = {{"Urgent", 100}, {"ASAP", 75}, {"Important", 50}, {"Normal", 25}};
    for (const auto& each : kPriorities) {
        if (text.compare(QLatin1String(each.text), Qt::CaseInsensitive) == 0)
            return each.priority;
    }
    return 0;
}

} // namespace

FXForwardThread::FXForwardThread(QList<std::shared_ptr<FXFax>> faxes, FXProgressMonitor* monitor,
                                 std::shared_ptr<FXAccount> localAccount, const FXSessionContext& session)
    : mFaxes(std::move(faxes)), mMonitor(monitor), mLocalAccount(std::move(localAccount)), mSession(session) {
}

void FXForwardThread::Run() {
    try {
        mMonitor->SetProgressAnimated(true);
        mMonitor->SetProgressMessage(AppServices::LocalizedString(QStringLiteral("ForwardProgress")));
        for (const auto& fax : mFaxes) {
            const std::shared_ptr<FXAccount> account = AccountOf(*fax);
            if (fax->Remote() && !fax->Cached())
                FXAccountRequests(account, mSession).GetFax(fax, mMonitor);
            platform::UiThread::Call([&] { OpenForward(*fax, account); });
            platform::Yield();
        }
        StopProgress();
    } catch (...) {
        StopProgress();
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXAccount> FXForwardThread::AccountOf(const FXFax& fax) const {
    if (!fax.Remote())
        return mLocalAccount;
    const std::shared_ptr<FXObject> queue = fax.Parent();
    return std::dynamic_pointer_cast<FXAccount>(queue ? queue->Parent() : nullptr);
}

void FXForwardThread::OpenForward(const FXFax& fax, const std::shared_ptr<FXAccount>& account) const {
    const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
    if (!pending)
        throw NilObjectException(QStringLiteral("No pending faxes folder to keep the forwarded fax in"));
    auto forward = std::make_shared<FXOutgoingFax>();
    forward->CreateForward(fax, pending->Folder());
    forward->SetAccount(account);
    // Without a preference store the composer's defaults hold: fine resolution, normal priority.
    const FXPreferences* preferences = AppServices::Preferences();
    forward->SetFineResolution(
        !preferences || preferences->BooleanSetting(QStringLiteral("ComposerFineCoverPageResolution")));
    forward->SetPriority(
        PriorityFor(preferences ? preferences->StringSetting(QStringLiteral("ComposerDefaultPriority"))
                                : QStringLiteral("Normal")));
    FXDocumentOpener::OpenComposer(forward);
}

void FXForwardThread::StopProgress() {
    mMonitor->SetProgressMessage(QString());
    mMonitor->SetProgressAnimated(false);
}
