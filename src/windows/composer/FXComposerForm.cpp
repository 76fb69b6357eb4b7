/*
 * Maps priority rows to stored priorities and back, asks FXOutgoingFax whether the form is
 * complete enough to go, and writes the form onto a fax. ApplyChanges replaces the fax's
 * recipients, attachments and page count rather than adding to them, so applying a form twice
 * gives the same lists as applying it once.
 */
#include "FXComposerForm.h"

#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"

int FXComposerForm::PriorityOfRow(int row) {
    // No row is normal.
    switch (row) {
    case 0:
        return 0;
    case 2:
        return 50;
    case 3:
        return 75;
    case 4:
        return 100;
    default:
        return 25;
    }
}

// A priority outside the five steps gives row 0, while an unknown row gives 25 in PriorityOfRow.
int FXComposerForm::RowOfPriority(int priority) {
    return priority == 100 ? 4 : priority == 75 ? 3 : priority == 50 ? 2 : priority == 25 ? 1 : 0;
}

bool FXComposerForm::Sendable() const {
    return FXOutgoingFax::Complete(sendMode, int(recipients.size()), coverPage > 0, int(attachments.size()));
}

void FXComposerForm::ApplyChanges(FXOutgoingFax& fax, const QDateTime& now) const {
    // Checked before the first setter, so a throw leaves the fax as it was.
    if (!account)
        throw NilObjectException(QStringLiteral("The composer has no account"));
    fax.SetAccountName(account->Name());
    fax.SetServerAddress(account->Server()->Address());
    fax.SetServerName(account->Server()->Name());
    fax.SetSender(sender);
    fax.SetSendMode(sendMode);
    fax.SetCoverPage(qMax(0, coverPage));
    fax.SetFineResolution(fineResolution);
    fax.SetSubject(subject);
    fax.SetPriority(priority);
    fax.SetConfidential(confidential);
    // The pairs go first: "a\r\nb" must become "a\rb", and replacing the single \n first would
    // leave two breaks.
    QString stored = comment;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\r"))
        .replace(QLatin1Char('\n'), QLatin1Char('\r'));
    fax.SetComment(stored);
    fax.SetBilling(billing);
    fax.SetLineUse(lineUse);
    fax.SetPhoneCardInfo(phoneCardInfo);
    fax.SetDateTime(scheduled.isValid() ? scheduled : now);

    fax.DeleteAllRecipients();
    // An item that is neither a contact nor a group adds no recipient.
    for (const Recipient& recipient : recipients) {
        if (auto contact = std::dynamic_pointer_cast<FXContact>(recipient.item)) {
            fax.AppendRecipient(contact, recipient.mode);
        } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(recipient.item)) {
            for (int i = 0; i < group->Count(); ++i)
                fax.AppendRecipient(group->Contact(i), recipient.mode);
        }
    }

    // The cover page file is the window's first attachment from now on.
    fax.SetCoverPageFile({});
    fax.DeleteAllAttachments();
    // Counted anew from zero: attachments of 2 and 3 pages make 5.
    fax.SetPageCount(0);
    for (const std::shared_ptr<FXAttachment>& attachment : attachments) {
        fax.AppendAttachment(attachment);
        fax.SetPageCount(fax.PageCount() + attachment->PageCount());
    }
}
