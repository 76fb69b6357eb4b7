#include "model/FXFolder.h"
#include "model/FXMonitor.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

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
