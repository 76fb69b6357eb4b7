/*
 * Checks that an exception thrown in any of five kinds of window entry ends in the error handler
 * instead of escaping into Qt. FailingWindow throws from each entry, and a table pairs the action
 * that reaches the entry with the type and message expected. Each case shows a new window, runs
 * its action and reads what TestServices recorded.
 */
#include "base/FXExceptions.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuBarView.h"

#include "support/TestServices.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window each of whose entries fails, as a fault of the program or a server would make it.
class FailingWindow : public FXWindow {
public:
    explicit FailingWindow(bool openFails) : mOpenFails(openFails) {
        SetName(QStringLiteral("FailingWindow"));
        button = new QPushButton;
        AddControl(button, QStringLiteral("FailingButton"), QRect(10, 10, 90, 22),
                   FXLock::Left | FXLock::Top);
        // Connected through ConnectEntry and not a plain connect, since an exception must not
        // leave a slot that Qt calls.
        ConnectEntry(button, &QPushButton::clicked, &FailingWindow::FailingButton_Action);
        SetContentSize(200, 100);
        SetMenuBar(FXMenuBar::Instance());
        MenuHandlers().Bind(QStringLiteral("MenuClose"), []() -> bool {
            throw FXCommandException(QStringLiteral("menu failed"), -17000);
        });
    }

    void FailingButton_Action() { throw FXCommandException(QStringLiteral("button failed"), -17007); }

    QPushButton* button;
    // Off at first, so that Closing fails only in the case that tests it.
    bool closingFails = false;

protected:
    // Runs as the window is shown, so the choice to fail is made in the constructor.
    void Open() override {
        if (mOpenFails)
            throw OutOfBoundsException(QStringLiteral("open failed"));
    }
    void Closing() override {
        if (closingFails)
            throw KeyNotFoundException(QStringLiteral("closing failed"));
    }
    void keyPressEvent(QKeyEvent*) override { throw NilObjectException(QStringLiteral("key failed")); }

private:
    bool mOpenFails;
};

} // namespace

TEST(ErrorBoundary, EveryKindOfEntryHandsItsFailureToTheHandler) {
    // The "Open" case has nothing to run: showing the window already fails.
    const struct {
        const char* entry;
        bool openFails;
        std::function<void(FailingWindow&)> run;
        const char* type;
        const char* message;
    } cases[] = {
        {"Open", true, [](FailingWindow&) {}, "OutOfBoundsException", "open failed"},
        {"key handler", false, [](FailingWindow& window) { QTest::keyClick(&window, Qt::Key_A); },
         "NilObjectException", "key failed"},
        {"connected entry", false,
         [](FailingWindow& window) { QTest::mouseClick(window.button, Qt::LeftButton); },
         "FXCommandException", "button failed"},
        {"menu command", false,
         [](FailingWindow& window) {
             // A disabled QAction ignores trigger(), so the menus are first brought up to date for
             // this window.
             FXMenuBar::Instance()->UpdateMenus(&window);
             window.findChild<FXMenuBarView*>()->Action(QStringLiteral("MenuClose"))->trigger();
         },
         "FXCommandException", "menu failed"},
        {"Closing", false,
         [](FailingWindow& window) {
             window.closingFails = true;
             window.close();
             // The user is told of the failure; the window is closed all the same.
             EXPECT_TRUE(window.Closed());
         },
         "KeyNotFoundException", "closing failed"},
    };
    for (const auto& c : cases) {
        // New services for each case, so no report carries over; declared before the window, they
        // also outlive it.
        TestServices services;
        services.ExpectErrors();
        FailingWindow window(c.openFails);
        EXPECT_NO_THROW({
            window.show();
            c.run(window);
        }) << c.entry;
        const QList<TestServices::ReportedError> reported = services.ReportedErrors();
        // Exactly one report: the failure is neither swallowed nor told twice. On a mismatch the
        // assertion ends the test, as reported[0] may not exist.
        ASSERT_EQ(reported.size(), 1) << c.entry;
        EXPECT_EQ(reported[0].type, QString::fromUtf8(c.type)) << c.entry;
        EXPECT_EQ(reported[0].message, QString::fromUtf8(c.message)) << c.entry;
    }
}
