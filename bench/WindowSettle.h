#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Turns the event loop until the window is exposed and a while longer: what showing it set
// going (its first paint, the main window's layout and its animations, the deletions after
// them) is no part of what a benchmark measures, which meets a window long on show.
inline void Settle(QWidget& window) {
    constexpr qint64 kQuietMs = 500;
    constexpr qint64 kDeadlineMs = 30000;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 exposedAt = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (exposedAt < 0 && window.windowHandle() && window.windowHandle()->isExposed())
            exposedAt = clock.elapsed();
        if ((exposedAt >= 0 && clock.elapsed() - exposedAt >= kQuietMs) || clock.elapsed() > kDeadlineMs)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}
