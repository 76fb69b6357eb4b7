#include "FXSendAction.h"

#include "FXComposerTarget.h"
#include "FXSendThread.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"

#include <QPointer>
#include <QTimer>

bool FXSendAction::Event_ShouldEnable() {
    const FXComposerTarget* composer = TargetAs<FXComposerTarget>();
    return composer && composer->Sendable();
}

void FXSendAction::Event_Perform() {
    try {
        FXComposerTarget* composer = TargetAs<FXComposerTarget>();
        if (!composer)
            return;
        // A shortcut may reach the action while its command shows disabled.
        if (!composer->Sendable()) {
            AppServices::Log(QStringLiteral("FXSendAction.Perform: the fax cannot be sent as it stands"));
            return;
        }
        const std::shared_ptr<FXAccount> account = composer->Account();
        if (!account) {
            Tell(QStringLiteral("SendNoAccountDefined"));
            return;
        }
        const std::shared_ptr<FXOutgoingFax> fax = composer->MakeOutgoingFax();
        const std::shared_ptr<FXUser> user = account->User();
        switch (fax->CheckSendable(user ? user->EmailAddress() : QString())) {
        case FXOutgoingFax::SendCheck::Sendable:
            break;
        case FXOutgoingFax::SendCheck::Incomplete:
            AppServices::Log(QStringLiteral("FXSendAction.Perform: the fax has nothing to deliver"));
            return;
        case FXOutgoingFax::SendCheck::NoUserEmail:
            Tell(QStringLiteral("SendEmailSettingsNotConfigured"));
            return;
        case FXOutgoingFax::SendCheck::RecipientWithoutEmail:
            Tell(QStringLiteral("SendRecipientsWithoutEmailAddress"));
            return;
        case FXOutgoingFax::SendCheck::RecipientWithoutNumber:
            Tell(QStringLiteral("SendRecipientsWithoutFaxNumber"));
            return;
        }
        // Sent without the pages of a document, the fax would reach its recipients short.
        if (const std::shared_ptr<FXAttachment> missing = fax->AttachmentWithoutPages()) {
            AppServices::Log(
                QStringLiteral("FXSendAction.Perform: the fax lacks the pages of %1").arg(missing->Name()));
            Tell(QStringLiteral("SendAttachmentWithoutPages"), {missing->Name()});
            return;
        }
        if (account->Online())
            SendOnline(*composer, fax);
        else
            KeepPending(account);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXSendAction::Tell(const QString& key, const QStringList& arguments) {
    FXQuestion message;
    message.icon = FXQuestion::Icon::Caution;
    message.message = AppServices::LocalizedString(key, arguments);
    message.explanation = AppServices::LocalizedString(key + QStringLiteral("Message"));
    message.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    AskWithin(message, [](FXQuestion::Answer) {});
}

void FXSendAction::SendOnline(FXComposerTarget& composer, const std::shared_ptr<FXOutgoingFax>& fax) {
    // A fax of the pending faxes, its pages stored, before its first request: the sender marks it
    // there, so that a send cut short at any step leaves it kept and asked about, and a failed
    // send leaves the composer on it.
    if (!composer.SaveToPendingFaxes())
        return;
    const QPointer<FXWindow> window = TargetWindow();
    // The composer is its own progress display; the sender tells it when the batch is over.
    auto thread = std::make_shared<FXSendThread>(fax, window.data(), mSession);
    composer.SetSending(true);
    try {
        // The completion may close the composer, and the action with it: it reaches neither
        // through the action.
        StartWorker([thread] { thread->Run(); },
                    [window, thread](const std::exception_ptr& failure) {
                        if (!window)
                            return;
                        if (failure) {
                            try {
                                std::rethrow_exception(failure);
                            } catch (...) {
                                ExceptionExtensions::CascadeAs(QStringLiteral("FXSendAction.Perform"));
                            }
                        }
                        if (!thread->Successful())
                            return;
                        window->SetDocumentModified(false);
                        window->Close();
                    },
                    [window](FXWorker::Outcome) {
                        if (auto* sender = dynamic_cast<FXComposerTarget*>(window.data()))
                            sender->SetSending(false);
                    });
    } catch (...) {
        composer.SetSending(false);
        throw;
    }
}

void FXSendAction::KeepPending(const std::shared_ptr<FXAccount>& account) {
    FXQuestion message;
    message.message =
        AppServices::LocalizedString(QStringLiteral("SendNotConnectedToServer"),
                                     {account->Server() ? account->Server()->Name() : QString()});
    message.explanation =
        AppServices::LocalizedString(QStringLiteral("SendNotConnectedToServerMessage"),
                                     {AppServices::LocalizedString(QStringLiteral("FolderPendingFaxes"))});
    message.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    AskWithin(message, [this](FXQuestion::Answer answer) {
        // A sheet that went with its window or session keeps and closes nothing.
        if (answer != FXQuestion::Answer::Action)
            return;
        FXComposerTarget* composer = TargetAs<FXComposerTarget>();
        const QPointer<FXWindow> window = TargetWindow();
        if (!composer || !window || window->Closed() || !composer->SaveToPendingFaxes())
            return;
        // Closing ends the action too: the close comes once this answer has returned.
        QTimer::singleShot(0, window, [window] {
            if (window)
                FXWindow::Guard([&] { window->Close(); });
        });
    });
}
