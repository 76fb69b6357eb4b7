#include "FXDateWindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>

#include <algorithm>

FXDateWindow::FXDateWindow(const QDate& initial, const QDate& minimum, const QDate& maximum, QWidget* parent)
    : FXSheet(parent) {
    SetName(QStringLiteral("FXDateWindow"));
    setWindowTitle(QStringLiteral("Date"));
    CreateControls();
    // The calendar keeps its selection within its limits, so the order clamps the initial date.
    if (initial.isValid())
        mCalendar->setSelectedDate(initial);
    if (minimum.isValid())
        mCalendar->setMinimumDate(minimum);
    if (maximum.isValid())
        mCalendar->setMaximumDate(maximum);
    PlaceControls();
}

void FXDateWindow::CreateControls() {
    mCalendar = new QCalendarWidget;
    mCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mCalendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // No day is marked apart from the others.
    mCalendar->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    mCalendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    // The calendar's day grid takes Return for itself; in this window Return is OK's.
    mDays = mCalendar->findChild<QAbstractItemView*>();
    if (mDays)
        mDays->installEventFilter(this);
    mOKButton = MakeButton(QStringLiteral("OK"), true);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    SetCancelButton(mCancelButton);
    mDateDateLabel = new QLabel(QStringLiteral("Date:"));

    ConnectEntry(mOKButton, &QPushButton::clicked, &FXDateWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXDateWindow::CancelButton_Action);
}

void FXDateWindow::PlaceControls() {
    // The platform's calendar needs more room than the design gives it: the window grows by
    // what it lacks, and the buttons move with the calendar's corner.
    mCalendar->ensurePolished();
    const QSize needed = mCalendar->minimumSizeHint();
    const int wider = std::max(0, needed.width() - 135);
    const int taller = std::max(0, needed.height() - 143);
    AddControl(mCalendar, QStringLiteral("Calendar"), QRect(92, 14, 135 + wider, 143 + taller),
               FXLock::Left | FXLock::Top);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(152 + wider, 169 + taller, 75, 20),
               FXLock::Left | FXLock::Top);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(65 + wider, 169 + taller, 75, 20),
               FXLock::Left | FXLock::Top);
    AddControl(mDateDateLabel, QStringLiteral("DateDateLabel"), QRect(20, 14, 60, 20),
               FXLock::Left | FXLock::Top);
    setTabOrder(mCalendar, mOKButton);
    setTabOrder(mOKButton, mCancelButton);
    mCalendar->setFocus();
    SetContentSize(247 + wider, 209 + taller);
    setFixedSize(size());
}

bool FXDateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mDays && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mOKButton->click();
            return true;
        }
    }
    return FXSheet::eventFilter(watched, event);
}

void FXDateWindow::OKButton_Action() {
    mDate = mCalendar->selectedDate();
    CloseAccepted();
}

void FXDateWindow::CancelButton_Action() {
    Close();
}
