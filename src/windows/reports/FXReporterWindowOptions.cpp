#include "FXReporterWindow.h"

#include "FXDateWindow.h"
#include "actions/FXAction.h"
#include "base/AppServices.h"
#include "model/FXChangeHints.h"
#include "model/FXFolder.h"
#include "model/FXMonitored.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionContext.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/pageview/FXPicturePane.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const QTime kStartOfDay(0, 0, 0);
const QTime kEndOfDay(23, 59, 59);

QString ShortDate(const QDateTime& moment) {
    return QLocale().toString(moment.date(), QLocale::ShortFormat);
}

} // namespace

void FXReporterWindow::Open() {
    const QScopedValueRollback adjusting(mAdjusting, true);
    SetStatusBarMessage(mProgressText);
    QFont small = mProgressText->font();
    small.setFamily(QStringLiteral("System"));
    small.setPixelSize(11);
    mProgressText->setFont(small);
    // The date fields are narrow for a date with its month's name.
    mStartDateField->setFont(small);
    mEndDateField->setFont(small);
    SetProgressMessage({});
    if (FXMenuItem* item = MenuViewToolbar())
        item->SetChecked(true);
    // The setters write back the stored values, so an unknown mode text stays unknown.
    ApplyToolbarPreferences(QStringLiteral("Reporter"));
    LoadPreferredSize(QStringLiteral("ReporterBounds"));

    QString title = Title();
    if (mType == Incoming) {
        SetContextualHelpText(AppServices::LocalizedString(QStringLiteral("HelpReporterIncomingQueue")));
        SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpReporterIncomingQueuePath")));
        title = AppServices::LocalizedString(QStringLiteral("ReporterIncomingFaxesTitle"));
    } else if (mType == Outgoing) {
        SetContextualHelpText(AppServices::LocalizedString(QStringLiteral("HelpReporterOutgoingQueue")));
        SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpReporterOutgoingQueuePath")));
        title = AppServices::LocalizedString(QStringLiteral("ReporterOutgoingFaxesTitle"));
    }
    setWindowTitle(title);
    mTitleField->SetText(title);
    mTitleField->setSelection(0, int(title.size()));

    mScope->SetListIndex(0);
    mFilterStartDate = mFilterEndDate = QDateTime();
    EnableDateControls(false);
    mStartDateField->SetText({});
    mEndDateField->SetText({});

    mSort->SetListIndex(0);
    mAscending->setChecked(false);

    mFilterSent = mFilterFailed = mFilterRejected = mFilterSuspended = false;
    for (QCheckBox* box : {mIncludeSent, mIncludeFailed, mIncludeRejected, mIncludeSuspended})
        box->setChecked(true);
    // Incoming faxes have no status to filter by: an empty box would only puzzle.
    if (mType == Incoming)
        mFiltersBox->hide();

    mPreviewPane->SetScale(FXPicturePane::FitWidth);
    mPreviewPane->SetVerticalScrollBar(mVerticalScrollBar);
    if (FXMonitored* application = AppServices::Application())
        application->AppendMonitor(this);
    mOpened = true;
    RepaintPreview();
}

void FXReporterWindow::Closing() {
    if (FXMonitored* application = AppServices::Application(); application && mOpened)
        application->RemoveMonitor(this);
    mOpened = false;
    // A rebuild still armed would walk a queue the window has let go.
    mRefreshTimer->stop();
    mExportAction.reset();
    mFolder.reset();
}

bool FXReporterWindow::ModelChanged(FXObject* /*source*/, const QString& hint) {
    if (hint == FXChangeHints::PageSetup && !Closed())
        CreatePreview(true);
    return false;
}

void FXReporterWindow::EnableDateControls(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{mFromLabel, mStartDateField, mStartDateButton,
                                                            mToLabel, mEndDateField, mEndDateButton})
        control->setEnabled(enabled);
}

void FXReporterWindow::ShowDates() {
    for (auto [field, date] :
         {std::pair{mStartDateField, mFilterStartDate}, std::pair{mEndDateField, mFilterEndDate}}) {
        field->SetText(ShortDate(date));
        // A date longer than its field shows its day, not its year.
        field->setCursorPosition(0);
    }
}

void FXReporterWindow::Scope_Change() {
    const int row = mScope->ListIndex();
    if (mAdjusting || row < 0)
        return;
    const int tag = mScope->RowTag(row).toInt();
    EnableDateControls(tag == 4);
    // The ranges step by calendar days, so that a week across a change of summer time still
    // begins and ends at midnight.
    const QDate today = mSession.Now().date();
    switch (tag) {
    case 1:
        mFilterStartDate = mFilterEndDate = QDateTime();
        mStartDateField->SetText({});
        mEndDateField->SetText({});
        break;
    case 2:
        mFilterStartDate = QDateTime(today, kStartOfDay);
        mFilterEndDate = QDateTime(today, kEndOfDay);
        ShowDates();
        break;
    case 3: {
        // Qt counts Monday as 1 and Sunday as 7; the week runs from Sunday to Saturday.
        const int sinceSunday = today.dayOfWeek() % 7;
        mFilterStartDate = QDateTime(today.addDays(-sinceSunday), kStartOfDay);
        mFilterEndDate = QDateTime(today.addDays(6 - sinceSunday), kEndOfDay);
        ShowDates();
        break;
    }
    case 4:
        mFilterStartDate = QDateTime(QDate(today.year(), 1, 1), kStartOfDay);
        mFilterEndDate = QDateTime(today, kEndOfDay);
        ShowDates();
        break;
    default:
        break;
    }
    RepaintPreview();
}

void FXReporterWindow::StartDateButton_Action() {
    ChooseDate(true);
}

void FXReporterWindow::EndDateButton_Action() {
    ChooseDate(false);
}

void FXReporterWindow::ChooseDate(bool start) {
    // The range cannot turn round: the start's calendar ends at the end date, the end's begins
    // at the start date.
    auto* sheet = new FXDateWindow(start ? mFilterStartDate.date() : mFilterEndDate.date(),
                                   start ? QDate() : mFilterStartDate.date(),
                                   start ? mFilterEndDate.date() : QDate(), this);
    sheet->ShowModalWithin(
        this, [this, sheet = QPointer<FXDateWindow>(sheet), start](FXSheet::Outcome outcome) {
            if (outcome != FXSheet::Outcome::Accepted || !sheet || Closed() || !sheet->Date().isValid())
                return;
            if (start)
                mFilterStartDate = QDateTime(sheet->Date(), kStartOfDay);
            else
                mFilterEndDate = QDateTime(sheet->Date(), kEndOfDay);
            ShowDates();
            RepaintPreview();
        });
}

void FXReporterWindow::Sort_Change() {
    if (!mAdjusting)
        RepaintPreview();
}

void FXReporterWindow::ReporterAscending_Action() {
    if (!mAdjusting)
        RepaintPreview();
}

void FXReporterWindow::TitleField_TextChange() {
    if (!mAdjusting)
        RepaintPreview();
}

void FXReporterWindow::SetStatusFilter(bool& filter, const QCheckBox* box) {
    if (mAdjusting)
        return;
    filter = !box->isChecked();
    RepaintPreview();
}

void FXReporterWindow::ReporterIncludeSent_Action() {
    SetStatusFilter(mFilterSent, mIncludeSent);
}

void FXReporterWindow::ReporterIncludeFailed_Action() {
    SetStatusFilter(mFilterFailed, mIncludeFailed);
}

void FXReporterWindow::ReporterIncludeRejected_Action() {
    SetStatusFilter(mFilterRejected, mIncludeRejected);
}

void FXReporterWindow::ReporterIncludeSuspended_Action() {
    SetStatusFilter(mFilterSuspended, mIncludeSuspended);
}

bool FXReporterWindow::Filter(const FXObject& item) const {
    if (mType != Incoming && mType != Outgoing)
        return true;
    const FXFax* fax = mType == Incoming
                           ? static_cast<const FXFax*>(dynamic_cast<const FXIncomingFax*>(&item))
                           : dynamic_cast<const FXOutgoingFax*>(&item);
    if (!fax)
        throw IllegalCastException(QStringLiteral("The queue holds an item that is no fax of its report"));
    if (mFilterStartDate.isValid() && mFilterEndDate.isValid()) {
        // A fax without a date lies in no range. Whole seconds count: the range ends before
        // the second after its end. Comparing the moments spares a time zone lookup a fax.
        const QDateTime when = fax->DateTime();
        if (!when.isValid() || when < mFilterStartDate || when >= mPastFilterEnd)
            return true;
    }
    if (mType == Incoming)
        return false;
    const auto& outgoing = static_cast<const FXOutgoingFax&>(*fax);
    return (mFilterSent && outgoing.StatusIs(QStringLiteral("Sent"))) ||
           (mFilterFailed && outgoing.StatusIs(QStringLiteral("Failed"))) ||
           (mFilterRejected && outgoing.StatusIs(QStringLiteral("Rejected"))) ||
           (mFilterSuspended && outgoing.Releaseable());
}

void FXReporterWindow::RepaintPreview() {
    // Requests that come while it is armed are answered by the one rebuild, which reads the
    // options as they stand when it runs.
    if (!mRefreshTimer->isActive())
        mRefreshTimer->start();
}

void FXReporterWindow::RefreshTimer_Action() {
    PaintPreview();
}
