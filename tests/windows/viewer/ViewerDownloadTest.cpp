/*
 * Runs the viewer against a simulated server, with a fax known at first from its queue entry
 * alone. Show starts fetching the files on a worker, and the tests wait for the viewer's own flags
 * before reading pages, menus and messages. They cover a fetch that succeeds, one the server
 * refuses and one whose viewer is closed meanwhile. A fault has to be set in the simulator before
 * the request it should meet.
 */
#include "ViewerFixture.h"
#include "rpc/FXSessionContext.h"

#include "base/FXExceptions.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/OnWorker.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"

#include <QJsonArray>
#include <QTimer>
#include <QToolButton>

namespace {

// The demo account's one incoming fax, known only from its queue, in a viewer of its own.
class ViewerDownload : public QueueTest {
protected:
    // Repeats the setup of ViewerTest, since this fixture derives from QueueTest instead.
    ViewerDownload() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        services.SetText(QStringLiteral("ViewerPage"), QStringLiteral("Page ~1"));
        fax = ListOneIncomingFax();
    }

    FXPreferences preferences;
    TestApplication application;
    std::shared_ptr<FXIncomingFax> fax;
};

} // namespace

TEST_F(ViewerDownload, AServerFaxIsFetchedAndOpensAtItsFirstPage) {
    // No attachments yet, so those counted later came with the viewer's fetch.
    ASSERT_EQ(fax->AttachmentCount(), 0);
    FXViewerWindow viewer(FXSessionContext::Current(), fax, account);
    QList<int> printed;
    viewer.SetFileDialogs(
        [&](QPrinter&, int pageCount, QWidget*, FXViewerPrinter::Answered answered) {
            printed << pageCount;
            QTimer::singleShot(0, [answered] { answered(false); });
        },
        {});
    viewer.Show();
    ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    EXPECT_EQ(viewer.Page(), 0);
    EXPECT_FALSE(viewer.ViewPane()->Image().isNull());
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowCount(), 1 + fax->AttachmentCount());
    // The page index starts at 0, while "~1" in the text is filled with the number counted from 1.
    EXPECT_EQ(viewer.ViewerPagesPopup()->Caption(), QStringLiteral("Page 1"));
    // The queue, read again, counts 3 pages without the cover page; the files hold the cover
    // page and the attachments' 1 and 2, and every one of them is paged through and printed.
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    // Reading the queue again must update the same fax object, the one the viewer holds.
    ASSERT_EQ(account->IncomingQueue()->Fax(0), fax);
    EXPECT_EQ(fax->PageCount(), 3);
    viewer.Populate();
    // One cover page and attachments of 1 and 2 pages make 4 rows, not the 3 the queue counts.
    EXPECT_EQ(viewer.ViewerPagesPopup()->RowCount(), 4);
    for (int page = 1; page < 4; ++page) {
        ASSERT_TRUE(viewer.ViewerNextPage()->isEnabled()) << page;
        viewer.ViewerNextPage_Action();
        ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    }
    EXPECT_EQ(viewer.Page(), 3);
    EXPECT_FALSE(viewer.ViewPane()->Image().isNull()) << "the last attachment's last page";
    EXPECT_FALSE(viewer.ViewerNextPage()->isEnabled());
    viewer.ViewerPrint_Action();
    EXPECT_EQ(printed, QList<int>{4});
    EXPECT_TRUE(fax->Viewed()) << "shown from the incoming queue";
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Invoice"));
}

TEST_F(ViewerDownload, AFailedRetrievalShowsTheServersMessageAndLeavesThePagesAlone) {
    simulator.SetFault(QStringLiteral("cmdRetrieveFax"),
                       {{QStringLiteral("fault"), QJsonArray{5, "No such fax"}}});
    QString expected;
    // Makes the same request directly to learn the server's message. The fault stays set, so the
    // viewer's own fetch fails alike; without an exception the text stays empty and the assertion
    // below stops the test.
    try {
        OnWorker([&] { FXAccountRequests(account).GetFax(fax, nullptr); });
    } catch (const FXCommandException& failure) {
        expected = failure.Message();
    }
    ASSERT_FALSE(expected.isEmpty());

    FXViewerWindow viewer(FXSessionContext::Current(), fax, account);
    viewer.Show();
    ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    EXPECT_EQ(viewer.ViewPane()->Message(), expected);
    EXPECT_EQ(viewer.Page(), 0);
    // The menus hold what the queue's entry gave them on opening.
    EXPECT_EQ(viewer.ViewerPagesPopup()->RowCount(), 3);
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowCount(), 0);
    EXPECT_FALSE(viewer.ViewerZoomPopup()->isEnabled());
    EXPECT_TRUE(viewer.ProgressMessage().isEmpty());
}

TEST_F(ViewerDownload, AViewerClosedWhileItsFaxIsFetchedIsLeftAlone) {
    simulator.SetFault(QStringLiteral("cmdRetrieveFax"), {{QStringLiteral("delay"), 3}});
    FXViewerWindow viewer(FXSessionContext::Current(), fax, account);
    viewer.Show();
    // Proves that the close below falls in the middle of the fetch.
    ASSERT_TRUE(viewer.Downloading());
    viewer.Close();
    // Waits for the worker itself, so that a late result would have had its chance to reach the
    // closed viewer.
    ASSERT_TRUE(WaitFor([&] { return !viewer.WorkersRunning(); }, 20000));
    EXPECT_TRUE(viewer.ViewPane()->Message().isEmpty());
    EXPECT_TRUE(viewer.ViewPane()->Image().isNull());
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowCount(), 0);
    EXPECT_FALSE(fax->Viewed());
}
