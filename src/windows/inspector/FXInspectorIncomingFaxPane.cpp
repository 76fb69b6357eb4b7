/*
 * Fills the labels of the incoming fax panel from one fax. SetIncomingFax keeps the fax, brings
 * the panel forward and then writes the labels, with a localized text in place of an empty
 * subject, sender or number. The account of a queued fax serves only to decide whether the
 * recipients are shown in bold.
 */
#include "FXInspectorIncomingFaxPane.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "windows/browser/FXFolderController.h"

#include <QLabel>
#include <QLocale>

namespace {

// The key names the localized text for an empty value; the subject passes its own, while sender
// and number take the default.
QString OrUnknown(const QString& text, const char* key = "Unknown") {
    return text.isEmpty() ? AppServices::LocalizedString(QLatin1String(key)) : text;
}

} // namespace

void FXInspectorIncomingFaxPane::SetIncomingFax(const std::shared_ptr<FXIncomingFax>& fax) {
    mIncomingFax = fax;
    Show();
    const auto field = [this](const char* name) {
        return Control<QLabel>(name);
    };
    const QLocale locale = QLocale::system();
    const QDateTime date = fax->DateTime().toLocalTime();
    // A fax without a date shows none rather than a made-up one.
    field("IncomingFaxDateField")
        ->setText(date.isValid() ? locale.toString(date.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                       locale.toString(date.time(), QLocale::ShortFormat)
                                 : QString());
    field("IncomingFaxSubjectField")->setText(OrUnknown(fax->Subject(), "NoSubject"));
    field("IncomingFaxRecipientField")
        ->setText(fax->RecipientCount() < 1 ? AppServices::LocalizedString(QStringLiteral("NoRecipient"))
                                            : fax->RecipientNames());
    field("IncomingFaxPageCountField")->setText(QString::number(fax->PageCount()));
    // Integer division drops the remainder: a size of 2047 shows as 1, and 1023 as 0.
    field("IncomingFaxSizeField")
        ->setText(QString::number(fax->Size() / 1024) + QLatin1Char(' ') +
                  AppServices::LocalizedString(QStringLiteral("Kilobytes")));
    field("IncomingFaxSenderField")->setText(OrUnknown(fax->Sender()));
    field("IncomingFaxFaxNumberField")->setText(OrUnknown(fax->SenderNumber()));
    QLabel* status = field("IncomingFaxStatusField");
    status->setText(FXFolderController::StatusText(fax->Status()));
    ShowStatusColour(status, fax->Status());

    // Bold when the fax of the server's queue is addressed to the logged-in user.
    bool own = false;
    // A local fax or one without an account leaves own false, so no name is compared.
    if (const std::shared_ptr<FXAccount> account = fax->Remote() ? QueueAccount(*fax) : nullptr) {
        const QString user = account->User()->Name();
        for (int i = 0; i < fax->RecipientCount() && !own; ++i)
            own = fax->Recipient(i)
                      ->Value(QStringLiteral("FullName"))
                      .toString()
                      .compare(user, Qt::CaseInsensitive) == 0;
    }
    // Set for plain type too, since the label is reused and would keep the bold of the fax before.
    SetBold(field("IncomingFaxRecipientField"), own);
}
