#include "SetupFixture.h"

#include "actions/FXNewAccountAction.h"
#include "ui/chrome/FXEditField.h"
#include "ui/setup/FXNewAccountWindow.h"
#include "ui/setup/FXServerLookupWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

template <typename T> QList<T*> OpenWindows() {
    QList<T*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible() && !window->Closed())
            open << window;
    }
    return open;
}

// Brings the window to the front, as a click on it does.
bool ToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return WaitFor([&] { return QApplication::activeWindow() == &window; });
}

// An alert within the window, as the windows raise theirs.
QPointer<QMessageBox> AlertWithin(QWidget* window) {
    auto* alert = new QMessageBox(QMessageBox::Warning, {}, QStringLiteral("Alert"), QMessageBox::Ok, window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    return alert;
}

} // namespace

// New Account's windows can fall behind the main window: the command then brings them to the
// front, the new-account window above the lookup it belongs to, and opens no second pair.
TEST_F(SetupTest, TheNewAccountCommandBringsItsOpenWindowsToTheFrontInsteadOfOpeningMore) {
    FXNewAccountAction action(session);
    QWidget main;

    action.Run();
    ASSERT_EQ(OpenWindows<FXServerLookupWindow>().size(), 1);
    QPointer<FXServerLookupWindow> lookup = OpenWindows<FXServerLookupWindow>().first();
    CloseMessageBoxes();
    ASSERT_TRUE(ToFront(main));
    action.Run();
    EXPECT_EQ(OpenWindows<FXServerLookupWindow>().size(), 1);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == lookup; }));

    lookup->AddressField()->SetText(simulator.Host());
    lookup->PortField()->SetText(QString::number(simulator.Port()));
    lookup->ServerLookupGetUsers()->click();
    ASSERT_EQ(OpenWindows<FXNewAccountWindow>().size(), 1);
    QPointer<FXNewAccountWindow> step = OpenWindows<FXNewAccountWindow>().first();
    ASSERT_TRUE(Settled(step));
    ASSERT_TRUE(ToFront(main));
    action.Run();
    EXPECT_EQ(OpenWindows<FXServerLookupWindow>().size(), 1);
    EXPECT_EQ(OpenWindows<FXNewAccountWindow>().size(), 1);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == step; }));

    // Once they are closed, the command opens the lookup again.
    step->CancelButton()->click();
    lookup->CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return OpenWindows<FXServerLookupWindow>().isEmpty(); }));
    action.Run();
    EXPECT_EQ(OpenWindows<FXServerLookupWindow>().size(), 1);
    for (FXServerLookupWindow* window : OpenWindows<FXServerLookupWindow>())
        window->CancelButton()->click();
    CloseMessageBoxes();
}

// An alert holds the keyboard of the window it hangs from: the command brings it to the front
// last, where typing lands, not only the windows it blocks.
TEST_F(SetupTest, TheNewAccountCommandBringsAnAlertOfItsWindowsToTheFrontWithTheKeyboard) {
    FXNewAccountAction action(session);
    QWidget main;

    action.Run();
    ASSERT_EQ(OpenWindows<FXServerLookupWindow>().size(), 1);
    QPointer<FXServerLookupWindow> lookup = OpenWindows<FXServerLookupWindow>().first();
    // The lookup's own alert comes only where no service discovery daemon answers.
    CloseMessageBoxes();
    QPointer<QMessageBox> alert = AlertWithin(lookup);
    ASSERT_TRUE(ToFront(main));
    action.Run();
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == alert; }, 5000));
    alert->close();

    lookup->AddressField()->SetText(simulator.Host());
    lookup->PortField()->SetText(QString::number(simulator.Port()));
    lookup->ServerLookupGetUsers()->click();
    ASSERT_EQ(OpenWindows<FXNewAccountWindow>().size(), 1);
    QPointer<FXNewAccountWindow> step = OpenWindows<FXNewAccountWindow>().first();
    ASSERT_TRUE(Settled(step));
    alert = AlertWithin(step);
    ASSERT_TRUE(ToFront(main));
    action.Run();
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == alert; }, 5000));

    CloseMessageBoxes();
    step->CancelButton()->click();
    lookup->CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return OpenWindows<FXServerLookupWindow>().isEmpty(); }));
}
