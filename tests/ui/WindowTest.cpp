/*
 * Drives real windows through their life: placing controls by edge locks, localizing on show,
 * hiding or shrinking the toolbar, showing progress, closing, and storing geometry. SampleWindow
 * and TableWindow supply the controls, and SampleWindow also the answers to the closing hooks.
 * Controls are registered with a name and a designed rectangle, and the name is also the key under
 * which a caption is looked up. Several effects arrive through the event loop, so those tests wait
 * for a condition instead of checking at once.
 */
#include "model/FXPreferences.h"
#include "platform/CancelToken.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/chrome/HCMenu.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>

namespace {

// A window with a toolbar, a status text and a progress bar, as the main window has them.
class SampleWindow : public FXWindow {
public:
    SampleWindow() {
        SetName(QStringLiteral("SampleWindow"));
        toolbar = new FXToolbar;
        AddControl(toolbar, QStringLiteral("SampleToolbar"), QRect(0, 0, 400, 50),
                   FXLock::Left | FXLock::Top | FXLock::Right);
        button = new FXToolbarButton;
        button->Caption = QStringLiteral("New");
        AddControl(button, QStringLiteral("SampleNew"), QRect(0, 0, 40, 40), FXLock::Left | FXLock::Top,
                   QStringLiteral("SampleNewHelp"), toolbar);
        label = new QLabel(QStringLiteral("Designed"));
        AddControl(label, QStringLiteral("SampleLabel"), QRect(10, 60, 100, 20), FXLock::Left | FXLock::Top,
                   QStringLiteral("SampleLabelHelp"));
        // No help key is passed, so this control keeps an empty tool tip after localization.
        status = new QLabel;
        AddControl(status, QStringLiteral("SampleStatus"), QRect(10, 270, 200, 20),
                   FXLock::Left | FXLock::Bottom);
        progress = new QProgressBar;
        // The bar starts hidden; a progress value above 0 brings it out and 0 puts it away again.
        progress->hide();
        AddControl(progress, QStringLiteral("SampleProgress"), QRect(300, 270, 90, 20),
                   FXLock::Right | FXLock::Bottom);
        SetToolbar(toolbar);
        SetStatusBarMessage(status);
        SetStatusBarProgress(progress);
        SetContentSize(400, 300);
    }

    FXToolbar* toolbar;
    FXToolbarButton* button;
    QLabel* label;
    QLabel* status;
    QProgressBar* progress;
    // With this set a close request hides the window and leaves it open for another show; Closed
    // stays false.
    bool hideInstead = false;
    bool veto = false;
    int opened = 0;

protected:
    bool CancelClose(bool) override { return veto; }
    bool CanHide() override { return hideInstead; }
    void Open() override { ++opened; }
};

QRect Placed(const QWidget* widget) {
    return widget->geometry();
}

// Fills the four picture slots of a table row with a null QImage, as these tests look at places,
// texts and actions and not at icons.
QImage NoPicture() {
    return {};
}

// A window whose toolbar comes from its table, as the document windows build theirs, and whose
// fields are tabbed through in a chain of its own.
class TableWindow : public FXWindow {
public:
    TableWindow() {
        // Each row gives name, left edge, caption, four pictures and the method to run. The edges
        // 5, 44 and 83 leave 5 pixels between buttons 34 wide. The print row has neither caption
        // nor method, so its method pointer is null and a click must do nothing.
        static const FXToolbarRow<TableWindow> kRows[] = {
            {"TableSave", 5, "Save", {NoPicture, NoPicture, NoPicture, NoPicture}, &TableWindow::Save},
            {"TablePrint", 44, nullptr, {NoPicture, NoPicture, NoPicture, NoPicture}},
            {"HelpButton", 83, "Help", {NoPicture, NoPicture, NoPicture, NoPicture}, &TableWindow::Help},
        };
        toolbar = AddToolbar(QStringLiteral("TableToolbar"), QRect(0, 0, 300, 44), QSize(34, 30), kRows);
        // Qt lists children in the order they were created, so buttons[i] belongs to row i of the
        // table.
        buttons = toolbar->findChildren<FXToolbarButton*>();
        for (const char* name : {"TableFirst", "TableSecond", "TableThird"})
            fields << AddNew<QLineEdit>(QLatin1String(name), QRect(10, 60 + 30 * int(fields.size()), 100, 22),
                                        FXLock::Left | FXLock::Top);
        ok = AddButton(QStringLiteral("TableOK"), QRect(200, 120, 80, 20), QStringLiteral("OK"),
                       FXLock::Right);
        // The chain differs from the order of creation; were they alike, the focus test would pass
        // even if SetTabChain did nothing.
        SetTabChain({fields[2], fields[0], fields[1], ok});
        SetContentSize(300, 160);
    }

    void Save() { ran.append(QStringLiteral("save")); }
    void Help() { ran.append(QStringLiteral("help")); }

    FXToolbar* toolbar;
    QList<FXToolbarButton*> buttons;
    QList<QLineEdit*> fields;
    QPushButton* ok;
    QStringList ran;
};

} // namespace

TEST(EdgeLocks, ControlsKeepTheirDistanceToLockedEdges) {
    struct Case {
        // On each axis a lock on the far edge alone moves the control by the growth, locks on both
        // edges stretch it, and otherwise it stays: Right gives x 100 + 60 = 160, Left and Right
        // give width 50 + 60 = 110, and Top and Bottom height 40 + 30 = 70.
        FXLocks locks;
        QRect after;
    };
    // Designed at (100, 100, 50, 40) in a 400 x 300 window, which grows by 60 x 30.
    const QList<Case> cases = {
        {FXLock::Left | FXLock::Top, QRect(100, 100, 50, 40)},
        {FXLock::None, QRect(100, 100, 50, 40)},
        {FXLock::Right | FXLock::Top, QRect(160, 100, 50, 40)},
        {FXLock::Left | FXLock::Right | FXLock::Top, QRect(100, 100, 110, 40)},
        {FXLock::Left | FXLock::Bottom, QRect(100, 130, 50, 40)},
        {FXLock::Left | FXLock::Top | FXLock::Bottom, QRect(100, 100, 50, 70)},
        {FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom, QRect(100, 100, 110, 70)},
        {FXLock::Right | FXLock::Bottom, QRect(160, 130, 50, 40)},
    };
    FXWindow window;
    QList<QWidget*> controls;
    for (const Case& c : cases) {
        auto* control = new QWidget;
        window.AddControl(control, QStringLiteral("Control"), QRect(100, 100, 50, 40), c.locks);
        controls.append(control);
    }
    window.SetContentSize(400, 300);
    window.show();
    window.resize(window.width() + 60, window.height() + 30);
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Placed(controls[i]), cases[i].after) << "case " << i;

    // Shrinking past nothing and growing back gives the design again.
    window.resize(window.width() - 200, window.height() - 150);
    // The content goes from 460 x 330 to 260 x 180 and back to 400 x 300. In between the control
    // locked to all edges would have width 50 - 140 = -90, so places must be computed from the
    // design; adding changes to a clamped width would end too wide.
    window.resize(window.width() + 140, window.height() + 120);
    EXPECT_EQ(Placed(controls[6]), QRect(100, 100, 50, 40));
}

TEST(Localization, TitleCaptionsAndHelpTagsFollowTheLanguage) {
    TestServices services;
    services.SetText(QStringLiteral("SampleWindow"), QStringLiteral("Sample"));
    services.SetText(QStringLiteral("SampleLabel"), QStringLiteral("Label"));
    services.SetText(QStringLiteral("SampleNew"), QStringLiteral("New Fax"));
    services.SetText(QStringLiteral("SampleNewHelp"), QStringLiteral("Makes a new fax"));
    SampleWindow window;
    // No entry exists for this name or its help key: the button has to keep its own text and must
    // not show the bare key as a tool tip.
    auto* noEntry = new QPushButton(QStringLiteral("Keep"));
    window.AddControl(noEntry, QStringLiteral("SampleUnknown"), QRect(10, 90, 80, 20),
                      FXLock::Left | FXLock::Top, QStringLiteral("SampleUnknownHelp"));
    // Two more controls share the name SampleLabel, so a lookup that stops at the first match
    // would leave them untranslated.
    auto* twin1 = new QCheckBox;
    auto* twin2 = new QCheckBox;
    window.AddControl(twin1, QStringLiteral("SampleLabel"), QRect(10, 120, 80, 20),
                      FXLock::Left | FXLock::Top);
    window.AddControl(twin2, QStringLiteral("SampleLabel"), QRect(10, 150, 80, 20),
                      FXLock::Left | FXLock::Top);
    // No Localize call is made here: showing the window fetches the texts.
    window.show();

    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.Title(), QStringLiteral("Sample"));
    EXPECT_EQ(window.label->text(), QStringLiteral("Label"));
    EXPECT_EQ(twin1->text(), QStringLiteral("Label"));
    EXPECT_EQ(twin2->text(), QStringLiteral("Label"));
    EXPECT_EQ(window.button->Caption, QStringLiteral("New Fax"));
    EXPECT_EQ(window.button->toolTip(), QStringLiteral("Makes a new fax"));
    EXPECT_EQ(noEntry->text(), QStringLiteral("Keep"));
    EXPECT_EQ(noEntry->toolTip(), QString());
    EXPECT_EQ(window.status->toolTip(), QString());

    // Another language: help tags are looked up again by their keys.
    services.SetText(QStringLiteral("SampleWindow"), QStringLiteral("Muster"));
    services.SetText(QStringLiteral("SampleNew"), QStringLiteral("Neues Fax mit langem Namen"));
    services.SetText(QStringLiteral("SampleNewHelp"), QStringLiteral("Erzeugt ein neues Fax"));
    const int before = window.button->width();
    // Changed texts reach the window through this call. The caption is longer now, so the button's
    // width also proves that the toolbar was laid out again.
    window.Localize();
    EXPECT_EQ(window.Title(), QStringLiteral("Muster"));
    EXPECT_EQ(window.button->toolTip(), QStringLiteral("Erzeugt ein neues Fax"));
    EXPECT_GT(window.button->width(), before);

    FXWindow untitled;
    untitled.SetName(QStringLiteral("NoSuchWindow"));
    untitled.Localize();
    EXPECT_EQ(untitled.Title(), QString());
}

TEST(WindowToolbar, VisibilityAndHeightMoveTheOtherControls) {
    TestServices services;
    SampleWindow window;
    window.show();
    // Read after the show, since laying out may replace the designed height of 50.
    const int height = window.toolbar->height();
    const QRect label = Placed(window.label);
    const QRect status = Placed(window.status);

    // The label hangs on the top edge and moves up by the toolbar's height, while the status text
    // is held by the bottom edge and must not move.
    window.SetToolbarVisible(false);
    EXPECT_EQ(Placed(window.label), label.translated(0, -height));
    EXPECT_EQ(Placed(window.status), status);
    // Hiding a hidden toolbar moves nothing.
    window.SetToolbarVisible(false);
    EXPECT_EQ(Placed(window.label), label.translated(0, -height));
    window.SetToolbarVisible(true);
    EXPECT_EQ(Placed(window.label), label);

    window.SetToolbarSmallSize(true);
    const int delta = window.toolbar->height() - height;
    EXPECT_LT(delta, 0);
    EXPECT_EQ(Placed(window.label), label.translated(0, delta));
    EXPECT_TRUE(window.ToolbarSmallSize());
}

TEST(WindowToolbar, ATableGivesEachRowAButtonAtItsPlaceWithItsCaptionHelpAndEntry) {
    TestServices services;
    services.SetText(QStringLiteral("TableSaveHelp"), QStringLiteral("Saves the fax"));
    services.SetText(QStringLiteral("TablePrintHelp"), QStringLiteral("Prints the fax"));
    TableWindow window;
    window.show();

    ASSERT_EQ(window.buttons.size(), 3);
    const struct {
        const char* name;
        QRect designed;
        QString caption;
        // Help is looked up under the row's name with Help appended: TableSave finds
        // TableSaveHelp, and HelpButton has no entry and stays empty.
        QString help;
    } expected[] = {
        {"TableSave", QRect(5, 5, 34, 30), QStringLiteral("Save"), QStringLiteral("Saves the fax")},
        {"TablePrint", QRect(44, 5, 34, 30), QString(), QStringLiteral("Prints the fax")},
        {"HelpButton", QRect(83, 5, 34, 30), QStringLiteral("Help"), QString()},
    };
    for (int i = 0; i < 3; ++i) {
        FXToolbarButton* button = window.buttons[i];
        EXPECT_EQ(button->objectName(), QLatin1String(expected[i].name)) << i;
        EXPECT_EQ(button->parentWidget(), window.toolbar) << i;
        // The designed rectangle is asked for, not geometry, since the toolbar's own layout places
        // the buttons anew.
        EXPECT_EQ(window.Controls().Rect(button), expected[i].designed) << i;
        EXPECT_EQ(button->Caption, expected[i].caption) << i;
        EXPECT_EQ(button->toolTip(), expected[i].help) << i;
        // A click on a toolbar button must not take the focus from the field being edited.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << i;
    }
    EXPECT_EQ(window.toolbar->objectName(), QStringLiteral("TableToolbar"));

    // Only the rows with an entry run one, once a click.
    for (FXToolbarButton* button : window.buttons)
        emit button->Action();
    EXPECT_EQ(window.ran, QStringList({QStringLiteral("save"), QStringLiteral("help")}));
}

TEST(WindowTabChain, TabGoesThroughTheControlsInTheChainsOrder) {
    TestServices services;
    TableWindow window;
    window.show();
    EXPECT_EQ(window.fields[2]->nextInFocusChain(), window.fields[0]);
    EXPECT_EQ(window.fields[0]->nextInFocusChain(), window.fields[1]);
    EXPECT_EQ(window.fields[1]->nextInFocusChain(), window.ok);
}

TEST(WindowProgress, StatusBarShowsProgressAndStaticMessage) {
    TestServices services;
    SampleWindow window;
    window.show();
    window.SetStaticMessage(QStringLiteral("5 faxes"));
    EXPECT_EQ(window.status->text(), QStringLiteral("5 faxes"));
    window.SetProgressMessage(QStringLiteral("Loading"));
    // A static message set during progress is kept back and shows once the progress message is
    // emptied, in its newest form, 6 faxes.
    window.SetStaticMessage(QStringLiteral("6 faxes"));
    EXPECT_EQ(window.status->text(), QStringLiteral("Loading"));
    window.SetProgressMessage(QString());
    EXPECT_EQ(window.status->text(), QStringLiteral("6 faxes"));

    window.SetProgressValue(40);
    EXPECT_TRUE(window.progress->isVisible());
    EXPECT_EQ(window.progress->value(), 40);
    EXPECT_EQ(window.progress->maximum(), 100);
    // Maximum 0 is how a QProgressBar is told to show a busy indicator without a value; setting
    // the value to 0 afterwards hides the bar even in that state.
    window.SetProgressAnimated(true);
    EXPECT_EQ(window.progress->maximum(), 0);
    window.SetProgressValue(0);
    EXPECT_FALSE(window.progress->isVisible());

    window.Close();
    // A closed window drops late reports, as a worker may still send them; the text stays.
    window.SetProgressMessage(QStringLiteral("After"));
    EXPECT_EQ(window.status->text(), QStringLiteral("6 faxes"));
    EXPECT_TRUE(window.Closed());
}

TEST(WindowProgress, AWorkersUpdatesNeitherWaitForTheUiThreadNorRaiseOnceItIsCancelled) {
    platform::UiThread::Attach();
    TestServices services;
    SampleWindow window;
    window.show();
    // The promise tells this thread that the worker's body has finished, even after an exception,
    // because set_value stands behind the catch.
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::atomic<bool> raised = false;
    platform::WorkerThread worker([&] {
        try {
            window.SetProgressMessage(QStringLiteral("Working"));
            window.SetProgressAnimated(true);
            // Cancelled before its cleanup, as by a close or the quit.
            platform::CancelToken::Current().Cancel();
            // The cancelled worker still has to tidy up the display; an update that raised on the
            // cancelled token would leave the animation running.
            window.SetProgressAnimated(false);
            window.SetProgressMessage(QStringLiteral("Stopped"));
        } catch (...) {
            raised = true;
        }
        ended.set_value();
    });
    worker.Start();
    {
        // The UI thread is busy elsewhere meanwhile and serves nothing.
        platform::RunLockReleaser busy;
        // Waiting here keeps this thread from handling events, so an update that needed its answer
        // would not finish and the 20 seconds would run out.
        ASSERT_EQ(end.wait_for(std::chrono::seconds(20)), std::future_status::ready)
            << "an update waited for the UI thread";
    }
    EXPECT_FALSE(raised);
    // Only now are the queued updates carried out. They keep their order, so once Stopped shows
    // the animation has been ended and the bar is hidden.
    EXPECT_TRUE(WaitFor([&] { return window.status->text() == QStringLiteral("Stopped"); }));
    EXPECT_FALSE(window.progress->isVisible());
}

TEST(WindowClosing, VetoHideOrClose) {
    TestServices services;
    SampleWindow window;
    window.show();
    window.veto = true;
    window.close();
    EXPECT_TRUE(window.isVisible());

    window.veto = false;
    window.hideInstead = true;
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Closed());

    window.show();
    window.hideInstead = false;
    window.close();
    EXPECT_TRUE(window.Closed());
}

TEST(WindowClosing, CloseDuringAProgressUpdateWaitsForItsEnd) {
    TestServices services;
    SampleWindow window;
    window.show();
    // The label's text change runs inside the progress update, as a worker's report would.
    QObject::connect(window.progress, &QProgressBar::valueChanged, &window, [&] { window.Close(); });
    // The progress bar emits valueChanged before its setter returns, so Close is called in the
    // middle of this update. Closing at once would pull the window away under the running call;
    // the close is put off until the event loop runs.
    window.SetProgressValue(30);
    EXPECT_FALSE(window.Closed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Closed(); }));
}

TEST(WindowGeometry, SavedAndRestoredThroughThePreferences) {
    TestServices services;
    FXPreferences preferences;
    services.SetPreferences(&preferences);
    SampleWindow window;
    window.show();
    const QSize designed = window.size();

    window.LoadPreferredBounds(QStringLiteral("SampleBounds"));
    EXPECT_EQ(window.size(), designed);

    // Bounds are x, y, width and height, and -1 marks a value that is not stored: here only the
    // size is given.
    preferences.SetSetting(QStringLiteral("SampleBounds"), QList<int>{-1, -1, 500, 400});
    window.LoadPreferredBounds(QStringLiteral("SampleBounds"));
    EXPECT_EQ(window.size(), QSize(500, 400));

    window.move(20, 30);
    window.SavePreferredBounds(QStringLiteral("SampleBounds"));
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("SampleBounds")),
              (QList<int>{window.x(), window.y(), 500, 400}));
    // Saving just the size or the position writes -1 for the other half, so loading it later
    // leaves that half alone.
    window.SavePreferredSize(QStringLiteral("SampleSize"));
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("SampleSize")), (QList<int>{-1, -1, 500, 400}));
    window.SavePreferredPosition(QStringLiteral("SamplePosition"));
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("SamplePosition")),
              (QList<int>{window.x(), window.y(), -1, -1}));

    // A geometry from a screen that is gone comes back onto the available screen.
    preferences.SetSetting(QStringLiteral("SampleBounds"), QList<int>{50000, 50000, 100000, 300});
    // The width 100000 must be cut as well as the position moved, or the window could not fit.
    window.LoadPreferredBounds(QStringLiteral("SampleBounds"));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(QRect(window.pos(), window.size())));

    // The toolbar settings under the window's prefix.
    preferences.SetSetting(QStringLiteral("SampleToolbarVisible"), false);
    // The mode is stored by name and not by number; CaptionOnly is read as mode 2.
    preferences.SetSetting(QStringLiteral("SampleToolbarMode"), QStringLiteral("CaptionOnly"));
    preferences.SetSetting(QStringLiteral("SampleToolbarSmallSize"), true);
    window.ApplyToolbarPreferences(QStringLiteral("Sample"));
    EXPECT_FALSE(window.ToolbarVisible());
    EXPECT_EQ(window.ToolbarMode(), 2);
    EXPECT_TRUE(window.ToolbarSmallSize());
}

// A window with a stored position opens there, the screen's corner too; one without is placed by
// the window system.
TEST(WindowGeometry, AStoredPositionIsAppliedWhateverItIsAndWithoutOneTheWindowSystemPlacesTheWindow) {
    TestServices services;
    FXPreferences preferences;
    services.SetPreferences(&preferences);
    // Where the window opens: nowhere of its own, or at its position (a top not stored keeps 0).
    const struct {
        QList<int> stored;
        std::optional<QPoint> at;
        QSize size;
    } cases[] = {
        {{-1, -1, 500, 400}, std::nullopt, {500, 400}},
        {{30, 20, -1, -1}, QPoint(30, 20), {400, 300}},
        {{0, 0, 300, 200}, QPoint(0, 0), {300, 200}},
        {{0, -1, -1, -1}, QPoint(0, 0), {400, 300}},
    };
    for (const auto& c : cases) {
        preferences.SetSetting(QStringLiteral("SampleBounds"), c.stored);
        SampleWindow window;
        window.LoadPreferredBounds(QStringLiteral("SampleBounds"));
        // Qt sets WA_Moved once a window is given a position and leaves placing to the window
        // system otherwise. Asking for it tells a stored 0, 0 from no position at all, which pos
        // alone could not.
        EXPECT_EQ(window.testAttribute(Qt::WA_Moved), c.at.has_value()) << c.stored[0] << " " << c.stored[1];
        if (c.at) {
            EXPECT_EQ(window.pos(), *c.at);
        }
        EXPECT_EQ(window.size(), c.size);
    }
}

TEST(WindowGeometry, AWindowPlacedPartlyOffTheScreenComesBackWithItsWholeFrame) {
    TestServices services;
    SampleWindow window;
    window.resize(300, 200);
    window.show();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Where the window system put it: half of it below the screen's bottom.
    window.move(available.left() + 10, available.bottom() - 100);
    // The correction comes after the move, through the event loop. The frame is compared, as its
    // title bar counts too; the left edge fitted already and must stay 10 from the screen's.
    EXPECT_TRUE(WaitFor([&] { return available.contains(window.frameGeometry()); }, 5000))
        << window.frameGeometry().y() << " " << window.frameGeometry().height();
    EXPECT_EQ(window.frameGeometry().left(), available.left() + 10) << "moved no more than needed";
}

// A window designed larger than the screen it opens on, as the composer is on a small one, still
// shows its whole frame there: it gives up what the screen lacks of its minimum size.
TEST(WindowGeometry, AWindowLargerThanItsScreenOpensWithItsWholeFrameOnIt) {
    TestServices services;
    SampleWindow window;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Qt does not let a window get smaller than its minimum size, so fitting the frame takes a
    // lower minimum, not just a resize.
    window.setMinimumSize(available.size() + QSize(100, 50));
    window.show();
    EXPECT_TRUE(WaitFor([&] { return available.contains(window.frameGeometry()); }, 5000))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

TEST(WindowToolbar, ContextualMenuSwitchesModeAndSize) {
    TestServices services;
    services.SetText(QStringLiteral("ToolbarTextOnly"), QStringLiteral("Text Only"));
    SampleWindow window;
    window.show();
    // Entry numbers match toolbar modes: entry 0 is checked for the initial mode 0, and entry 2
    // leads to mode 2.
    EXPECT_EQ(window.ToolbarMenu().Items[2]->Text, QStringLiteral("Text Only"));
    EXPECT_TRUE(window.ToolbarMenu().Items[0]->Checked);

    // The user picks the third entry of the menu that opens.
    emit window.toolbar->ContextualClick(window.toolbar->mapToGlobal(QPoint(5, 5)));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    menu->setActiveAction(menu->actions().at(2));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(window.ToolbarMode(), 2);
    EXPECT_TRUE(window.ToolbarMenu().Items[2]->Checked);
    EXPECT_FALSE(window.ToolbarMenu().Items[0]->Checked);
}

TEST(WindowToolbar, AWindowClosedWhileItsMenuIsOpenTakesTheMenuAlong) {
    TestServices services;
    // Lives on the heap because closing deletes it; the QPointer turns null then and shows that it
    // happened.
    const QPointer<SampleWindow> window = new SampleWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // A completion closes the window while the user still looks at its menu; should the menu
    // outlive the window, the user then dismisses it.
    QTimer::singleShot(0, window, [window] { window->close(); });
    QObject::connect(window, &QObject::destroyed, [] {
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->hide();
        });
    });
    emit window->toolbar->ContextualClick(window->toolbar->mapToGlobal(QPoint(5, 5)));
    // A QPointer again, so that the menu's own deletion can be waited for without touching a dead
    // widget.
    const QPointer<QWidget> menu = QApplication::activePopupWidget();
    EXPECT_TRUE(WaitFor([&] { return window.isNull(); }, 5000));
    EXPECT_TRUE(WaitFor([&] { return menu.isNull(); }, 5000));
}
