/*
 * Exercises how a notify window fills its texts from a key table and takes its position from
 * stored preferences. The fixture loads the table, the tests build a window whose controls carry
 * object names as keys, and showing it or calling Localize puts the table's texts in place. Public
 * counters and control pointers let the tests read the result. The position test hands the window
 * class a preferences object and takes it back at the end.
 */
#include "notify/FXNotifierPreferences.h"
#include "notify/FXNotifyWindow.h"

#include "support/TestServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A window with one control of each kind the base localizes, and a picture.
class TextsWindow : public FXNotifyWindow {
public:
    TextsWindow() {
        SetName(QStringLiteral("TextsWindow"));
        label = Named(new QLabel(QStringLiteral("design label"), this), "TextsLabel");
        button = Named(new QPushButton(QStringLiteral("design button"), this), "TextsButton");
        box = Named(new QGroupBox(QStringLiteral("design box"), this), "TextsBox");
        unnamed = Named(new QLabel(QStringLiteral("design unknown"), this), "TextsUnknown");
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        picture = Named(new QLabel(this), "TextsPicture");
        picture->setPixmap(pixmap);
        // The tag is a second key beside the object name: the button's text comes from
        // TextsButton, its tooltip from TextsButtonHelp.
        FXWindowBasics::SetHelpTag(button, QStringLiteral("TextsButtonHelp"));
    }

    int opens = 0;
    QString titleAtOpen;
    QLabel* label;
    QPushButton* button;
    QGroupBox* box;
    QLabel* unnamed;
    QLabel* picture;

    using FXNotifyWindow::LoadPreferredPosition;

protected:
    // Keeps the title as it stands on entry, so that a test can tell the texts were set before
    // this hook ran; the title read after show would not reveal the order.
    void Open() override {
        ++opens;
        titleAtOpen = windowTitle();
    }

private:
    template <class Control> Control* Named(Control* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetText(QStringLiteral("TextsWindow"), QStringLiteral("Title"));
        services.SetText(QStringLiteral("TextsLabel"), QStringLiteral("Label"));
        services.SetText(QStringLiteral("TextsButton"), QStringLiteral("Button"));
        services.SetText(QStringLiteral("TextsBox"), QStringLiteral("Box"));
        services.SetText(QStringLiteral("TextsPicture"), QStringLiteral("Picture"));
        services.SetText(QStringLiteral("TextsButtonHelp"), QStringLiteral("Help"));
    }

    TestServices services;
};

TEST_F(WindowTest, OpeningSetsEveryTextByNameOnceBeforeTheSubclassOpens) {
    TextsWindow window;
    window.show();
    window.hide();
    window.show();

    EXPECT_EQ(window.opens, 1);
    EXPECT_EQ(window.titleAtOpen, QStringLiteral("Title"));
    EXPECT_EQ(window.label->text(), QStringLiteral("Label"));
    EXPECT_EQ(window.button->text(), QStringLiteral("Button"));
    EXPECT_EQ(window.box->title(), QStringLiteral("Box"));
    EXPECT_EQ(window.button->toolTip(), QStringLiteral("Help"));
    // A key the table lacks leaves the text the window gave the control: the notifier's windows
    // give none to their captions and fill in their values themselves.
    EXPECT_EQ(window.unnamed->text(), QStringLiteral("design unknown"));
    // A picture keeps its picture.
    EXPECT_FALSE(window.picture->pixmap().isNull());
}

TEST_F(WindowTest, LocalizingAgainFollowsTheTableAndKeepsTheHelpKey) {
    TextsWindow window;
    window.Localize();
    // The first pass has already turned the tooltip into Help, so the new text is found only if
    // the key outlives that pass.
    services.SetText(QStringLiteral("TextsButtonHelp"), QStringLiteral("Other help"));
    services.SetText(QStringLiteral("TextsWindow"), QStringLiteral("Other title"));
    window.Localize();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Other title"));
    EXPECT_EQ(window.button->toolTip(), QStringLiteral("Other help"));
}

TEST_F(WindowTest, StoredPositionMovesOnlyTheStoredCoordinates) {
    FXNotifierPreferences preferences;
    FXNotifyWindow::SetPreferences(&preferences);
    // A stored -1 leaves that coordinate alone: {100, -1, -1, -1} on a window at (30, 40) gives
    // (100, 40). The 5, 5 of the last row must not change the size.
    const struct {
        QList<int> stored;
        QPoint expected;
    } cases[] = {
        {{-1, -1, -1, -1}, {30, 40}},
        {{100, -1, -1, -1}, {100, 40}},
        {{-1, 200, -1, -1}, {30, 200}},
        {{100, 200, 5, 5}, {100, 200}},
    };
    for (const auto& c : cases) {
        TextsWindow window;
        window.move(30, 40);
        preferences.SetBoundsSetting(QStringLiteral("NotifierBounds"), c.stored);
        // The name differs in case from the one stored above, so the window moves only if the
        // lookup ignores case.
        window.LoadPreferredPosition(QStringLiteral("notifierbounds"));
        EXPECT_EQ(window.pos(), c.expected) << c.stored[0] << ' ' << c.stored[1];
        EXPECT_EQ(window.size(), TextsWindow().size());
    }
    // The pointer is set for the class, not for one window, and preferences is a local, so it is
    // cleared before the object ends.
    FXNotifyWindow::SetPreferences(nullptr);
}

} // namespace
