#include "AppFixture.h"

#include "support/EventWait.h"
#include "support/TestDocuments.h"
#include "ui/chrome/FXToolbarButton.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/viewer/FXViewerWindow.h"

#include <QPageSize>
#include <QPointer>

#include <functional>

namespace {

FXBrowserWindow* ShownMainWindow() {
    for (FXWindow* window : FXWindow::Windows())
        if (auto* browser = qobject_cast<FXBrowserWindow*>(window); browser && browser->isVisible())
            return browser;
    return nullptr;
}

template <class Window> Window* Shown() {
    for (FXWindow* window : FXWindow::Windows())
        if (auto* shown = qobject_cast<Window*>(window); shown && shown->isVisible())
            return shown;
    return nullptr;
}

struct StartUpCase {
    const char* name;
    std::function<QStringList()> arguments;
    std::function<FXWindow*()> window;
};

void PrintTo(const StartUpCase& c, std::ostream* out) {
    *out << c.name;
}

const StartUpCase kStartUpCases[] = {
    {"AQuickFax",
     [] {
         return QStringList{
             QStringLiteral("-quickfax"),
             MakePdf(QStringLiteral("memo.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1)};
     },
     [] {
         return Shown<FXComposerWindow>();
     }},
    // The demo's first incoming fax; the request logs the account in itself.
    {"AFaxView",
     [] {
         return QStringList{"-viewfax", "Desk", "Incoming", "1000"};
     },
     [] {
         return Shown<FXViewerWindow>();
     }},
};

// The client started for a quick fax or a fax view, with an account of the simulator that
// logs in automatically. One application object a test: the UI thread serves the workers of
// the first one only.
class StartUpWindows : public AppFixture, public ::testing::WithParamInterface<StartUpCase> {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("NV_SECRET_SERVICE"))
            GTEST_SKIP() << "no private Secret Service for the tests (scripts/test starts one)";
        mSimulator.emplace(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
        Start(GetParam().arguments());
        SaveAutomaticLogin(DemoAccount(*mSimulator, QStringLiteral("Desk")));
    }
    void TearDown() override {
        if (mApp)
            mApp->Event_Close();
        AppFixture::TearDown();
    }

    std::optional<FaxServerSimulator> mSimulator;
};

} // namespace

// The window the launch opens runs the start-up's logins, one login of the account whoever asks
// for it; once that window closes, the main window shows and logs the account in no second time.
TEST_P(StartUpWindows, TheFirstWindowLogsInAndTheLastOneLeavesTheMainWindow) {
    ASSERT_FALSE(mApp->ListenForRequests().has_value());
    Open();
    EXPECT_FALSE(ShownMainWindow());
    QPointer<FXWindow> window;
    ASSERT_TRUE(WaitFor(
        [&] {
            window = GetParam().window();
            return window && mApp->ClientSession().Account(0)->Online() && !window->WorkersRunning();
        },
        30000));
    EXPECT_EQ(mSimulator->CallCount(QStringLiteral("cmdLogin")), 1);
    EXPECT_FALSE(ShownMainWindow());

    // Nothing to keep: the window closes without a question.
    window->SetDocumentModified(false);
    window->close();
    ASSERT_TRUE(WaitFor([&] { return ShownMainWindow() != nullptr; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return !ShownMainWindow()->WorkersRunning(); }, 20000));
    EXPECT_EQ(mSimulator->CallCount(QStringLiteral("cmdLogin")), 1) << "no second login";
    // It shows the account as the login left it, not as it was before.
    FXBrowserWindow* main = ShownMainWindow();
    EXPECT_EQ(main->SelectedAccount(), mApp->ClientSession().Account(0));
    EXPECT_EQ(main->ToolbarButton(QStringLiteral("BrowserLogin"))->property("FXFace").toString(),
              QStringLiteral("BrowserLogout"));
    EXPECT_FALSE(main->StaticMessage().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpWindows, ::testing::ValuesIn(kStartUpCases),
                         [](const auto& info) { return std::string(info.param.name); });
