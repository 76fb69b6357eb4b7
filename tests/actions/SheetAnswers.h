#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Answers each sheet of that kind that opens within the window, in turn, as the user would. A
// sheet without an answer, or one left open past the deadline, fails the test and is closed.
template <class Sheet> class SheetAnswers {
public:
    using Answer = std::function<void(Sheet*)>;

    SheetAnswers(QWidget* window, std::deque<Answer> answers) : mAnswers(std::move(answers)) {
        mDeadline.start();
        QObject::connect(&mTimer, &QTimer::timeout, [this, window] { Poll(window); });
        mTimer.start(5);
    }
    int Shown() const { return mShown; }

private:
    void Poll(QWidget* window) {
        for (Sheet* sheet : window->findChildren<Sheet*>()) {
            if (!sheet->isVisible())
                continue;
            if (mDeadline.hasExpired(20000)) {
                ADD_FAILURE() << "A sheet was left open";
                sheet->close();
            } else if (!sheet->property("answered").toBool()) {
                sheet->setProperty("answered", true);
                ++mShown;
                if (mAnswers.empty()) {
                    ADD_FAILURE() << "A sheet nobody expected";
                    sheet->close();
                    continue;
                }
                const Answer answer = mAnswers.front();
                mAnswers.pop_front();
                // Typing reaches the sheet once it is the active window, as for the user.
                sheet->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(sheet, 10000));
                answer(sheet);
            }
        }
    }

    std::deque<Answer> mAnswers;
    QTimer mTimer;
    QElapsedTimer mDeadline;
    int mShown = 0;
};

template <class Sheet> void Cancel(Sheet* sheet) {
    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
}
