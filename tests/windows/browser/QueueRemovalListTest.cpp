#include "QueueListWindow.h"
#include "rpc/QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXCommand.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

// The incoming queue's list, counting the rows it is asked for by index: what finding a row by
// scanning the list costs.
class VisitCountingIncomingController : public FXIncomingQueueController {
public:
    using FXIncomingQueueController::FXIncomingQueueController;
    int visits = 0;

protected:
    std::shared_ptr<FXObject> ViewObjectAt(int row) override {
        ++visits;
        return FXIncomingQueueController::ViewObjectAt(row);
    }
};

class QueueRemovalListTest
    : public QueueListLiveTest<VisitCountingIncomingController, &FXAccount::IncomingQueue> {
protected:
    static constexpr int kFaxes = 2000;
    // The most slices a walk of the queue takes: each walks a chunk of faxes at least.
    static constexpr int kMostSlices = kFaxes / FXFaxQueue::kRemovalChunk + 1;

    // The server's incoming faxes from first to last, step apart.
    static QJsonArray IncomingItems(int first, int last, int step) {
        QJsonArray items;
        for (int id = first; id <= last; id += step)
            items.append(Incoming(id, QStringLiteral("Fax %1").arg(id)));
        return items;
    }

    // The shown queue lists all the faxes, its fill across turns ended.
    void ShowAll() {
        SetQueues(IncomingItems(1, kFaxes, 1), {});
        window.enabled = 0;
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        // The fill's end brings the window's controls into line.
        ASSERT_TRUE(WaitFor([&] { return window.enabled > 0; }));
        ASSERT_EQ(window.list->RowCount(), kFaxes);
        controller->visits = 0;
        window.enabled = 0;
        removals.clear();
        layouts.clear();
    }

    // The removed rows found their rows without walking the list, and left, and the window's
    // controls followed them, a slice at a time, not one by one.
    void ExpectRemovedInSlices(int removed) {
        EXPECT_LE(controller->visits, removed) << "rows visited for " << removed << " removals";
        EXPECT_GE(removals.count() + layouts.count(), 1);
        EXPECT_LE(removals.count() + layouts.count(), kMostSlices)
            << "list changes for " << removed << " rows";
        EXPECT_GE(window.enabled, 1);
        EXPECT_LE(window.enabled, kMostSlices) << "enablings for " << removed << " rows";
        window.enabled = 0;
        controller->visits = 0;
        removals.clear();
        layouts.clear();
    }

    // The list shows the even-numbered faxes only.
    void ExpectEvenFaxesShown() {
        ASSERT_EQ(window.list->RowCount(), kFaxes / 2);
        for (int row = 0; row < window.list->RowCount(); ++row)
            ASSERT_EQ(
                std::static_pointer_cast<FXIncomingFax>(window.list->Rows()->RowObject(row))->ID().Value() %
                    2,
                0u)
                << row;
    }

    QSignalSpy removals{window.list->Rows(), &QAbstractItemModel::rowsRemoved};
    QSignalSpy layouts{window.list->Rows(), &QAbstractItemModel::layoutChanged};
};

} // namespace

// The ways a long shown queue loses many faxes from a worker: a queue update that reads the
// whole lists again drops the faxes they no longer name, and a request that gets no reply takes
// the account offline, which empties the queue. Each removal finds its row without walking the
// list, and the rows leave, and the window's controls follow them, a slice of notices at a time,
// not one by one.
TEST_F(QueueRemovalListTest, ManyFaxesLeaveTheShownQueueASliceAtATime) {
    ShowAll();

    // A queue update that did not complete leaves the next one to read the whole lists.
    account->SetQueuesOutOfStep(true);
    SetQueues(IncomingItems(2, kFaxes, 2), {});
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    ExpectEvenFaxesShown();
    ExpectRemovedInSlices(kFaxes / 2);

    simulator.Stop();
    try {
        OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
        FAIL() << "the update got a reply";
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
    }
    EXPECT_FALSE(account->Online());
    EXPECT_EQ(window.list->RowCount(), 0);
    ExpectRemovedInSlices(kFaxes / 2);
}

// An update whose rows remove many faxes (State -1) takes them out of the shown queue in one
// walk, a slice of notices at a time, not with a walk of the queue and a call to the UI thread
// for each.
TEST_F(QueueRemovalListTest, AnUpdateThatRemovesManyFaxesTakesThemOutASliceAtATime) {
    ShowAll();

    SetQueues(IncomingItems(2, kFaxes, 2), {});
    OnWorker([&] { FXAccountRequests(account).GetQueueUpdates(); });
    ExpectEvenFaxesShown();
    ExpectRemovedInSlices(kFaxes / 2);
}
