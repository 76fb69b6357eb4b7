/*
 * Watches every event of the application until a widget inside an FXBrowserWindow paints, then
 * prints one timestamp and removes itself. The paint only queues the report, which runs when
 * control is back in the event loop.
 */
#include "FXFirstFrameReport.h"

#include "windows/browser/FXBrowserWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

void FXFirstFrameReport::InstallIfAsked() {
    if (qEnvironmentVariableIsEmpty("NV_REPORT_FIRST_FRAME"))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    // The application owns the filter, should no paint ever come.
    application->installEventFilter(new FXFirstFrameReport(application));
}

bool FXFirstFrameReport::eventFilter(QObject* watched, QEvent* event) {
    if (!mPainted && event->type() == QEvent::Paint) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && qobject_cast<FXBrowserWindow*>(widget->window())) {
            mPainted = true;
            // The window's widgets paint in one pass; the report waits for its end.
            QTimer::singleShot(0, this, &FXFirstFrameReport::Report);
        }
    }
    // The base filter returns false, so the paint still reaches its widget.
    return QObject::eventFilter(watched, event);
}

void FXFirstFrameReport::Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 5 ns print as 12000000005.
    std::fprintf(stderr, "First frame %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}
