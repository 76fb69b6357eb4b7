#pragma once

#include "model/FXAccount.h"
#include "support/FaxServerSimulator.h"
#include "support/TestAccountRegistry.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The message boxes that are open now, as their texts; closes them.
QStringList CloseMessageBoxes();

// Runs action on the first shown window of type T once one appears, from the event loop: for
// windows that their caller runs modal.
template <typename T> void WhenShown(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(window);
                return;
            }
        }
    });
    timer->start(20);
}

// The simulator with demo data (demo may log in automatically, reception may not), the texts
// the windows show, and the test's account list.
class SetupTest : public ::testing::Test {
protected:
    SetupTest();
    ~SetupTest() override;

    std::shared_ptr<FXServer> SimulatorServer(const QString& name = QStringLiteral("Front Office")) const;

    TestServices services;
    TestAccountRegistry registry;
    FaxServerSimulator simulator;
};
