#pragma once

#include "base/ExceptionExtensions.h"
#include "platform/DebugLog.h"
#include "platform/UiThread.h"

#include <QString>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The start-up and the end that both programs' main share, for an application object that has
// Event_Open, Event_Close and Event_UnhandledException: it is made (one that cannot be made is
// written to the debug log under the program's name and ends the program with 1), asked
// whether it should end before opening (launched gives the status to end with), then opened at
// the loop's first turn. Once the loop has ended for good the UI thread takes the run lock back
// for the close, whose failure goes to the application's error handler. Answers the status to
// end with.
template <class Application>
int FXProgramMain(const QString& program, int& argc, char** argv,
                  const std::function<std::optional<int>(Application&)>& launched) {
    std::unique_ptr<Application> app;
    try {
        app = std::make_unique<Application>(argc, argv);
    } catch (...) {
        platform::DebugLog::Write(program + QStringLiteral(" cannot start: ") +
                                  ExceptionExtensions::ForLog(std::current_exception()));
        return 1;
    }
    if (const std::optional<int> status = launched(*app))
        return *status;
    QTimer::singleShot(0, app.get(), &Application::Event_Open);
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
