#include "support/TemporaryHome.h"

#include <QCoreApplication>
#if defined(NV_TEST_APPLICATION_GUI)
#include <QApplication>
#endif

#include <gtest/gtest.h>

#include <memory>

namespace {
// Every test starts with an empty home, also when a whole suite runs in one process.
class FreshHomePerTest : public ::testing::EmptyTestEventListener {
public:
    explicit FreshHomePerTest(TemporaryHome& home) : mHome(home) {}
    void OnTestStart(const ::testing::TestInfo&) override { mHome.Reset(); }

private:
    TemporaryHome& mHome;
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The home must be in place before Qt reads any folder location.
    TemporaryHome home;
    // Tests never need a display, also when ctest lists them outside their own environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client's update checks never leave the machine: a port where nothing listens, unless
    // a test names its own feed. The programs a test starts inherit it.
    qputenv("NORVANE_UPDATE_FEED_URL", "http://127.0.0.1:1/clientupdates.xml");
#if defined(NV_TEST_APPLICATION_GUI)
    QApplication app(argc, argv);
#elif defined(NV_TEST_APPLICATION_CORE)
    QCoreApplication app(argc, argv);
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest(home));
    return RUN_ALL_TESTS();
}
