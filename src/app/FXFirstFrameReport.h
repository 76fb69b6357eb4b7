#pragma once

#include <QObject>

// Tells a benchmark when the main window's first frame is drawn: with NV_REPORT_FIRST_FRAME
// set, the line "First frame <ns>" goes to standard error once the first paint of the main
// window has ended, <ns> being the system's monotonic clock (CLOCK_MONOTONIC) in nanoseconds.
class FXFirstFrameReport : public QObject {
    Q_OBJECT

public:
    // Watches the application's paint events when the variable is set; does nothing otherwise.
    static void InstallIfAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void Report();

    bool mPainted = false;
};
