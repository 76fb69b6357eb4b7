/*
 * Shows an outgoing fax and sends its edits to the server. SetOutgoingFax fills the panel at once
 * from the fax as it is known and, where the server can be asked, fills it again when the details
 * arrive. ApplyOutgoingFaxChanges reads the controls into values first, then hands them to a step
 * that makes the requests. Both kinds of request run through the shared steps, whose end function
 * opens the controls or releases the hold before it raises a failure.
 */
#include "FXInspectorOutgoingFaxPane.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXFaxLine.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXCommand.h"
#include "ui/chrome/FXEditField.h"
#include "windows/browser/FXFolderController.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTimeEdit>

void FXInspectorOutgoingFaxPane::SetOutgoingFax(const std::shared_ptr<FXOutgoingFax>& fax) {
    mOutgoingFax = fax;
    const bool remote = fax->Remote();
    // Stays null for a local fax, which also rules out asking and the bold sender below.
    const std::shared_ptr<FXAccount> account = remote ? QueueAccount(*fax) : nullptr;
    // The shell shows no private fax of the server; offline, the request could only fail.
    const bool asking = account && account->Online() && !fax->Confidential();
    SetOutgoingFaxEditable(remote, asking);
    Show();
    // Filled before the request, so the panel shows the values already known while the details are
    // on their way.
    FillOutgoingFax(*fax, account);
    if (!asking)
        return;
    // The step holds its own shared pointers to account and fax, so both outlive a Clear of the
    // pane.
    Steps().Run([account, fax] { FXAccountRequests(account).GetFaxDetails(fax); },
                [this, account, fax](std::exception_ptr failure) {
                    // Comes before the failure is raised, so the fields open for typing again even
                    // when no details came.
                    SetOutgoingFaxEditable(true, false);
                    FXWorker::Raise(failure);
                    // The server's values are no edit of the user's.
                    {
                        // The inner block ends the populating guard before the title is renewed.
                        const auto populating = mApply.Populate();
                        FillOutgoingFax(*fax, account);
                    }
                    mApply.Retitle();
                });
}

void FXInspectorOutgoingFaxPane::SetOutgoingFaxEditable(bool remote, bool asking) {
    // Only a fax of a server's queue can change; while its details come, nothing is typed
    // that they would overwrite.
    for (QWidget* control : mControls.OfPanel(Panel())) {
        // For a local fax the edit fields stay enabled but read-only, while the time and calendar
        // are disabled. For a queued fax whose details are awaited, all three are disabled and the
        // labels stay enabled.
        if (auto* field = qobject_cast<FXEditField*>(control)) {
            field->setReadOnly(!remote);
            field->setEnabled(!asking);
        } else if (qobject_cast<QTimeEdit*>(control) || qobject_cast<QCalendarWidget*>(control)) {
            control->setEnabled(remote && !asking);
        } else {
            control->setEnabled(remote);
        }
    }
}

void FXInspectorOutgoingFaxPane::FillOutgoingFax(const FXOutgoingFax& fax,
                                                 const std::shared_ptr<FXAccount>& account) {
    const auto field = [this](const char* name) {
        return Control<FXEditField>(name);
    };
    const auto label = [this](const char* name) {
        return Control<QLabel>(name);
    };
    field("OutgoingFaxSubjectField")->SetText(fax.Subject());
    const std::shared_ptr<FXContact> recipient = fax.Recipient(0);
    // Without a recipient each value is empty, which clears the text left by the fax shown before.
    const auto value = [&recipient](const char* name) {
        return recipient ? recipient->Value(QLatin1String(name)).toString() : QString();
    };
    field("OutgoingFaxRecipientField")->SetText(value("FullName"));
    field("OutgoingFaxCompanyField")->SetText(value("Company"));
    field("OutgoingFaxNumberField")->SetText(value("FaxNumber"));
    label("OutgoingFaxPageCountField")->setText(QString::number(fax.PageCount()));
    label("OutgoingFaxSenderField")->setText(fax.Sender());

    static const char* const kSendModes[] = {"InspectorOutgoingFaxSendModeFax",
                                             "InspectorOutgoingFaxSendModeEmail",
                                             "InspectorOutgoingFaxSendModeFaxAndEmail"};
    // Only an index file of a local fax can hold another mode: it shows no text, not the last fax's.
    const int mode = fax.SendMode();
    // Modes count from 1 and the array from 0: mode 2 takes kSendModes[1], the email text. The
    // range test keeps the index within the three entries.
    label("OutgoingFaxSendModeField")
        ->setText(mode >= 1 && mode <= 3 ? AppServices::LocalizedString(QLatin1String(kSendModes[mode - 1]))
                                         : QString());

    QLabel* status = label("OutgoingFaxStatusField");
    QLabel* statusMessage = label("OutgoingFaxStatusMessageField");
    status->setText(FXFolderController::StatusText(fax.Status()));
    statusMessage->setText(fax.StatusMessage());
    ShowStatusColour(status, fax.Status());
    // The message is coloured by the status word as well, so both labels match.
    ShowStatusColour(statusMessage, fax.Status());

    const int line = fax.LineUse();
    QString lineText = QString::number(line);
    if (line == 0) {
        lineText = AppServices::LocalizedString(QStringLiteral("InspectorAccountFaxLineNextAvailable"));
    } else if (account && line >= 1 && line <= account->Server()->FaxLines().size()) {
        lineText = account->Server()->FaxLines().at(line - 1)->FormatedName(line);
    }
    label("OutgoingFaxLineField")->setText(lineText);
    label("OutgoingFaxPhoneCardField")->setText(fax.PhoneCardInfo());

    // The controls show local time; the commands convert with the offset of the date shown.
    const QDateTime when = fax.DateTime().toLocalTime();
    // A fax without a valid date shows midnight of today, as these two controls cannot be left
    // blank like a label.
    Control<QTimeEdit>("OutgoingFaxTimeField")->setTime(when.isValid() ? when.time() : QTime(0, 0));
    Control<QCalendarWidget>("OutgoingFaxCalendar")
        ->setSelectedDate(when.isValid() ? when.date() : QDate::currentDate());

    // Bold marks a queued fax sent by the account's own user, whatever the case of the name; a
    // local fax is set back to plain.
    SetBold(label("OutgoingFaxSenderField"),
            account && fax.Sender().compare(account->User()->Name(), Qt::CaseInsensitive) == 0);
}

bool FXInspectorOutgoingFaxPane::ApplyOutgoingFaxChanges() {
    try {
        const std::shared_ptr<FXOutgoingFax> fax = mOutgoingFax;
        const QString subject = Control<FXEditField>("OutgoingFaxSubjectField")->Text();
        // The sender is only a label, so the request carries it as shown.
        const QString sender = Control<QLabel>("OutgoingFaxSenderField")->text();
        // A copy of the first recipient, so that its address and other values stay on the server.
        const std::shared_ptr<FXContact> first = fax->Recipient(0);
        // A fax without recipients starts from an empty contact, so the three values below always
        // have a place to go.
        const std::shared_ptr<FXContact> recipient = first ? first->Clone() : std::make_shared<FXContact>();
        recipient->SetValue(QStringLiteral("FullName"),
                            Control<FXEditField>("OutgoingFaxRecipientField")->Text());
        recipient->SetValue(QStringLiteral("Company"),
                            Control<FXEditField>("OutgoingFaxCompanyField")->Text());
        recipient->SetValue(QStringLiteral("FaxNumber"),
                            Control<FXEditField>("OutgoingFaxNumberField")->Text());
        // Qt takes this date and time as local, which matches the toLocalTime used when the
        // controls were filled.
        const QDateTime when(Control<QCalendarWidget>("OutgoingFaxCalendar")->selectedDate(),
                             Control<QTimeEdit>("OutgoingFaxTimeField")->time());
        const std::shared_ptr<FXAccount> account = QueueAccount(*fax);
        // Nothing can be sent: the user is told, and the edits stay for another try.
        if (!account || !account->Online())
            throw FXCommandException(AppServices::LocalizedString(QStringLiteral("ErrorNotLoggedIn")),
                                     FXCommand::kNotLoggedIn);
        // Taken only after the login check: an exception thrown there would skip the step whose
        // end releases the hold.
        Steps().Hold();
        // The change stands once the server took it; a failed refresh of the lists is only shown.
        auto refreshFailure = std::make_shared<std::exception_ptr>();
        // Everything typed was read above, so the request part touches no control. The shared
        // refreshFailure carries the second outcome from it to the end function.
        Steps().Run(
            [account, fax, subject, sender, recipient, when, refreshFailure] {
                FXAccountRequests requests(account);
                // Stands outside the inner try, so a failure here skips the refresh and reaches
                // the end function as its own failure.
                requests.SetFaxDetails(fax, subject, sender, recipient, when);
                try {
                    requests.GetQueueUpdates();
                } catch (...) {
                    *refreshFailure = std::current_exception();
                }
            },
            [this, refreshFailure](std::exception_ptr failure) {
                // Released first, because either raise below may leave the function early and the
                // hold would then remain.
                Steps().Release();
                FXWorker::Raise(failure);
                // Reached only when the server took the change, and placed before the refresh
                // failure is raised so that the apply still ends as done.
                mApply.LateApplyEnded();
                FXWorker::Raise(*refreshFailure);
            });
        // Answered by the step's end.
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
