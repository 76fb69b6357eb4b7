/*
 * Checks the viewer's commands: which toolbar buttons and menu items a fax's folder and state
 * enable, how the viewer steps through a list of faxes, and how the menu bar and toolbar lead to
 * the actions. A test builds its faxes with the fixture's helpers, passes them to an
 * FXViewerWindow and shows it through Open, which waits until the content is loaded before
 * anything is read. Stepping to another fax loads again, so the tests wait once more before
 * reading the result. The menu bar is a single shared instance, so a target registered there has
 * to be removed when its test ends.
 */
#include "ViewerFixture.h"
#include "rpc/FXSessionContext.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/foundation/FXMenuHandlers.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/viewer/FXViewerPrinter.h"
#include "windows/viewer/FXViewerSaver.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

enum class Folder { Incoming, Outgoing, Local, File };

// One row of the enabling table: the first fields set up the viewer, the last three are what it
// must then show. In buttons and items a '1' or '0' at a position stands for the command named at
// that position in the comment above the field, so the order there must match the loops in the
// test.
struct EnablingCase {
    const char* name;
    Folder folder;
    // Handed to SetState as it is; the File case makes no fax and ignores it.
    int state;
    bool mayBlock;
    // Delete, resend, forward, assign, hold, reject buttons.
    const char* buttons;
    // EditClear, MenuAssign, MenuReject, MenuBlock, MenuHold, MenuForward, MenuResend.
    const char* items;
    // The text key serves as the caption, because the fixture registers these keys with themselves
    // as their text.
    const char* holdCaption;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EnablingCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const EnablingCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandEnabling : public ViewerTest, public ::testing::WithParamInterface<EnablingCase> {
protected:
    std::shared_ptr<FXAccount> account = FXAccount::New();
    // A fixture member, so the folder outlives the fax put in it and the viewer, which are both
    // locals of the test body.
    std::shared_ptr<FXLocalIncomingFolder> folder = std::make_shared<FXLocalIncomingFolder>();
};

// Joins the states into one string, so a single comparison covers the whole row and a failure
// shows which position differs: {true, false, true} gives "101", an empty list gives "".
std::string Flags(const QList<bool>& states) {
    std::string flags;
    for (const bool state : states)
        flags += state ? '1' : '0';
    return flags;
}

} // namespace

TEST_P(CommandEnabling, FollowsTheFaxAndItsFolder) {
    const EnablingCase c = GetParam();
    // The permission, folder and state are all in place before the viewer is built, so this test
    // covers what a viewer shows on opening, not how it reacts to a change.
    account->User()->SetCanAddToBlockList(c.mayBlock);
    std::unique_ptr<FXViewerWindow> viewer;
    // An attachment opened by itself has neither a fax nor an account behind it, which is why its
    // row expects all the fax commands to be off.
    if (c.folder == Folder::File) {
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetName(QStringLiteral("file"));
        attachment->SetRenderedFile(WriteTiff(QStringLiteral("file.nvx"), 2));
        viewer = std::make_unique<FXViewerWindow>(FXSessionContext::Current(), attachment);
    } else {
        std::shared_ptr<FXFax> fax;
        if (c.folder == Folder::Outgoing) {
            fax = std::make_shared<FXOutgoingFax>();
            fax->SetParent(account->OutgoingQueue());
        } else {
            fax = std::make_shared<FXIncomingFax>();
            if (c.folder == Folder::Incoming)
                fax->SetParent(account->IncomingQueue());
            else
                fax->SetParent(folder);
        }
        fax->SetState(c.state);
        AddPages(*fax, true, {1});
        viewer = std::make_unique<FXViewerWindow>(FXSessionContext::Current(), fax, account);
    }
    Open(*viewer);
    QList<bool> buttons;
    // Same order as EnablingCase::buttons; a name moved here without the table shifts the flags of
    // the rows.
    for (const char* name :
         {"ViewerDelete", "ViewerResend", "ViewerForward", "ViewerAssign", "ViewerHold", "ViewerReject"})
        buttons << viewer->ToolbarButton(QLatin1String(name))->isEnabled();
    EXPECT_EQ(Flags(buttons), c.buttons);
    // These stay enabled in all cases, the lone file included, so they have no column in the
    // table.
    for (const char* name : {"ViewerSave", "ViewerPrint", "HelpButton"})
        EXPECT_TRUE(viewer->ToolbarButton(QLatin1String(name))->isEnabled()) << name;
    EXPECT_EQ(viewer->ToolbarButton(QStringLiteral("ViewerHold"))->Caption, QLatin1String(c.holdCaption));

    // The items are read after this call, whereas the buttons above are read straight from the
    // opened viewer.
    viewer->Event_EnableMenuItems();
    QList<bool> items;
    for (FXMenuItem* item :
         {viewer->EditClear(), viewer->MenuAssign(), viewer->MenuReject(), viewer->MenuBlock(),
          viewer->MenuHold(), viewer->MenuForward(), viewer->MenuResend()})
        items << item->Enabled();
    EXPECT_EQ(Flags(items), c.items);
    // The viewer was given one document and no list, so there is no neighbour to step to.
    EXPECT_FALSE(viewer->ViewerPreviousFax()->isEnabled());
    EXPECT_FALSE(viewer->ViewerNextFax()->isEnabled());
}

// Reading a row: Outgoing2 has buttons "001011", which is forward, hold and reject, and items
// "0010110", which is MenuReject, MenuHold and MenuForward, the same three commands.
// Incoming1MayBlock differs from Incoming0 in its items by MenuBlock alone. The empty first
// argument leaves the suite without a prefix, and the lambda makes the name part of the test's
// name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    , CommandEnabling,
    ::testing::Values(
        EnablingCase{"Incoming0", Folder::Incoming, 0, false, "101100", "1100010", "ViewerHold"},
        EnablingCase{"Incoming1MayBlock", Folder::Incoming, 1, true, "101100", "1101010", "ViewerHold"},
        EnablingCase{"Outgoing0", Folder::Outgoing, 0, false, "001011", "0010110", "ViewerHold"},
        EnablingCase{"Outgoing1", Folder::Outgoing, 1, false, "001001", "0010010", "ViewerHold"},
        EnablingCase{"Outgoing2", Folder::Outgoing, 2, false, "001011", "0010110", "ViewerRelease"},
        EnablingCase{"OutgoingFailed", Folder::Outgoing, 4, false, "111000", "1000011", "ViewerHold"},
        EnablingCase{"LocalFolder", Folder::Local, 0, true, "101000", "1001010", "ViewerHold"},
        EnablingCase{"File", Folder::File, 0, true, "000000", "0000000", "ViewerHold"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hold button's look is laid out only when it changes, and it stays when neither applies.
TEST_F(ViewerTest, TheHoldButtonChangesItsLookOnlyWhenTheStateAsksForIt) {
    auto account = FXAccount::New();
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetParent(account->OutgoingQueue());
    AddPages(*fax, false, {1});
    FXViewerWindow viewer(FXSessionContext::Current(), fax, account);
    Open(viewer);
    FXToolbarButton* hold = viewer.ToolbarButton(QStringLiteral("ViewerHold"));
    FXToolbarButton* save = viewer.ToolbarButton(QStringLiteral("ViewerSave"));
    const QPoint laidOut = save->pos();
    // Pushes the save button 300 pixels off its place. A layout pass puts it back, so its position
    // afterwards tells whether one ran.
    const auto moveAside = [&] {
        save->move(laidOut + QPoint(300, 0));
    };
    const auto layoutRan = [&] {
        return save->pos() == laidOut;
    };

    moveAside();
    fax->SetState(2);
    EXPECT_EQ(hold->Caption, QStringLiteral("ViewerRelease"));
    EXPECT_EQ(viewer.MenuHold()->Caption(), QStringLiteral("MenuRelease"));
    // Icons have no comparison of their own; copies of the same one share a cache key.
    EXPECT_EQ(hold->LargeIcon().cacheKey(), ReleaseIconL().cacheKey());
    EXPECT_TRUE(layoutRan());

    // The layout just checked has put the button back, so it must be moved again before the next
    // change. Setting the status changes the fax but not what the hold button should look like.
    moveAside();
    fax->SetStatus(QStringLiteral("Held"));
    EXPECT_EQ(hold->Caption, QStringLiteral("ViewerRelease"));
    EXPECT_FALSE(layoutRan()) << "the look was right already";

    // The look depends on what came before: a viewer opened in state 1 shows ViewerHold, as the
    // Outgoing1 row has it, while this one comes from state 2 and keeps ViewerRelease. The save
    // button is still aside from the previous step, so it needs no new move.
    fax->SetState(1);
    EXPECT_FALSE(hold->isEnabled());
    EXPECT_EQ(hold->Caption, QStringLiteral("ViewerRelease"));
    EXPECT_EQ(viewer.MenuHold()->Caption(), QStringLiteral("MenuRelease"));
    EXPECT_FALSE(layoutRan());
    // Neither hold nor release: the command does nothing and is taken all the same.
    EXPECT_TRUE(viewer.MenuHandlers().Run(QStringLiteral("MenuHold")));
}

namespace {

// The list a viewer is opened from: three faxes among other objects.
class FaxList : public ViewerTest {
protected:
    FaxList() {
        for (int index = 0; index < 3; ++index) {
            // The attachment is named "A" in all three faxes, so they share one file, A.tif,
            // written anew each time. The subject is what tells them apart.
            auto fax = LocalFax(false, {1});
            fax->SetSubject(QStringLiteral("Fax %1").arg(index + 1));
            faxes << fax;
            // An attachment after each fax puts the second fax at index 2 of the objects, yet it
            // must count as 2 of 3 in the viewer.
            objects << fax << std::make_shared<FXAttachment>();
        }
    }

    QList<std::shared_ptr<FXFax>> faxes;
    QList<std::shared_ptr<FXObject>> objects;
};

} // namespace

TEST_F(FaxList, StepsThroughTheListAndFollowsTheFaxInView) {
    // Opened on the middle fax, so that a step is possible both ways.
    FXViewerWindow viewer(FXSessionContext::Current(), objects, faxes[1], nullptr);
    Open(viewer);
    EXPECT_EQ(viewer.FullFaxList(), faxes);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Fax 2 (2/3)"));
    EXPECT_TRUE(viewer.ViewerPreviousFax()->isEnabled());
    EXPECT_TRUE(viewer.ViewerNextFax()->isEnabled());

    viewer.ViewerNextFax_Action();
    // The step starts a load that ends later; the image is not there before it has finished.
    ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    EXPECT_EQ(viewer.Fax(), faxes[2]);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Fax 3 (3/3)"));
    EXPECT_FALSE(viewer.ViewPane()->Image().isNull());
    EXPECT_FALSE(viewer.ViewerNextFax()->isEnabled());
    // The viewer follows the fax in view, and only it.
    faxes[1]->SetSubject(QStringLiteral("Renamed"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Fax 3 (3/3)"));
    // An empty subject is replaced by the NoSubject text, and the position stays.
    faxes[2]->SetSubject(QString());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("NoSubject (3/3)"));

    // On the last fax the step does nothing. Not waiting first is deliberate: a load begun here
    // would still show as downloading.
    viewer.ViewerNextFax_Action();
    EXPECT_FALSE(viewer.Downloading());
    EXPECT_EQ(viewer.Fax(), faxes[2]);
}

TEST_F(FaxList, CtrlArrowsStepOnlyWhileTheirButtonIsEnabled) {
    FXViewerWindow viewer(FXSessionContext::Current(), objects, faxes[0], nullptr);
    Open(viewer);
    ASSERT_FALSE(viewer.ViewerPreviousFax()->isEnabled());
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
    // The key counts as handled even though the disabled button keeps the viewer where it is. The
    // arrow without Ctrl, below, is left for others to handle.
    EXPECT_TRUE(viewer.Event_KeyDown(&left));
    EXPECT_EQ(viewer.Fax(), faxes[0]);
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(viewer.Event_KeyDown(&plain));

    // From the page pane, as the user types it.
    QTest::keyClick(viewer.ViewPane(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    EXPECT_EQ(viewer.Fax(), faxes[1]);
    // The step by key must not leave the button looking pressed.
    EXPECT_FALSE(viewer.ViewerNextFax()->isDown());
}

TEST_F(ViewerTest, AViewerOnItsOwnFaxShowsTheSubjectAlone) {
    auto fax = LocalFax(false, {1});
    fax->SetSubject(QStringLiteral("Invoice"));
    // No list, a list of this fax alone, and a list of two faxes that does not contain it: none
    // gives the fax a position, so the title has no "(n/m)" and there is nothing to step to.
    for (const QList<std::shared_ptr<FXObject>>& list :
         {QList<std::shared_ptr<FXObject>>{}, QList<std::shared_ptr<FXObject>>{fax},
          QList<std::shared_ptr<FXObject>>{LocalFax(false, {}), LocalFax(false, {})}}) {
        FXViewerWindow viewer(FXSessionContext::Current(), list, fax, nullptr);
        Open(viewer);
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Invoice"));
        EXPECT_FALSE(viewer.ViewerNextFax()->isEnabled());
    }
}

namespace {

// The application's menu commands, as a test answers them.
class ApplicationCommands : public FXMenuTarget {
public:
    // Registers itself with the shared menu bar for as long as it lives; the destructor clears the
    // target, so the bar keeps no pointer to a destroyed object.
    ApplicationCommands() {
        handlers.Bind(QStringLiteral("MenuNewFax"), [this] {
            ++newFaxes;
            // The result tells the menu bar that the command was taken.
            return true;
        });
        FXMenuBar::Instance()->SetApplicationTarget(this);
    }
    ~ApplicationCommands() { FXMenuBar::Instance()->SetApplicationTarget(nullptr); }
    FXMenuHandlers& MenuHandlers() override { return handlers; }

    FXMenuHandlers handlers;
    int newFaxes = 0;
};

} // namespace

TEST_F(ViewerTest, MenuCommandsWithTheViewerInFront) {
    // Declared before the viewer, so it is still the target while the viewer is destroyed.
    ApplicationCommands application;
    FXViewerWindow viewer(FXSessionContext::Current(), LocalFax(false, {1}), nullptr);
    Open(viewer);
    FXMenuBar* bar = FXMenuBar::Instance();
    // Brings the menus up to date for the viewer before choosing, then returns whether some target
    // took the command.
    const auto choose = [&](const char* name) {
        bar->UpdateMenus(&viewer);
        return bar->Dispatch(bar->Find(QLatin1String(name)), &viewer);
    };
    // The viewer passes this one on to the application's target. MenuRefresh and MenuSend have no
    // handler there, so with the viewer in front they are refused.
    EXPECT_TRUE(choose("MenuNewFax"));
    EXPECT_EQ(application.newFaxes, 1);
    EXPECT_FALSE(choose("MenuRefresh"));
    EXPECT_FALSE(choose("MenuSend"));
    // The toolbar's first state is remembered rather than assumed, and the command must flip both
    // it and the check mark.
    const bool shown = viewer.ToolbarVisible();
    EXPECT_TRUE(choose("MenuViewToolbar"));
    EXPECT_EQ(viewer.ToolbarVisible(), !shown);
    EXPECT_EQ(viewer.MenuViewToolbar()->Checked(), !shown);
    // Asking twice must give the same item, not a new one, and an entry the viewer does not have
    // gives null.
    EXPECT_EQ(viewer.MenuHold(), viewer.MenuHold());
    EXPECT_EQ(viewer.MenuEntry(QStringLiteral("UntitledMenu16")), nullptr);
    EXPECT_TRUE(choose("MenuClose"));
    EXPECT_TRUE(viewer.Closed());
}

// A step to another fax sets the commands for it at once, not at its next change.
TEST_F(ViewerTest, AFaxStepSetsTheCommandsForTheNewFax) {
    auto account = FXAccount::New();
    auto outgoing = std::make_shared<FXOutgoingFax>();
    outgoing->SetParent(account->OutgoingQueue());
    AddPages(*outgoing, false, {1});
    // In no folder, so hold and reject do not apply to it. It is not changed after the step, so
    // the step itself must have switched the buttons off.
    auto incoming = LocalFax(false, {1});
    FXViewerWindow viewer(FXSessionContext::Current(), {outgoing, incoming}, outgoing, account);
    Open(viewer);
    ASSERT_TRUE(viewer.ToolbarButton(QStringLiteral("ViewerHold"))->isEnabled());
    viewer.ViewerNextFax_Action();
    ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    EXPECT_FALSE(viewer.ToolbarButton(QStringLiteral("ViewerHold"))->isEnabled());
    EXPECT_FALSE(viewer.ToolbarButton(QStringLiteral("ViewerReject"))->isEnabled());
}

// A button still enabled from an earlier state of the fax does not act on this one.
TEST_F(ViewerTest, ACommandThatNoLongerAppliesDoesNothing) {
    auto account = FXAccount::New();
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetParent(account->OutgoingQueue());
    AddPages(*fax, false, {1});
    FXViewerWindow viewer(FXSessionContext::Current(), fax, account);
    Open(viewer);
    ASSERT_FALSE(viewer.ToolbarButton(QStringLiteral("ViewerResend"))->isEnabled());
    // Called directly, past the disabled button, so the action has to check for itself whether
    // resending applies.
    viewer.ViewerResend_Action();
    EXPECT_FALSE(viewer.WorkersRunning()) << "no resend was started";
}

// The toolbar's and the menu's print and save reach the dialogs with the fax in view, the
// printer set from the application's page setup.
TEST_F(ViewerTest, PrintAndSaveFromTheToolbarAndTheMenus) {
    // One cover page and two attachment pages, which makes the 3 pages expected for printing.
    auto fax = LocalFax(true, {2});
    fax->SetSubject(QStringLiteral("Order"));
    FXViewerWindow viewer(FXSessionContext::Current(), fax, nullptr);
    Open(viewer);
    QList<int> printed;
    QList<QPageLayout::Orientation> orientations;
    QStringList suggested;
    // Stand in for the print and save dialogs, note what they are asked, and answer from a zero
    // timer, so the answer arrives after the command has returned. The answers are false and an
    // empty file name.
    viewer.SetFileDialogs(
        [&](QPrinter& printer, int pageCount, QWidget* parent, FXViewerPrinter::Answered answered) {
            EXPECT_EQ(parent, &viewer);
            printed << pageCount;
            orientations << printer.pageLayout().orientation();
            QTimer::singleShot(0, [answered] { answered(false); });
        },
        [&](QWidget*, const QString&, const QString& name, FXViewerSaver::Chosen chosen) {
            suggested << name;
            QTimer::singleShot(0, [chosen] { chosen(QString()); });
        });
    // A printer starts out in portrait, so landscape can come from this page setup alone.
    viewer.SetPageSetupSource(
        [] { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()); });
    FXMenuBar* bar = FXMenuBar::Instance();
    const auto choose = [&](const char* name) {
        bar->UpdateMenus(&viewer);
        return bar->Dispatch(bar->Find(QLatin1String(name)), &viewer);
    };
    // Emits the button's signal directly; the same command then follows through the menu, so each
    // list below holds two equal entries, one for each route.
    emit viewer.ToolbarButton(QStringLiteral("ViewerPrint"))->Action();
    EXPECT_TRUE(choose("MenuPrint"));
    emit viewer.ToolbarButton(QStringLiteral("ViewerSave"))->Action();
    EXPECT_TRUE(choose("MenuSaveAs"));
    EXPECT_EQ(printed, (QList<int>{3, 3}));
    EXPECT_EQ(orientations,
              (QList<QPageLayout::Orientation>{QPageLayout::Landscape, QPageLayout::Landscape}));
    EXPECT_EQ(suggested, (QStringList{QStringLiteral("Order"), QStringLiteral("Order")}));
}
