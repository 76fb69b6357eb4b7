/*
 * Fills the option popups and the billing rows from the account and its server, and reads the
 * controls back into a form. FillPopup keeps the chosen row across a refill, which matters because
 * cover page and priority are both taken from the row number. FormWithControls lays the current
 * state of the controls over a copy of mForm. Sendable and ApplyChanges both work from that copy,
 * so what is checked and what is written to the fax are gathered the same way.
 */
#include "FXComposerAttachmentsController.h"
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

void FXComposerWindow::FillPopup(FXPopupMenu* popup, const QStringList& rows, const QList<int>& tags) {
    const int selected = popup->currentIndex();
    // Keeps the row number, not the text, and limits it to the new last row. With row 4 chosen and
    // two rows to fill in, kept is 1; with no rows it is -1.
    const int kept = selected < 0 ? -1 : qMin(selected, int(rows.size()) - 1);
    {
        // Refilled texts with the same row chosen are no change of the form.
        const QSignalBlocker silent(popup);
        popup->DeleteAllRows();
        // Rows beyond the end of tags get an invalid tag, so callers without codes can leave the
        // tags out.
        for (int i = 0; i < rows.size(); ++i)
            popup->AddRow(rows.at(i), i < tags.size() ? QVariant(tags.at(i)) : QVariant());
        // When the row must change, the popup is left at -1 while silent. The selection after the
        // block is then a real change and raises its signal, even if the new row is 0.
        popup->setCurrentIndex(kept == selected ? kept : -1);
    }
    if (kept != selected)
        popup->setCurrentIndex(kept);
}

void FXComposerWindow::SelectRow(FXPopupMenu* popup, int row) {
    // Row 7 in a popup of five rows selects row 4. A negative row, or an empty popup, selects
    // nothing.
    popup->setCurrentIndex(row < 0 ? -1 : qMin(row, popup->count() - 1));
}

void FXComposerWindow::PopulatePriority() {
    QStringList rows;
    for (const char* key : {"ComposerPriorityBulk", "ComposerPriorityNormal"})
        rows << AppServices::LocalizedString(QLatin1String(key));
    // The urgent rows come last, so Bulk and Normal stay rows 0 and 1 with or without them. The
    // order counts, since FormWithControls turns the row number into the priority. If row 4 was
    // chosen and the right is gone, FillPopup falls back to row 1, Normal.
    if (mForm.account && mForm.account->User()->AllowUrgent())
        for (const char* key :
             {"ComposerPriorityImportant", "ComposerPriorityASAP", "ComposerPriorityUrgent"})
            rows << AppServices::LocalizedString(QLatin1String(key));
    FillPopup(mWidgets.Priority, rows);
}

void FXComposerWindow::PopulateCoverPages() {
    // Row 0 is no cover page, so the server's page at index i sits in row i + 1.
    QStringList rows{AppServices::LocalizedString(QStringLiteral("ComposerCoverPageNone"))};
    if (mForm.account)
        for (const auto& coverPage : mForm.account->Server()->CoverPages())
            rows << coverPage->Name();
    FillPopup(mWidgets.CoverPage, rows);
}

QString FXComposerWindow::BillingLabelText(int index) const {
    const std::shared_ptr<FXServer> server = mForm.account ? mForm.account->Server() : nullptr;
    // A server with fewer fields than index, a name that contains NOT SET, or no account falls
    // through to the localized label. Its key counts from one: index 0 gives
    // ComposerBilling1Label.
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
            if (mForm.account)
                shown[i] = mForm.account->Server()->BillingFields().at(i)->Enabled();
            mWidgets.BillingLabels[i]->setText(BillingLabelText(i));
        }
        // Shown rows stack up from the lowest slot without gaps; the comments end above them.
        const int spacing = mBillingFieldSpacing;
        // Slot 2 is the anchor. When shown it is put where it already stands, and when hidden it
        // is not moved, so a later run finds the same lowest place.
        int labelTop = Controls().Rect(mWidgets.BillingLabels[2]).top();
        int fieldTop = Controls().Rect(mWidgets.BillingFields[2]).top();
        int bottom = Controls().Rect(mWidgets.BillingFields[2]).bottom() + 1;
        // With fields 0 and 2 shown and a spacing of 24, field 2 stays, field 0 goes 24 above it,
        // and bottom rises by 48. With none shown, the comments reach down to the lower edge of
        // slot 2.
        for (int i = 2; i >= 0; --i) {
            mWidgets.BillingLabels[i]->setVisible(shown[i]);
            mWidgets.BillingFields[i]->setVisible(shown[i]);
            if (!shown[i])
                continue;
            QRect label = Controls().Rect(mWidgets.BillingLabels[i]);
            label.moveTop(labelTop);
            Controls().SetRect(mWidgets.BillingLabels[i], label);
            QRect field = Controls().Rect(mWidgets.BillingFields[i]);
            field.moveTop(fieldTop);
            Controls().SetRect(mWidgets.BillingFields[i], field);
            labelTop -= spacing;
            fieldTop -= spacing;
            bottom -= spacing;
        }
        QRect comments = Controls().Rect(mWidgets.CommentsField);
        comments.setBottom(bottom - 1);
        Controls().SetRect(mWidgets.CommentsField, comments);
        // isHidden tells a control's own setting even while the window is not on screen, when
        // isVisible would be false for every one of them.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 mWidgets.BillingFields[0], mWidgets.BillingFields[1], mWidgets.BillingFields[2],
                 mWidgets.BillingLabels[0], mWidgets.BillingLabels[1], mWidgets.BillingLabels[2]})
            mWidgets.VerticalSplit->setAttachedControlNormallyVisible(control, !control->isHidden());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXComposerWindow::Sendable() const {
    return FormWithControls().Sendable();
}

FXComposerForm FXComposerWindow::FormWithControls() const {
    FXComposerForm form = mForm;
    form.sender = mWidgets.SenderPopup->currentText();
    // No selected row is no cover page.
    form.coverPage = mWidgets.CoverPage->currentIndex();
    form.fineResolution = mWidgets.ComposerFineResolution->isChecked();
    form.subject = mWidgets.SubjectField->text();
    form.priority = FXComposerForm::PriorityOfRow(mWidgets.Priority->currentIndex());
    form.confidential = mWidgets.ComposerPrivate->isChecked();
    form.comment = mWidgets.CommentsField->toPlainText();
    // Hidden rows give their text too, so each field adds one entry whether it is shown or not.
    for (const QLineEdit* field : mWidgets.BillingFields)
        form.billing << field->text();
    // Taken from the row's data, not its number; with no row selected it is 0.
    form.lineUse = mWidgets.FaxLinePopup->currentData().toInt();
    form.phoneCardInfo = mWidgets.PhoneCardField->Text();
    form.recipients = mLists->FormRecipients();
    form.attachments = mAttachments->Attachments();
    return form;
}

void FXComposerWindow::ApplyChanges() {
    try {
        // The marks of the page in view go with the fax.
        mAttachments->SaveAnnotations();
        // Collected after SaveAnnotations, because FormWithControls reads the attachments at this
        // moment.
        FormWithControls().ApplyChanges(*mOutgoingFax, mSession.Now());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXComposerWindow::AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) {
    mLists->AppendRecipient(item, position);
}
