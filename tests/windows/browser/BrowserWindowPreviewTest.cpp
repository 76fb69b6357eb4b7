/*
 * Selects incoming faxes in the browser window's item list and checks what the preview pane shows,
 * what gets downloaded and whether a fax counts as viewed. The fixture puts two faxes on the
 * simulator and loads them into the account; each test then opens the window, chooses the incoming
 * queue in the folder list and selects rows by fax ID. A selection takes effect later, through a
 * timer and workers, so the tests wait for these before they read the pane, the simulator's call
 * counts or the viewed marks.
 */
#include "BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "ui/pageview/FXPicturePane.h"

#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QCheckBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BrowserWindowPreviewTest : public QueueTest {
protected:
    // The member browser is already built when this body runs, so the UI thread is attached and
    // the preferences are set before the worker asks for the queues.
    BrowserWindowPreviewTest() {
        account->SetParentIsApplication(true);
        registry.accounts << account;
        // Each text is its own key, so a test can tell from the pane's message which text was
        // chosen.
        for (const char* key : {"ViewerNoSelectionMessage", "ViewerMultipleSelectionMessage",
                                "ViewerLoadingMessage", "ViewerNoPreviewMessage"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))}, {});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    }

    // Replaces the selection; an empty list of IDs just clears it. The IDs must be of faxes the
    // incoming queue lists.
    void Select(FXBrowserWindow& window, const QList<int>& ids) {
        FXListBox* items = window.ItemList();
        items->clearSelection();
        for (const int id : ids)
            items->SetSelected(items->Rows()->RowOf(account->IncomingQueue()->ListedWithID(FXFaxID(id))),
                               true);
    }

    BrowserSetup browser{services, session};
};

} // namespace

TEST_F(BrowserWindowPreviewTest, ThePaneShowsTheOneSelectedFaxsPageFetchedOnce) {
    FXBrowserWindow& window = browser.Window();
    // The queue's row lies under the account's, so the account is expanded before the queue's row
    // is looked up.
    window.FolderList()->SetExpanded(window.FolderList()->Rows()->RowOf(account.get()), true);
    window.FolderList()->SetListIndex(window.FolderList()->Rows()->RowOf(account->IncomingQueue().get()));
    FXPicturePane* pane = window.PreviewPane();
    EXPECT_EQ(pane->Message(), QStringLiteral("ViewerNoSelectionMessage"));

    // The cases build on each other: they share one window, and the counts add up. Fax 1 is
    // downloaded in the first case and its count is still 1 when it is selected again in the
    // third; selecting both faxes downloads nothing for fax 2.
    const struct Case {
        const char* name;
        QList<int> faxes;
        // Set for the fax's preview download.
        bool fails;
        // Whether a page is expected; if so, message is not compared.
        bool page;
        const char* message;
        // The downloads of the first and the second fax's preview so far.
        int first;
        int second;
    } cases[] = {
        {"one fax", {1}, false, true, "", 1, 0},
        {"two faxes", {1, 2}, false, false, "ViewerMultipleSelectionMessage", 1, 0},
        {"the first fax again", {1}, false, true, "", 1, 0},
        {"a fax whose preview fails", {2}, true, false, "ViewerNoPreviewMessage", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails)
            simulator.SetFault(QStringLiteral("file:preview"), {{QStringLiteral("truncate"), true}});
        Select(window, c.faxes);
        // The new selection has not been acted on while this timer runs, and the pane may still
        // show the previous case's result.
        ASSERT_TRUE(WaitFor([&] { return !window.ItemRefreshTimer()->isActive(); }, 5000));
        // A page shown covers whatever message the pane had.
        ASSERT_TRUE(WaitFor(
            [&] {
                return c.page ? !pane->Image().isNull()
                              : pane->Image().isNull() && pane->Message() == QLatin1String(c.message);
            },
            10000))
            << pane->Message().toStdString();
        EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/in/1/preview.tif")), c.first);
        EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/in/2/preview.tif")), c.second);
        simulator.ClearFaults();
    }
    EXPECT_TRUE(account->IncomingQueue()->ListedWithID(FXFaxID(1))->Viewed());
}

TEST_F(BrowserWindowPreviewTest, AFaxShownInThePaneStaysViewedAcrossReloadsLoginsAndARestart) {
    account->User()->SetAllowShowAllUsers(true);
    FXBrowserWindow& window = browser.Window();
    window.FolderList()->SetExpanded(window.FolderList()->Rows()->RowOf(account.get()), true);
    window.FolderList()->SetListIndex(window.FolderList()->Rows()->RowOf(account->IncomingQueue().get()));
    Select(window, {1});
    ASSERT_TRUE(WaitFor([&] { return !window.PreviewPane()->Image().isNull(); }, 10000));
    // Nothing stays selected, so that no preview marks the fax again after a reload.
    Select(window, {});
    ASSERT_TRUE(
        WaitFor([&] { return !window.ItemRefreshTimer()->isActive() && !window.WorkersRunning(); }, 10000));
    // False for a fax that is not listed as well as for one not yet viewed.
    const auto viewed = [](const std::shared_ptr<FXAccount>& each, int id) {
        const auto fax = each->IncomingQueue()->ListedWithID(FXFaxID(id));
        return fax && fax->Viewed();
    };
    ASSERT_TRUE(viewed(account, 1));

    // "Show all users" on and off: each loads the whole queue again.
    QCheckBox* allUsers = window.BrowserShowAllUsers();
    for (const char* method : {"cmdGetAllQueueItems", "cmdGetMyQueueItems"}) {
        SCOPED_TRACE(method);
        // Waiting for a higher count makes sure the click's own request was made; idle workers
        // alone could mean that it had not started.
        const int before = simulator.CallCount(QLatin1String(method));
        allUsers->click();
        ASSERT_TRUE(WaitFor(
            [&] { return simulator.CallCount(QLatin1String(method)) > before && !window.WorkersRunning(); },
            10000));
        EXPECT_TRUE(viewed(account, 1));
        EXPECT_FALSE(viewed(account, 2));
    }

    // The order matters: the login needs the session, and the queues need the login.
    const auto loadQueues = [](const std::shared_ptr<FXAccount>& each) {
        OnWorker([&] {
            FXAccountRequests(each).RequestSession();
            FXAccountRequests(each).Login();
            FXAccountRequests(each).GetQueueItems();
        });
    };
    OnWorker([&] { FXAccountRequests(account).Logout(); });
    // With the queue empty, a viewed mark found after the next load has come with that load.
    ASSERT_EQ(account->IncomingQueue()->Count(), 0) << "the queues go with the session";
    loadQueues(account);
    EXPECT_TRUE(viewed(account, 1));
    EXPECT_FALSE(viewed(account, 2));

    // A program started afresh knows only what the server keeps.
    const std::shared_ptr<FXAccount> restarted = NewAccount();
    loadQueues(restarted);
    EXPECT_TRUE(viewed(restarted, 1));
    EXPECT_FALSE(viewed(restarted, 2));
}
