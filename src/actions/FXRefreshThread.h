#pragma once

class FXBrowserTarget;

// The refresh action's work: the main window's refresh of every online account, on a worker.
class FXRefreshThread {
public:
    explicit FXRefreshThread(FXBrowserTarget& browser) : mBrowser(browser) {}

    void Run();

private:
    FXBrowserTarget& mBrowser;
};
