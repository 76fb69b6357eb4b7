#include "App.h"
#include "FXStartReport.h"

#include "base/ExceptionExtensions.h"
#include "platform/DebugLog.h"
#include "platform/HeapTuning.h"
#include "platform/UiThread.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    platform::HeapTuning::Apply();
    std::unique_ptr<App> app;
    try {
        app = std::make_unique<App>(argc, argv);
    } catch (...) {
        platform::DebugLog::Write(QStringLiteral("Norvane Client cannot start: ") +
                                  ExceptionExtensions::ForLog(std::current_exception()));
        return 1;
    }
    // A later launch hands its command line to the client that runs, and ends.
    if (const std::optional<int> status = app->ListenForRequests()) {
        // A launch that ends at once says why, or it would seem to have failed silently.
        if (*status == 0)
            std::fputs("norvane-client: handed over to the client of this user that runs already\n", stderr);
        // A launch the running client did not answer shows its alert until the user closes it.
        else
            app->exec();
        return *status;
    }
    FXStartReport::InstallIfAsked();
    QTimer::singleShot(0, app.get(), &App::Event_Open);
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
