#pragma once

#include "model/FXAccount.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "support/TestAccountRegistry.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "support/TestSessionServices.h"
#include "support/VisibleWindow.h"
#include "ui/base/FXWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

// The message boxes that are open now, as their texts; closes them.
QStringList CloseMessageBoxes();

// Runs action on the first shown window of type T once one appears, from the event loop: for
// windows that their caller runs modal. One that does not appear within the deadline fails the
// test.
template <typename T> void WhenShown(std::function<void(T*)> action, int timeoutMs = 20000) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                delete clock;
                action(window);
                return;
            }
        }
        if (clock->elapsed() > timeoutMs) {
            ADD_FAILURE() << "No " << T::staticMetaObject.className() << " showed";
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(20);
}

// The first open window of type T once one shows; none when it does not within the deadline.
template <typename T> QPointer<T> ShownWindow(int timeoutMs = 20000) {
    QPointer<T> shown;
    WaitFor(
        [&] {
            shown = VisibleWindow<T>();
            return !shown.isNull();
        },
        timeoutMs);
    return shown;
}

// Waits until the window's work has ended and its results are in (or the window is gone).
template <typename T> bool Settled(const QPointer<T>& window, int timeoutMs = 20000) {
    return WaitFor([&] { return window.isNull() || !window->WorkersRunning(); }, timeoutMs);
}

// Waits until the window is deleted. A close from the test's own level posts the deletion at
// that level, which only that level delivers; one posted later, by the window's work, the wait
// delivers.
template <typename T> bool WaitUntilDeleted(const QPointer<T>& window, int timeoutMs = 20000) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return WaitFor([&] { return window.isNull(); }, timeoutMs);
}

// Whether the window closed (it may be gone already: set-up dialogs delete themselves).
template <typename T> bool Gone(const QPointer<T>& window) {
    return window.isNull() || window->Closed();
}

// The simulator with demo data (demo may log in automatically, reception may not), the texts
// the windows show, and the test's session with its account list.
class SetupTest : public ::testing::Test {
protected:
    SetupTest();
    ~SetupTest() override;

    std::shared_ptr<FXServer> SimulatorServer(const QString& name = QStringLiteral("Front Office")) const;

    TestServices services;
    TestSession session;
    TestAccountRegistry registry;
    TestSessionServices sessionServices{session};
    FaxServerSimulator simulator;
};
