#include "ComposerFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
class ComposerPlacement : public ComposerTest {};
} // namespace

// Its suite runs once more on a screen lower than the composer's design (tests/CMakeLists.txt):
// a new composer, placed by the window system or given a size stored on a larger screen, still
// shows its whole frame, the status line at its bottom included.
TEST_F(ComposerPlacement, ANewComposerOpensWithItsWholeFrameOnItsScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QList<int>& stored : {QList<int>{-1, -1, -1, -1}, QList<int>{-1, -1, 1400, 1000}}) {
        preferences.SetSetting(QStringLiteral("ComposerBounds"), stored);
        FXComposerWindow* composer = NewComposer();
        composer->Show();
        EXPECT_TRUE(WaitFor(
            [&] { return composer->isVisible() && available.contains(composer->frameGeometry()); }, 5000))
            << stored[2] << ": " << composer->frameGeometry().width() << "x"
            << composer->frameGeometry().height() << " on " << available.width() << "x" << available.height();
        composer->Close();
    }
}
