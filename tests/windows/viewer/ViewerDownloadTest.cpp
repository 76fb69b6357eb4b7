#include "ViewerFixture.h"

#include "base/FXExceptions.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/OnWorker.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"

#include <QJsonArray>

namespace {

// The demo account's one incoming fax, known only from its queue, in a viewer of its own.
class ViewerDownload : public QueueTest {
protected:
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
    ASSERT_EQ(fax->AttachmentCount(), 0);
    FXViewerWindow viewer(fax, account);
    viewer.Show();
    ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    EXPECT_EQ(viewer.Page(), 0);
    EXPECT_FALSE(viewer.ViewPane()->Image().isNull());
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowCount(), 1 + fax->AttachmentCount());
    EXPECT_EQ(viewer.ViewerPagesPopup()->RowCount(), fax->PageCount());
    EXPECT_EQ(viewer.ViewerPagesPopup()->Caption(), QStringLiteral("Page 1"));
    EXPECT_TRUE(fax->Viewed()) << "shown from the incoming queue";
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Invoice"));
}

TEST_F(ViewerDownload, AFailedRetrievalShowsTheServersMessageAndLeavesThePagesAlone) {
    simulator.SetFault(QStringLiteral("cmdRetrieveFax"),
                       {{QStringLiteral("fault"), QJsonArray{5, "No such fax"}}});
    QString expected;
    try {
        OnWorker([&] { FXAccountRequests(account).GetFax(fax, nullptr); });
    } catch (const FXCommandException& failure) {
        expected = failure.Message();
    }
    ASSERT_FALSE(expected.isEmpty());

    FXViewerWindow viewer(fax, account);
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
    FXViewerWindow viewer(fax, account);
    viewer.Show();
    ASSERT_TRUE(viewer.Downloading());
    viewer.Close();
    ASSERT_TRUE(WaitFor([&] { return !viewer.WorkersRunning(); }, 20000));
    EXPECT_TRUE(viewer.ViewPane()->Message().isEmpty());
    EXPECT_TRUE(viewer.ViewPane()->Image().isNull());
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowCount(), 0);
    EXPECT_FALSE(fax->Viewed());
}
