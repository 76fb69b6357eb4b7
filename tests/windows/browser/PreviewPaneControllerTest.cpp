/*
 * Tests the pane that previews the first page of the one selected fax, or a message saying why
 * there is none. The fixture loads two incoming faxes and an outgoing one from the server and
 * places the pane in a host whose selection the tests set. A refresh starts a fetch for a queued
 * fax without a preview and returns at once, so tests either wait for the workers or look at the
 * state in between. The simulator counts requests and can delay or fail them. The last tests cover
 * opening and closing the pane and its contextual menu.
 */
#include "PreviewHost.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "ui/chrome/HCMenu.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A logged-in account with two incoming faxes and a confidential outgoing one in its queues,
// and the main window's pane over the test's selection.
class PreviewPane : public QueueTest {
protected:
    // The preferences are handed over before any test refreshes the pane, and the queues are set
    // before they are requested, so that both faxes can be looked up afterwards.
    PreviewPane() {
        SetPreviewTexts(services);
        services.SetPreferences(&preferences);
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))},
                  {Outgoing(5, QStringLiteral("Contract"))});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        first = account->IncomingQueue()->FaxWithID(FXFaxID(1));
        second = account->IncomingQueue()->FaxWithID(FXFaxID(2));
        host.account = account;
        host.folder = account->IncomingQueue();
    }

    // The pane once the fetches it started have ended.
    void Refresh() {
        // Starts the fetch and runs the event loop until it is over. A test that wants to see the
        // loading message calls RefreshPreview itself.
        host.preview->RefreshPreview();
        ASSERT_TRUE(WaitFor([&] { return !host.WorkersRunning(); }));
    }
    int PreviewRequests(int id) const {
        return simulator.CallCount(QStringLiteral("/fax/in/%1/preview.tif").arg(id));
    }

    // Declared before the host so that it is destroyed after it.
    FXPreferences preferences;
    PreviewHost host{session};
    std::shared_ptr<FXIncomingFax> first;
    std::shared_ptr<FXIncomingFax> second;
};

// Each row sets a selection and expects either a message with no image, or the page itself with no
// message named.
TEST_F(PreviewPane, ShowsTheOneSelectedFaxsFirstPageOrWhyNot) {
    const QString home = TemporaryHome::Path();
    const auto sent = std::make_shared<FXSentFaxesFolder>(home);
    const auto marked = account->IncomingQueue()->FaxWithID(FXFaxID(2));
    const auto confidential = account->OutgoingQueue()->FaxWithID(FXFaxID(5));
    confidential->SetConfidential(true);
    const QString page = WritePage(home + QStringLiteral("/page.tif"), 300);
    // Opening for writing creates an empty file, and the temporary closes it at once. The file
    // exists but holds no TIFF, unlike "gone.tif", which is never written.
    QFile(home + QStringLiteral("/text.tif")).open(QIODevice::WriteOnly);
    const auto sentConfidential = LocalFax<FXOutgoingFax>(QStringLiteral("Sent"), page);
    sentConfidential->SetConfidential(true);
    // The sent folder as parent sets this fax apart from the confidential one in the queue: its
    // page is shown, while the queued one gives only a message.
    sentConfidential->SetParent(sent);

    struct Row {
        const char* name;
        QList<std::shared_ptr<FXObject>> items;
        // The message shown; none for a page.
        const char* message;
    };
    const Row rows[] = {
        {"nothing selected", {}, "ViewerNoSelectionMessage"},
        {"two faxes", {first, second}, "ViewerMultipleSelectionMessage"},
        {"a contact", {std::make_shared<FXContact>()}, "ViewerNoSelectionMessage"},
        {"a confidential queued fax", {confidential}, "ViewerPrivateFaxMessage"},
        {"a sent fax without attachments",
         {LocalFax<FXOutgoingFax>(QStringLiteral("Bare"), {})},
         "ViewerNoPreviewMessage"},
        {"a sent fax whose page file is gone",
         {LocalFax<FXOutgoingFax>(QStringLiteral("Gone"), home + QStringLiteral("/gone.tif"))},
         "ViewerNoPreviewMessage"},
        {"a page file that is no TIFF",
         {LocalFax<FXOutgoingFax>(QStringLiteral("Text"), home + QStringLiteral("/text.tif"))},
         "ViewerNotEnoughMemoryMessage"},
        {"a confidential fax in the sent folder", {sentConfidential}, nullptr},
        {"a queued fax, fetched", {first}, nullptr},
        {"a fax marked for deletion", {marked}, "ViewerNoSelectionMessage"},
    };
    // This is the fax with ID 2, which also appears in the row with two faxes. There the number of
    // faxes already decides the message.
    marked->mMarkedForDeletion = true;
    for (const Row& row : rows) {
        host.items = row.items;
        Refresh();
        if (row.message) {
            EXPECT_TRUE(host.pane->Image().isNull()) << row.name;
            EXPECT_EQ(host.pane->Message(), QLatin1String(row.message)) << row.name;
        } else {
            const auto fax = std::dynamic_pointer_cast<FXFax>(row.items.first());
            // A fax on the server has its page in the fetched preview file, a local one in its
            // first attachment.
            const QString file = fax->Remote() ? fax->PreviewFile() : fax->Attachment(0)->RenderedFile();
            EXPECT_EQ(host.pane->Image(), FirstPage(file)) << row.name;
        }
    }
    // Fax 1 is also part of the selection of two, but only the row that selects it alone fetches
    // it.
    EXPECT_EQ(PreviewRequests(1), 1);
    EXPECT_EQ(PreviewRequests(2), 0) << "neither two faxes nor a marked one is fetched";
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/out/5/preview.tif")), 0)
        << "a private fax is not fetched";
    EXPECT_TRUE(first->Viewed()) << "a shown fax of the incoming queue counts as viewed";
    // Exactly one line for all rows, although one page file is missing and another cannot be read.
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("TIFF error: ")).size(), 1)
        << services.LogLines().join('\n').toStdString();
}

TEST_F(PreviewPane, FetchesEachFaxOnceForThePaneAndTheStripAlike) {
    host.items = {first};
    // Called without waiting, so that the fetch is still running when the next requests for the
    // same fax arrive.
    host.preview->RefreshPreview();
    EXPECT_EQ(host.pane->Message(), QStringLiteral("ViewerLoadingMessage"));
    // The item timer fires again, and the strip asks for the same fax, while the fetch runs.
    host.preview->RefreshPreview();
    host.flow->ViewSelection(1);
    // The strip shares the pane's fetch but reads the page on its own, so its reading has to end
    // as well.
    ASSERT_TRUE(WaitFor([&] { return !host.WorkersRunning() && !host.strip->Reading(); }));
    EXPECT_EQ(host.pane->Image(), FirstPage(first->PreviewFile()));
    ASSERT_EQ(host.strip->Count(), 1);
    // Fax 2 is fetched on the first pass. After that, switching back and forth must use the files
    // already there, which leaves one request for each fax.
    for (int pass = 0; pass < 2; ++pass) {
        host.items = {second};
        Refresh();
        host.items = {first};
        Refresh();
        host.flow->RefreshPictureFlow();
    }
    EXPECT_EQ(host.pane->Image(), FirstPage(first->PreviewFile()));
    EXPECT_EQ(PreviewRequests(1), 1);
    EXPECT_EQ(PreviewRequests(2), 1);
}

TEST_F(PreviewPane, AnswersInputDuringADelayedFetchAndShowsOnlyTheNewestSelection) {
    // The delay keeps the fetch of fax 1 running long enough for a click and a new selection to
    // come in between.
    simulator.SetFault(QStringLiteral("/fax/in/1/preview.tif"), {{QStringLiteral("delay"), 3}});
    QPushButton button(&host);
    bool fetchingAtClick = false;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        // Recorded at the moment of the click, because by the time the test checks it the fetch
        // could have ended.
        fetchingAtClick = host.WorkersRunning();
    });

    host.items = {first};
    host.preview->RefreshPreview();
    EXPECT_EQ(host.pane->Message(), QStringLiteral("ViewerLoadingMessage"));
    // A queued call runs only when the event loop turns, so a refresh that blocked the thread
    // until the page arrived would put the click off past the end of the fetch.
    QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection);
    ASSERT_TRUE(WaitFor([&] { return clicks == 1; }));
    EXPECT_TRUE(fetchingAtClick) << "the click was answered while the preview was still on its way";

    host.items = {second};
    host.preview->RefreshPreview();
    // Waits for both fetches. The older one may end last, and its page must still not replace that
    // of fax 2.
    ASSERT_TRUE(WaitFor([&] { return !host.WorkersRunning(); }));
    EXPECT_FALSE(first->PreviewFile().isEmpty()) << "the older fetch has ended";
    EXPECT_EQ(host.pane->Image(), FirstPage(second->PreviewFile())) << "the older fetch shows nothing";
}

TEST_F(PreviewPane, AFailedFetchShowsThatThereIsNoPreviewAndLogsIt) {
    // The fault has to be in place before the refresh that sends the request.
    simulator.SetFault(QStringLiteral("/fax/in/1/preview.tif"), {{QStringLiteral("http_status"), 500}});
    host.items = {first};
    Refresh();
    EXPECT_TRUE(host.pane->Image().isNull());
    EXPECT_EQ(host.pane->Message(), QStringLiteral("ViewerNoPreviewMessage"));
    // The file name stays empty after a failure, so fax 1 still counts as not fetched.
    EXPECT_TRUE(first->PreviewFile().isEmpty());
    EXPECT_EQ(services.LogLines().filter(QStringLiteral("preview of fax 1")).size(), 1)
        << services.LogLines().join('\n').toStdString();
    simulator.ClearFaults();
    // The selection is the same as before, so this also shows that a failed fetch is not
    // remembered as final.
    Refresh();
    EXPECT_EQ(host.pane->Image(), FirstPage(first->PreviewFile())) << "a later selection tries again";
}

// Each step toggles once from the state the step before has left, beginning with an open pane.
TEST_F(PreviewPane, TogglingMovesTheBarAndKeepsTheSettingAndTheMenuMark) {
    ASSERT_TRUE(host.ShowLaidOut());
    host.items = {LocalFax<FXOutgoingFax>(QStringLiteral("Bare"), {})};
    preferences.SetSetting(QStringLiteral("BrowserPreviewVisible"), true);
    // The stored distance counts from the bottom edge of the content, which is 476 high: 193 opens
    // the pane with the bar at 283, and 250 with the bar at 226. Closing ignores the distance and
    // puts the bar, 5 high, at 471, right against the bottom.
    const struct {
        int distance;
        bool opens;
        int position;
    } steps[] = {
        {193, false, 273 + 203 - 5},
        {193, true, 476 - 193},
        {193, false, 476 - 5},
        {250, true, 476 - 250},
    };
    for (const auto& step : steps) {
        preferences.SetSetting(QStringLiteral("BrowserHorizontalSplitPosition"), step.distance);
        // Emptied before the toggle, so that a message found afterwards must come from opening the
        // pane.
        host.pane->SetMessage({});
        // Earlier moves are dropped, so the comparison below also demands that one toggle moves
        // the bar exactly once.
        host.horizontal->requested.clear();
        host.preview->TogglePreview();
        EXPECT_EQ(host.horizontal->requested, QList<int>{step.position}) << step.distance << step.opens;
        EXPECT_EQ(host.RectOf(host.pane).height() > 1, step.opens);
        EXPECT_EQ(host.previewChecked, step.opens);
        EXPECT_EQ(preferences.BooleanSetting(QStringLiteral("BrowserPreviewVisible")), step.opens);
        EXPECT_EQ(host.pane->Message(), step.opens ? QStringLiteral("ViewerNoPreviewMessage") : QString())
            << "an opened pane is filled";
    }
}

// One menu is built at the start and used throughout, so the item numbers below are places in that
// menu: 0 views, 2 to 4 turn, 6 copies, and 1 and 5 are separators.
TEST_F(PreviewPane, ContextualMenuItemsAreKnownByIdentityAndCarryOutTheirEffect) {
    RecordingOpener opener;
    // Two items of one text in this language: the item chosen decides, not its text.
    services.SetText(QStringLiteral("BrowserPreviewMenuRotateLeft"), QStringLiteral("Turn"));
    services.SetText(QStringLiteral("BrowserPreviewMenuRotateRight"), QStringLiteral("Turn"));
    const QString home = TemporaryHome::Path();
    const auto narrow =
        LocalFax<FXIncomingFax>(QStringLiteral("Narrow"), WritePage(home + QStringLiteral("/a.tif"), 300));
    const auto wide =
        LocalFax<FXIncomingFax>(QStringLiteral("Wide"), WritePage(home + QStringLiteral("/b.tif"), 500));
    // Copying needs the page as the pane has drawn it, so the window must be on screen.
    ASSERT_TRUE(host.ShowLaidOut());
    host.items = {narrow};
    Refresh();

    HCMenu menu;
    EXPECT_TRUE(host.preview->ConstructContextualMenu(menu));
    QStringList texts;
    for (const auto& item : menu.Items)
        texts << item->Text;
    EXPECT_EQ(texts, (QStringList{"BrowserPreviewMenuView", "-", "Turn", "Turn",
                                  "BrowserPreviewMenuRotate180", "-", "EditCopy"}));
    // Each turn adds to the one before: right to 90, half round to 270, left back to 180, right
    // again to 270. Items 2 and 3 share the text "Turn" but go opposite ways.
    const struct {
        int item;
        int rotation;
    } turns[] = {{3, 90}, {4, 270}, {2, 180}, {3, 270}};
    for (const auto& turn : turns) {
        EXPECT_TRUE(host.preview->ContextualMenuAction(menu.Items[turn.item].get()));
        EXPECT_EQ(host.pane->Rotation(), turn.rotation) << turn.item;
    }
    host.items = {wide};
    Refresh();
    EXPECT_EQ(host.pane->Rotation(), 270) << "the turn stays for the next page";

    // The turned image is made some time after the refresh, and copying before that would find
    // nothing to compare.
    ASSERT_TRUE(WaitFor([&] { return !host.pane->TransformedImage().isNull(); }));
    // Cleared first, so that an older picture cannot pass for the copied one.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(host.preview->ContextualMenuAction(menu.Items[6].get()));
    EXPECT_EQ(QGuiApplication::clipboard()->image(), host.pane->TransformedImage()) << "the page as shown";
    host.items = {};
    Refresh();
    // A text put there beforehand shows whether copying without a page leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    host.preview->ContextualMenuAction(menu.Items[6].get());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept")) << "no page, no picture";

    // View runs the view action only while it is enabled: in the incoming queue, not in none.
    host.items = {wide};
    host.folder = nullptr;
    // The menu item and the double click are tried in the same way with and without a folder,
    // since both lead to the view action.
    host.preview->ContextualMenuAction(menu.Items[0].get());
    emit host.pane->DoubleClick();
    EXPECT_TRUE(opener.viewers.isEmpty());
    host.folder = account->IncomingQueue();
    host.preview->ContextualMenuAction(menu.Items[0].get());
    emit host.pane->DoubleClick();
    // One viewer from the menu and one from the double click.
    ASSERT_EQ(opener.viewers.size(), 2);
    EXPECT_EQ(opener.viewers[0].fax, wide);
    EXPECT_EQ(opener.viewers[1].fax, wide);

    // The item has the text of both turning items but is neither of them. The call still reports
    // true, so the unchanged rotation is what shows that nothing was done.
    EXPECT_TRUE(host.preview->ContextualMenuAction(std::make_shared<ConItem>(QStringLiteral("Turn")).get()))
        << "an item of no menu of the pane does nothing";
    EXPECT_EQ(host.pane->Rotation(), 270);
}

} // namespace
