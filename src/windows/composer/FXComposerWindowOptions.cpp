#include "FXComposerWindow.h"

#include "FXRecipientsController.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXBillingField.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionContext.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXDrag.h"
#include "ui/listkit/FXListBox.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The fax's priority for a row of the priority popup; no row is normal.
int PriorityOfRow(int row) {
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

} // namespace

void FXComposerWindow::FillPopup(FXPopupMenu* popup, const QStringList& rows, const QList<int>& tags) {
    const int selected = popup->currentIndex();
    const int kept = selected < 0 ? -1 : qMin(selected, int(rows.size()) - 1);
    {
        // Refilled texts with the same row chosen are no change of the form.
        const QSignalBlocker silent(popup);
        popup->DeleteAllRows();
        for (int i = 0; i < rows.size(); ++i)
            popup->AddRow(rows.at(i), i < tags.size() ? QVariant(tags.at(i)) : QVariant());
        popup->setCurrentIndex(kept == selected ? kept : -1);
    }
    if (kept != selected)
        popup->setCurrentIndex(kept);
}

void FXComposerWindow::SelectRow(FXPopupMenu* popup, int row) {
    popup->setCurrentIndex(row < 0 ? -1 : qMin(row, popup->count() - 1));
}

void FXComposerWindow::PopulatePriority() {
    QStringList rows;
    for (const char* key : {"ComposerPriorityBulk", "ComposerPriorityNormal"})
        rows << AppServices::LocalizedString(QLatin1String(key));
    if (mAccount && mAccount->User()->AllowUrgent())
        for (const char* key :
             {"ComposerPriorityImportant", "ComposerPriorityASAP", "ComposerPriorityUrgent"})
            rows << AppServices::LocalizedString(QLatin1String(key));
    FillPopup(mPriority, rows);
}

void FXComposerWindow::PopulateCoverPages() {
    QStringList rows{AppServices::LocalizedString(QStringLiteral("ComposerCoverPageNone"))};
    if (mAccount)
        for (const auto& coverPage : mAccount->Server()->CoverPages())
            rows << coverPage->Name();
    FillPopup(mCoverPage, rows);
}

QString FXComposerWindow::BillingLabelText(int index) const {
    const std::shared_ptr<FXServer> server = mAccount ? mAccount->Server() : nullptr;
    if (server && server->BillingFields().size() > index) {
        const QString name = server->BillingFields().at(index)->Name();
        // The server's name takes the colon that every other label of the form has.
        if (!name.contains(QStringLiteral("NOT SET"), Qt::CaseInsensitive))
            return name.endsWith(QLatin1Char(':')) ? name : name + QLatin1Char(':');
    }
    return AppServices::LocalizedString(QStringLiteral("ComposerBilling%1Label").arg(index + 1));
}

void FXComposerWindow::SetupBillingFields() {
    try {
        bool shown[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (mAccount)
                shown[i] = mAccount->Server()->BillingFields().at(i)->Enabled();
            mBillingLabels[i]->setText(BillingLabelText(i));
        }
        // Shown rows stack up from the lowest slot without gaps; the comments end above them.
        const int spacing = mBillingFieldSpacing;
        int labelTop = Controls().Rect(mBillingLabels[2]).top();
        int fieldTop = Controls().Rect(mBillingFields[2]).top();
        int bottom = Controls().Rect(mBillingFields[2]).bottom() + 1;
        for (int i = 2; i >= 0; --i) {
            mBillingLabels[i]->setVisible(shown[i]);
            mBillingFields[i]->setVisible(shown[i]);
            if (!shown[i])
                continue;
            QRect label = Controls().Rect(mBillingLabels[i]);
            label.moveTop(labelTop);
            Controls().SetRect(mBillingLabels[i], label);
            QRect field = Controls().Rect(mBillingFields[i]);
            field.moveTop(fieldTop);
            Controls().SetRect(mBillingFields[i], field);
            labelTop -= spacing;
            fieldTop -= spacing;
            bottom -= spacing;
        }
        QRect comments = Controls().Rect(mCommentsField);
        comments.setBottom(bottom - 1);
        Controls().SetRect(mCommentsField, comments);
        for (QWidget* control :
             std::initializer_list<QWidget*>{mBillingFields[0], mBillingFields[1], mBillingFields[2],
                                             mBillingLabels[0], mBillingLabels[1], mBillingLabels[2]})
            mVerticalSplit->setAttachedControlNormallyVisible(control, !control->isHidden());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::Sendable() const {
    // No selected row is no cover page.
    return FXOutgoingFax::Complete(mSendMode, mRecipientsList->RowCount(), mCoverPage->currentIndex() > 0,
                                   int(mAttachments.size()));
}

void FXComposerWindow::ApplyChanges() {
    try {
        // The marks of the page in view go with the fax.
        SaveAnnotations();
        if (!mAccount)
            throw NilObjectException(QStringLiteral("The composer has no account"));
        FXOutgoingFax& fax = *mOutgoingFax;
        fax.SetAccountName(mAccount->Name());
        fax.SetServerAddress(mAccount->Server()->Address());
        fax.SetServerName(mAccount->Server()->Name());
        fax.SetSender(mSenderPopup->currentText());
        fax.SetSendMode(mSendMode);
        fax.SetCoverPage(qMax(0, mCoverPage->currentIndex()));
        fax.SetFineResolution(mFineResolution->isChecked());
        fax.SetSubject(mSubjectField->text());
        fax.SetPriority(PriorityOfRow(mPriority->currentIndex()));
        fax.SetConfidential(mPrivate->isChecked());
        QString comment = mCommentsField->toPlainText();
        comment.replace(QStringLiteral("\r\n"), QStringLiteral("\r"))
            .replace(QLatin1Char('\n'), QLatin1Char('\r'));
        fax.SetComment(comment);
        fax.SetBilling({mBillingFields[0]->text(), mBillingFields[1]->text(), mBillingFields[2]->text()});
        fax.SetLineUse(mFaxLinePopup->currentData().toInt());
        fax.SetPhoneCardInfo(mPhoneCardField->Text());
        fax.SetDateTime(mScheduledDateTime.isValid() ? mScheduledDateTime
                                                     : FXSessionContext::Current().Now());

        fax.DeleteAllRecipients();
        const std::shared_ptr<FXRecipientsController> recipients = RecipientsController();
        for (int row = 0; row < mRecipientsList->RowCount(); ++row) {
            // A group's members shown under it go with the group's own row.
            if (mRecipientsList->Rows()->RowIndent(row) > 0)
                continue;
            const auto item = mRecipientsList->CellTag(row, 0).value<std::shared_ptr<FXObject>>();
            // The row's mode key, whatever language shows it.
            const QString mode = recipients ? recipients->Mode(row) : QString();
            if (auto contact = std::dynamic_pointer_cast<FXContact>(item)) {
                fax.AppendRecipient(contact, mode);
            } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
                for (int i = 0; i < group->Count(); ++i)
                    fax.AppendRecipient(group->Contact(i), mode);
            }
        }

        // The cover page file is the window's first attachment from now on.
        fax.SetCoverPageFile({});
        fax.DeleteAllAttachments();
        fax.SetPageCount(0);
        for (const std::shared_ptr<FXAttachment>& attachment : mAttachments) {
            fax.AppendAttachment(attachment);
            fax.SetPageCount(fax.PageCount() + attachment->PageCount());
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
