#include "FXDateWindow.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>

FXDateWindow::FXDateWindow(const QDate& initial, const QDate& minimum, const QDate& maximum, QWidget* parent)
    : FXSheet(parent) {
    SetName(QStringLiteral("FXDateWindow"));
    setWindowTitle(QStringLiteral("Date"));
    CreateControls();
    SetContentSize(247, 209);
    setFixedSize(size());
    // The calendar keeps its selection within its limits, so the order clamps the initial date.
    if (initial.isValid())
        mCalendar->setSelectedDate(initial);
    if (minimum.isValid())
        mCalendar->setMinimumDate(minimum);
    if (maximum.isValid())
        mCalendar->setMaximumDate(maximum);
}

void FXDateWindow::CreateControls() {
    mCalendar = new QCalendarWidget;
    mCalendar->setGridVisible(false);
    mCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mCalendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // No day is marked apart from the others.
    mCalendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    mCalendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    AddControl(mCalendar, QStringLiteral("Calendar"), QRect(92, 14, 135, 143), FXLock::Left | FXLock::Top);
    mOKButton = MakeButton(QStringLiteral("OK"), true);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(152, 169, 75, 20), FXLock::Left | FXLock::Top);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(65, 169, 75, 20),
               FXLock::Left | FXLock::Top);
    SetCancelButton(mCancelButton);
    mDateDateLabel = new QLabel(QStringLiteral("Date:"));
    AddControl(mDateDateLabel, QStringLiteral("DateDateLabel"), QRect(20, 14, 60, 20),
               FXLock::Left | FXLock::Top);

    setTabOrder(mCalendar, mOKButton);
    setTabOrder(mOKButton, mCancelButton);
    mCalendar->setFocus();

    ConnectEntry(mOKButton, &QPushButton::clicked, &FXDateWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXDateWindow::CancelButton_Action);
}

void FXDateWindow::OKButton_Action() {
    mDate = mCalendar->selectedDate();
    CloseAccepted();
}

void FXDateWindow::CancelButton_Action() {
    Close();
}
