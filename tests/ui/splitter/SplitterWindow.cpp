/*
 * Drives a splitter bar with synthetic mouse events sent straight to it, so a drag runs
 * synchronously and needs no real pointer.
 */
#include "SplitterWindow.h"

#include "support/EventWait.h"

#include <QApplication>
#include <QMouseEvent>

bool SplitterWindow::ShowActive() {
    show();
    activateWindow();
    return WaitFor([this] { return isActiveWindow(); }, 5000);
}

namespace {

void Send(SmartSplitter* bar, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
}

} // namespace

void Drag(SmartSplitter* bar, QPoint press, const QList<int>& offsets) {
    const int start = bar->position();
    Send(bar, QEvent::MouseButtonPress, press, Qt::LeftButton);
    QPoint at = press;
    for (const int offset : offsets) {
        // If the bar followed a first offset of 10, an offset of 25 lands at press + 15 within it.
        const int moved = bar->position() - start;
        at = bar->IsVertical() ? QPoint(press.x() + offset - moved, press.y())
                               : QPoint(press.x(), press.y() + offset - moved);
        Send(bar, QEvent::MouseMove, at, Qt::LeftButton);
    }
    // Qt's buttons argument is the state after the event, hence none here.
    Send(bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
