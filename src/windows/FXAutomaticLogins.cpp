/*
 * Hands the automatic logins to a worker of the window and raises a failure through FXWorker.
 */
#include "FXAutomaticLogins.h"

#include "base/AppServices.h"
#include "rpc/workers/FXAutomaticLoginThread.h"
#include "ui/base/FXWindow.h"

// Window and session are captured by reference and must outlive the worker.
void StartAutomaticLogins(FXWindow& window, const FXSessionContext& session) {
    AppServices::Log(QStringLiteral("Process automatic logins"));
    // Logins ask the server: never on the UI thread.
    window.StartWorker([&window, &session] { FXAutomaticLoginThread(&window, session).Run(); },
                       [](const std::exception_ptr& failure) { FXWorker::Raise(failure); });
}
