/*
 * Raises SIGTERM inside a running event loop while the inspector holds an edited group name that
 * was not applied, and expects the loop to end with code 0, the edit to be gone and the log to
 * tell of it. The test drives the application object by hand, so the end of the loop and the close
 * event are separate steps after exec() returns.
 */
#include "AppFixture.h"

#include "model/addressbook/FXContactGroup.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <csignal>

using InspectorQuit = AppFixture;

TEST_F(InspectorQuit, ATerminationRequestDropsTheUnappliedEditsWithALogLine) {
    Open();
    FXInspectorWindow* inspector = FXInspectorWindow::Instance(mApp->Session());
    inspector->Show();
    // The main window's list takes the focus first, which hands the inspector its selection.
    FXBrowserWindow* window = nullptr;
    for (FXWindow* each : FXWindow::Windows())
        if (auto* browser = qobject_cast<FXBrowserWindow*>(each))
            window = browser;
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitFor([&] { return window->FocusedOnFolders() || window->FocusedOnItems(); }, 10000));
    inspector->SetTarget(nullptr, std::make_shared<FXContactGroup>());
    inspector->Control<QLineEdit>(QStringLiteral("GroupNameField"))->setText(QStringLiteral("Edited"));
    ASSERT_TRUE(inspector->InspectorApply()->isEnabled());

    QElapsedTimer clock;
    clock.start();
    // Queued with a zero delay so that the signal comes once exec() runs its loop; raised directly
    // here, it would come before there is a loop to end.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(mApp->exec(), 0);
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    mApp->Event_Close();
    EXPECT_LT(clock.elapsed(), 6000);

    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Inspector edits not applied were dropped"));
    })) << logged.join('\n').toStdString();
}
