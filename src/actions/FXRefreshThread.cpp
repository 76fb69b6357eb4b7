/*
 * Passes the work to the browser window and cascades what it raises.
 */
#include "FXRefreshThread.h"

#include "FXBrowserTarget.h"
#include "base/ExceptionExtensions.h"

void FXRefreshThread::Run() {
    try {
        mBrowser.RefreshAllAccounts();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
