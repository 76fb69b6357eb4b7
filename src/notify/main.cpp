#include "FXNotifyApp.h"

#include "base/ExceptionExtensions.h"
#include "platform/DebugLog.h"
#include "platform/UiThread.h"

#include <QTimer>

#include <memory>

int main(int argc, char** argv) {
    std::unique_ptr<FXNotifyApp> app;
    try {
        app = std::make_unique<FXNotifyApp>(argc, argv);
    } catch (...) {
        platform::DebugLog::Write(QStringLiteral("Norvane Notify cannot start: ") +
                                  ExceptionExtensions::ForLog(std::current_exception()));
        return 1;
    }
    // The user's notifier runs already: it announces, this one has nothing to do.
    if (!app->LockInstance())
        return 0;
    QTimer::singleShot(0, app.get(), &FXNotifyApp::Event_Open);
    const int status = app->exec();
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    try {
        app->Event_Close();
    } catch (...) {
        app->Event_UnhandledException(std::current_exception());
    }
    return status;
}
