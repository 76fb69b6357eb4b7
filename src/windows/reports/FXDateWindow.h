#pragma once

#include "ui/base/FXSheet.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;

// Picks one day on a month calendar, optionally between two limits. The caller shows it within
// its window and, when it ends, takes Date unless the sheet was Canceled (Cancel, Escape, the
// Close command or the window manager).
class FXDateWindow : public FXSheet {
    Q_OBJECT

public:
    // Each date may be none (invalid): no initial date starts on today, no limit leaves that side
    // open. The initial date is brought within the limits.
    FXDateWindow(const QDate& initial, const QDate& minimum, const QDate& maximum, QWidget* parent = nullptr);

    // The calendar's day, set by OK; none after any other end.
    QDate Date() const { return mDate; }

    QCalendarWidget* Calendar() const { return mCalendar; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QLabel* DateDateLabel() const { return mDateDateLabel; }

    void OKButton_Action();
    void CancelButton_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // After the limits: the year range sets the calendar's width.
    void PlaceControls();

    QDate mDate;
    QCalendarWidget* mCalendar;
    QWidget* mDays;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    QLabel* mDateDateLabel;
};
