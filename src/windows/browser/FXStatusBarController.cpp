/*
 * Keeps the window's static message in step with one model. SetModel registers this object as the
 * model's monitor, ModelChanged receives the notices, and both call ShowStatus, which writes what
 * StatusMessage returns. StatusMessage tells the kind of model by casting and words its counts
 * through CountPhrase.
 */
#include "FXStatusBarController.h"

#include "actions/FXBrowserTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "ui/base/FXWindow.h"

namespace {

// The text of "<prefix>None", "<prefix>One" or "<prefix>Multiple", the last with the count.
QString CountPhrase(const QString& prefix, int count) {
    if (count == 0)
        return AppServices::LocalizedString(prefix + QStringLiteral("None"));
    if (count == 1)
        return AppServices::LocalizedString(prefix + QStringLiteral("One"));
    // Three sent faxes give the key "BrowserStatusSentFaxesMultiple" with "3" as its argument.
    return AppServices::LocalizedString(prefix + QStringLiteral("Multiple"), {QString::number(count)});
}

} // namespace

FXStatusBarController::~FXStatusBarController() {
    // The model is shared and may outlive this object, so it must not keep the raw pointer
    // registered with it.
    if (mModel)
        mModel->RemoveMonitor(this);
}

void FXStatusBarController::SetModel(const std::shared_ptr<FXObject>& model) {
    if (mModel)
        mModel->RemoveMonitor(this);
    mModel = model;
    if (mModel)
        mModel->AppendMonitor(this);
    ShowStatus("FXStatusBarController.Model");
}

bool FXStatusBarController::ModelChanged(FXObject* /*source*/, const QString& /*hint*/) {
    ShowStatus("FXStatusBarController.ModelChanged");
    return false;
}

void FXStatusBarController::ShowStatus(const char* where) {
    try {
        // The window is held weakly: once it is gone, a late notice writes nothing.
        if (mWindow)
            mWindow->SetStaticMessage(StatusMessage());
    } catch (...) {
        AppServices::Log(QLatin1String(where), ExceptionExtensions::ForLog(std::current_exception()));
    }
}

QString FXStatusBarController::StatusMessage() const {
    FXObject* model = mModel.get();
    // With no model each cast below gives null, and the method falls through to the empty text.
    if (const auto* account = dynamic_cast<const FXAccount*>(model)) {
        // Decided before the queues are read, so an offline account shows no counts.
        if (!account->Online())
            return AppServices::LocalizedString(QStringLiteral("BrowserStatusAccountOffline"));
        return CountPhrase(QStringLiteral("BrowserStatusIncomingFaxes"), account->IncomingQueue()->Count()) +
               QLatin1Char(' ') +
               CountPhrase(QStringLiteral("BrowserStatusOutgoingFaxes"), account->OutgoingQueue()->Count());
    }
    if (const auto* pending = dynamic_cast<const FXPendingFaxesFolder*>(model))
        return CountPhrase(QStringLiteral("BrowserStatusPendingFaxes"), pending->Count());
    if (const auto* sent = dynamic_cast<const FXSentFaxesFolder*>(model))
        return CountPhrase(QStringLiteral("BrowserStatusSentFaxes"), sent->Count());
    if (const auto* book = dynamic_cast<const FXAddressBook*>(model)) {
        // The count that the list beside it shows, server contacts and all.
        const std::shared_ptr<FXAccount> shown = mBrowser ? mBrowser->ContactAccount() : nullptr;
        return CountPhrase(QStringLiteral("BrowserStatusAddressBookItems"), book->Count(shown.get()));
    }
    // No model, or one of another kind, clears the line.
    return {};
}
