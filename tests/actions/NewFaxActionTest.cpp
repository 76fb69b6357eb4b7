/*
 * Checks which recipients a new fax starts with, depending on the window in front and on what is
 * selected in the main window. The action is given no window; the tests arrange real windows with
 * BringToFront, run it, and read the recipients from the recording opener. Selected contacts and
 * groups of an address book are handed over in list order, while other folders, or a composer or
 * viewer in front, give an empty composer. The fixture's opener is shared by the rows of a table,
 * so its lists are cleared before each one.
 */
#include "HostWindows.h"

#include "actions/FXNewFaxAction.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "support/FrontWindow.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

using Items = QList<std::shared_ptr<FXAddressBookItem>>;

// Sets the helper flag while it is being built, so it counts as a helper before it is ever brought
// to the front.
class HelperWindow : public FXWindow {
public:
    HelperWindow() { SetHelperWindow(true); }
};

// What is in front when the user asks for a new fax; the main window is open behind it.
enum class Front { MainWindow, Composer, Viewer, HelperWindow, HiddenComposer };

class NewFaxes : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { platform::UiThread::Attach(); }

    // Declared first, so it is constructed before the opener and the action and destroyed after
    // them.
    TestServices services;
    RecordingOpener opener;
    FXNewFaxAction action;
    std::shared_ptr<FXAddressBook> book = std::make_shared<FXAddressBook>();
    std::shared_ptr<FXContact> ann = std::make_shared<FXContact>();
    std::shared_ptr<FXContact> bob = std::make_shared<FXContact>();
    std::shared_ptr<FXContactGroup> team = std::make_shared<FXContactGroup>();
};

} // namespace

TEST_F(NewFaxes, TakeTheMainWindowsAddressBookSelectionOnly) {
    // Joins bob to team as a row of its own kind. Selected together with ann it is dropped, so the
    // expected recipients are {ann} and not {bob, ann}.
    auto grouped = std::make_shared<FXGroupedContact>();
    grouped->SetContact(bob);
    grouped->SetGroup(team);
    const auto queue = std::make_shared<FXIncomingQueue>();
    const struct Case {
        const char* name;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> selected;
        Front front;
        Items recipients;
    } cases[] = {
        {"two contacts and a group, in list order",
         book,
         {ann, team, bob},
         Front::MainWindow,
         {ann, team, bob}},
        {"a member row under its group is skipped", book, {grouped, ann}, Front::MainWindow, {ann}},
        {"nothing selected in the address book", book, {}, Front::MainWindow, {}},
        {"a queue selected", queue, {ann}, Front::MainWindow, {}},
        {"a user folder selected", std::make_shared<FXLocalIncomingFolder>(), {ann}, Front::MainWindow, {}},
        {"a composer in front", book, {ann}, Front::Composer, {}},
        {"a viewer in front", book, {ann}, Front::Viewer, {}},
        {"the inspector in front of the main window", book, {ann, bob}, Front::HelperWindow, {ann, bob}},
        {"a hidden composer last in front", book, {bob}, Front::HiddenComposer, {bob}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the composers of earlier rows would add up and the count of one below would
        // fail from the second row on.
        opener.newComposers.clear();
        opener.opened.clear();
        HostBrowser browser;
        browser.folder = c.folder;
        browser.items = c.selected;
        HostComposer composer;
        HostViewer viewer;
        HelperWindow helper;
        // The main window comes to the front first in every row, so it is open behind whichever
        // window the switch then raises.
        ASSERT_TRUE(BringToFront(browser));
        switch (c.front) {
        case Front::MainWindow:
            break;
        case Front::Composer:
            ASSERT_TRUE(BringToFront(composer));
            break;
        case Front::Viewer:
            ASSERT_TRUE(BringToFront(viewer));
            break;
        case Front::HelperWindow:
            ASSERT_TRUE(BringToFront(helper));
            break;
        // The composer was the last window in front but is no longer visible. The expected {bob}
        // shows that a hidden window does not keep the main window's selection from being used.
        case Front::HiddenComposer:
            ASSERT_TRUE(BringToFront(composer));
            composer.hide();
            break;
        }
        EXPECT_TRUE(action.Enabled());
        action.Run();
        ASSERT_EQ(opener.newComposers.size(), 1) << "one new composer each time";
        EXPECT_EQ(opener.newComposers.first(), c.recipients);
        // Checked without a wait: the action has finished its work by the time Run returns.
        EXPECT_FALSE(action.Running());
    }
}

TEST_F(NewFaxes, OpenAnEmptyComposerWithoutAnyWindowOrAccount) {
    EXPECT_TRUE(action.Enabled());
    action.Run();
    // A list holding one empty list means one composer without recipients; an empty outer list
    // would mean that none was opened.
    EXPECT_EQ(opener.newComposers, QList<Items>{Items{}});
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(opener.opened.front()->isVisible());
}
