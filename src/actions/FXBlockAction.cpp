/*
 * Asks whether to block the senders of the chosen incoming faxes, adds them on a worker, and then
 * shows a note of what was blocked. Event_Perform nests these steps as callbacks: the answer
 * starts an FXBlockThread, and its completion shows the note. The account and the fax list are
 * captured by value, so a selection changed while the question is up does not change what gets
 * blocked.
 */
#include "FXBlockAction.h"

#include "FXBlockThread.h"
#include "FXBrowserTarget.h"
#include "FXViewerTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXSessionPrompts.h"

#include <QPointer>

void FXBlockAction::Event_Perform() {
    try {
        std::shared_ptr<FXAccount> account;
        QList<std::shared_ptr<FXObject>> items;
        if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
            account = browser->SelectedAccount();
            items = browser->SelectedItems();
        } else if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>()) {
            account = viewer->Account();
            items = {viewer->Fax()};
        }
        if (!account || items.isEmpty())
            return;
        const QList<std::shared_ptr<FXIncomingFax>> faxes = FaxesIn<FXIncomingFax>(items, "incoming");
        FXQuestion question;
        question.message =
            AboutFaxes(QStringLiteral("Block1AreYouSure"), QStringLiteral("BlockManyAreYouSure"), faxes);
        question.actionButton = AppServices::LocalizedString(QStringLiteral("BlockOKCaption"));
        question.cancelButton = AppServices::LocalizedString(QStringLiteral("CancelButton"));
        // Ties the question to the account's session, as the blocking needs that account.
        question.session = account;
        AskWithin(question, [this, account, faxes](FXQuestion::Answer answer) {
            // Fetched again when the answer comes, since the window may have gone while the
            // question was up; without one nothing is blocked.
            QPointer<FXWindow> window = TargetWindow();
            if (answer != FXQuestion::Answer::Action || !window)
                return;
            auto thread = std::make_shared<FXBlockThread>(account, faxes, window.data());
            StartWorker([thread] { thread->Run(); },
                        [faxes, window](const std::exception_ptr& failure) {
                            // Stands before the note, which reports success and belongs only to a
                            // run without a failure.
                            FXWorker::Raise(failure);
                            FXQuestion note;
                            note.message =
                                AboutFaxes(QStringLiteral("Blocked1"), QStringLiteral("BlockedMany"), faxes);
                            note.explanation =
                                AppServices::LocalizedString(QStringLiteral("BlockedExplanation"));
                            note.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
                            // The window can close while the worker runs, so the pointer is tested
                            // again here.
                            if (window)
                                FXSessionPrompts::AskWithin(note, window, {});
                        });
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXBlockAction::AboutFaxes(const QString& oneKey, const QString& manyKey,
                                  const QList<std::shared_ptr<FXIncomingFax>>& faxes) {
    // One fax fills the text with its sender number, three faxes fill the other text with "3".
    if (faxes.size() == 1)
        return AppServices::LocalizedString(oneKey, {faxes.first()->SenderNumber()});
    return AppServices::LocalizedString(manyKey, {QString::number(faxes.size())});
}

bool FXBlockAction::Event_ShouldEnable() {
    std::shared_ptr<FXAccount> account;
    QList<std::shared_ptr<FXObject>> items;
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>()) {
        // Only the main window needs this test of the folder; for a viewer the check of the fax's
        // own type below decides.
        if (!dynamic_cast<FXIncomingQueue*>(browser->SelectedFolder().get()))
            return false;
        account = browser->SelectedAccount();
        items = browser->SelectedItems();
    } else if (FXViewerTarget* viewer = TargetAs<FXViewerTarget>()) {
        account = viewer->Account();
        items = {viewer->Fax()};
    }
    // The account is tested first because its user is read next. An empty selection has to be
    // refused here, as the loop below would let it through.
    if (!account || !account->User()->CanAddToBlockList() || items.isEmpty())
        return false;
    for (const auto& item : items) {
        // One item of another kind, or an empty pointer, disables the command for the whole
        // selection.
        if (!dynamic_cast<const FXIncomingFax*>(item.get()))
            return false;
    }
    return true;
}
