#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QEvent>
#if defined(NV_TEST_APPLICATION_GUI)
#include <QApplication>
#include <QWidget>
#endif

#include <gtest/gtest.h>

#include <chrono>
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

// A test leaves no window and no worker behind: one left would run on into the next test, or
// be reported as a leaked thread at the end. The test that left it fails, and what it left goes.
class NothingLeftBehind : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        // What was let go with deleteLater goes now, and its workers with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (const int workers = platform::WorkerThread::Unjoined(); workers > 0) {
            ADD_FAILURE() << "The test left " << workers << " worker(s) behind";
            platform::WorkerThread::EndAll(std::chrono::seconds(10));
        }
#if defined(NV_TEST_APPLICATION_GUI)
        // After the workers: no work reaches a window that goes here.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            ADD_FAILURE() << "The test left a window behind: " << window->metaObject()->className() << " \""
                          << window->objectName().toStdString() << '"';
            delete window;
        }
#endif
        // The next test finds no UI thread attached, as the first did, whatever it runs alone.
        if (platform::WorkerThread::Unjoined() == 0)
            platform::UiThread::Detach();
    }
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
    // Nor do their support mails fetch the maker's mail settings.
    qputenv("NORVANE_SUPPORT_SETTINGS_URL", "https://127.0.0.1:1/email_support_info.txt");
    // Nor do they take the jobs the user printed to the fax printer: the spool of a client is one
    // that is not there, unless a test starts one of its own.
    qputenv("NORVANE_FAX_SPOOL", (TemporaryHome::Path() + QStringLiteral("/no-fax-spool")).toLocal8Bit());
#if defined(NV_TEST_APPLICATION_GUI)
    QApplication app(argc, argv);
#elif defined(NV_TEST_APPLICATION_CORE)
    QCoreApplication app(argc, argv);
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest(home));
    ::testing::UnitTest::GetInstance()->listeners().Append(new NothingLeftBehind);
    return RUN_ALL_TESTS();
}
