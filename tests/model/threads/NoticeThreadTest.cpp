#include "model/FXFolder.h"
#include "model/FXMonitor.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

// Records whether every notice arrived on the UI thread.
class UiListener : public FXMonitor {
public:
    bool ModelChanged(FXObject*, const QString&) override {
        ++notices;
        allOnUiThread = allOnUiThread && platform::UiThread::IsCurrent();
        return false;
    }
    int notices = 0;
    bool allOnUiThread = true;
};

class Record : public FXObject {};

void Fill(FXFolder& folder) {
    for (int i = 0; i < 50; ++i)
        folder.Append(std::make_shared<Record>());
}

} // namespace

TEST(ChangeNoticesFromWorkers, ReachMonitorsOnTheUiThread) {
    platform::UiThread::Attach();
    TestServices services;
    auto folder = std::make_shared<FXFolder>();
    UiListener listener;
    folder->AppendMonitor(&listener);
    platform::WorkerThread filler([&folder] { Fill(*folder); });
    filler.Start();
    ASSERT_TRUE(WaitFor([&] { return filler.IsFinished(); }));
    filler.WaitForEnd();
    EXPECT_FALSE(filler.Failure());
    EXPECT_EQ(listener.notices, 50);
    EXPECT_TRUE(listener.allOnUiThread);
}

// A queue emptied at quit, once nothing watches it: its notices never wait for the UI thread,
// which here serves nobody until the work has ended.
TEST(ChangeNoticesFromWorkers, ANoticeThatNobodyHearsStaysOnTheWorker) {
    platform::UiThread::Attach();
    TestServices services;
    auto folder = std::make_shared<FXFolder>();
    std::promise<void> filled;
    std::future<void> done = filled.get_future();
    platform::WorkerThread filler([&folder, &filled] {
        Fill(*folder);
        filled.set_value();
    });
    filler.Start();
    bool ended = false;
    {
        platform::RunLockReleaser released;
        ended = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    }
    // A notice that did travel is served now, so that the worker ends either way.
    ASSERT_TRUE(WaitFor([&] { return filler.IsFinished(); }));
    filler.WaitForEnd();
    EXPECT_TRUE(ended) << "a notice waited for the UI thread";
    EXPECT_FALSE(filler.Failure());
}
