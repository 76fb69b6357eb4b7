/*
 * Tests the strip that pictures the first pages of the selected faxes above the item list. The
 * fixture loads ten incoming faxes from the server and gives the host an account, a folder and a
 * selection. A test then changes host.items, refreshes, and reads captions, message and request
 * counts from the strip and the simulator. Fetching and reading go on after the refresh call
 * returns, so results count only once both have ended. Other tests cover the double click, the
 * division of the space between strip and list, and the hidden strip in the list view.
 */
#include "PreviewHost.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace {

// A logged-in account with ten incoming faxes, and the main window's strip over the test's
// selection in the strip view.
class PictureFlow : public QueueTest {
protected:
    // The order matters: the queues must be set before they are requested, and the faxes must be
    // loaded before they can be looked up by ID. The strip view is switched on last, when the host
    // has its account and folder.
    PictureFlow() {
        SetPreviewTexts(services);
        QJsonArray incoming;
        for (int id = 1; id <= 10; ++id)
            incoming.append(Incoming(id, QStringLiteral("Fax %1").arg(id)));
        SetQueues(incoming, {});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        for (int id = 1; id <= 10; ++id)
            queued << account->IncomingQueue()->FaxWithID(FXFaxID(id));
        host.account = account;
        host.folder = account->IncomingQueue();
        host.flow->ViewSelection(1);
    }

    // The strip once the fetches it started and its reading of their pages have ended.
    void Refresh() {
        // Both ends are awaited because a fetched page still has to be read. A timeout here ends
        // only this helper, and the calling test goes on.
        host.flow->RefreshPictureFlow();
        ASSERT_TRUE(WaitFor([&] { return !host.WorkersRunning() && !host.strip->Reading(); }));
    }
    QStringList Captions() {
        QStringList captions;
        // A caption is available only for the current picture, so each one is made current in
        // turn, and the first again at the end.
        for (int index = 0; index < host.strip->Count(); ++index) {
            host.strip->SetValue(index);
            captions << host.strip->Caption();
        }
        host.strip->SetValue(0);
        return captions;
    }
    // Counts since the start of the test, not since the last refresh.
    int PreviewRequests() const {
        int requests = 0;
        for (int id = 1; id <= 10; ++id)
            requests += simulator.CallCount(QStringLiteral("/fax/in/%1/preview.tif").arg(id));
        return requests;
    }
    // Local faxes of the incoming queue's kind; the one named "Blank" has no page.
    static QList<std::shared_ptr<FXObject>> LocalFaxes(const QStringList& subjects) {
        QList<std::shared_ptr<FXObject>> faxes;
        for (const QString& subject : subjects) {
            // A null name makes LocalFax leave out the attachment, which is what gives the fax no
            // page.
            const QString file =
                subject == QLatin1String("Blank")
                    ? QString()
                    : WritePage(TemporaryHome::Path() + QLatin1Char('/') + subject + ".tif", 300);
            faxes << LocalFax<FXIncomingFax>(subject, file);
        }
        return faxes;
    }

    PreviewHost host{session};
    QList<std::shared_ptr<FXObject>> queued;
};

TEST_F(PictureFlow, ShowsTheFirstPageOfUpToNineSelectedFaxes) {
    const auto local = LocalFaxes({QStringLiteral("Left"), QStringLiteral("Blank"), QStringLiteral("Right")});
    struct Row {
        const char* name;
        QList<std::shared_ptr<FXObject>> items;
        QStringList captions;
        QString message;
        // The running total of requests, so the order of the rows counts: ten faxes exceed the
        // limit and fetch nothing, nine fetch nine, and the total stays at 9 when the same nine
        // return.
        int requests;
    };
    const Row rows[] = {
        {"ten queued faxes", queued, {}, QStringLiteral("ViewerSelectionLimitReached"), 0},
        {"nine queued faxes, fetched",
         queued.mid(0, 9),
         {"Fax 1", "Fax 2", "Fax 3", "Fax 4", "Fax 5", "Fax 6", "Fax 7", "Fax 8", "Fax 9"},
         {},
         9},
        {"contacts",
         {std::make_shared<FXContact>(), std::make_shared<FXContact>()},
         {},
         QStringLiteral("ViewerNoSelectionMessage"),
         9},
        {"three, the middle one without a page",
         local,
         {"Left", "Right"},
         QStringLiteral("ViewerNoPreviewMessage"),
         9},
        {"nothing", {}, {}, QStringLiteral("ViewerNoSelectionMessage"), 9},
        {"the nine again, kept",
         queued.mid(0, 9),
         {"Fax 1", "Fax 2", "Fax 3", "Fax 4", "Fax 5", "Fax 6", "Fax 7", "Fax 8", "Fax 9"},
         {},
         9},
    };
    for (const Row& row : rows) {
        host.items = row.items;
        Refresh();
        EXPECT_EQ(Captions(), row.captions) << row.name;
        EXPECT_EQ(host.strip->Message(), row.message) << row.name;
        EXPECT_EQ(PreviewRequests(), row.requests) << row.name;
    }
    EXPECT_EQ(host.flow->PicturedFaxes().size(), 9);
    EXPECT_TRUE(account->IncomingQueue()->FaxWithID(FXFaxID(9))->Viewed())
        << "a pictured fax of the queue counts as viewed";
    // Fax 10 was only part of the selection over the limit, which pictured nothing.
    EXPECT_FALSE(account->IncomingQueue()->FaxWithID(FXFaxID(10))->Viewed());

    host.flow->ViewSelection(0);
    // These three already have their pages, so the empty strip is due to the view and not to a
    // missing preview.
    host.items = queued.mid(0, 3);
    Refresh();
    EXPECT_EQ(host.strip->Count(), 0) << "the list view only empties the strip";
    EXPECT_TRUE(host.flow->PicturedFaxes().isEmpty());
}

TEST_F(PictureFlow, ADoubleClickOpensThePicturesFaxAloneWhileViewing) {
    RecordingOpener opener;
    // The fax without a page sits in the middle so that pictures and faxes count differently:
    // picture 1 belongs to fax 2.
    const auto faxes = LocalFaxes({QStringLiteral("Left"), QStringLiteral("Blank"), QStringLiteral("Right")});
    host.items = faxes;
    Refresh();
    // The host turns dropping on when it creates the strip, so the controller must have turned it
    // off.
    EXPECT_FALSE(host.strip->AllowDrop()) << "a dropped picture would belong to no fax";

    // Viewing is not enabled outside the fax folders: nothing changes.
    host.folder = nullptr;
    host.strip->SetValue(1);
    emit host.strip->DoubleClick(10, 10);
    EXPECT_EQ(host.items, faxes);
    EXPECT_TRUE(opener.viewers.isEmpty());

    host.folder = account->IncomingQueue();
    emit host.strip->DoubleClick(10, 10);
    ASSERT_EQ(opener.viewers.size(), 1);
    EXPECT_EQ(opener.viewers[0].fax, faxes[2]) << "the second picture is the third fax's";
    // The selection shrinks from three faxes to the one opened.
    EXPECT_EQ(host.items, QList<std::shared_ptr<FXObject>>{faxes[2]});
}

TEST_F(PictureFlow, TheStripViewTakesTheUpperHalfOfTheListOnce) {
    EXPECT_TRUE(host.strip->isVisibleTo(&host));
    EXPECT_TRUE(host.strip->isEnabled());
    // The fixture has already switched to the strip view, so this is the second call, and it must
    // not halve the list again. Of the list's height of 388 the strip gets 194, and the list
    // starts at 88 + 194 = 282.
    host.flow->ViewSelection(1);
    EXPECT_EQ(host.RectOf(host.strip), QRect(198, 88, 562, 194));
    EXPECT_EQ(host.RectOf(host.itemList), QRect(198, 282, 562, 194));
    host.flow->ViewSelection(0);
    EXPECT_FALSE(host.strip->isVisibleTo(&host));
    EXPECT_EQ(host.RectOf(host.itemList), QRect(198, 88, 562, 388));
}

// Back in the list view the strip stays hidden however the bar beside it or the window moves.
TEST_F(PictureFlow, TheListViewKeepsTheStripHiddenThroughMovesOfTheBarAndTheWindow) {
    ASSERT_TRUE(host.ShowLaidOut());
    host.flow->ViewSelection(0);
    // Moving the bar and resizing the window both lay the controls out again, which must not bring
    // the strip back.
    host.vertical->setPosition(240);
    host.resize(host.width() + 200, host.height() + 150);
    // The resize takes effect through events, so the check waits until the content has outgrown
    // its first height of 476.
    ASSERT_TRUE(WaitFor([&] { return host.Content()->height() > 476; }, 10000));
    EXPECT_FALSE(host.strip->isVisibleTo(&host));

    host.flow->ViewSelection(1);
    EXPECT_TRUE(host.strip->isVisibleTo(&host));
    host.vertical->setPosition(260);
    EXPECT_TRUE(host.strip->isVisibleTo(&host)) << "the strip view keeps it shown";
}

} // namespace
