#include "TestItemsController.h"
#include "TestRecords.h"
#include "model/FXChangeBatch.h"
#include "platform/UiThread.h"
#include "ui/listkit/FXListBox.h"

#include "support/TestServices.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Counts the rows it is asked for by index: what a lookup by scanning the rows costs.
class VisitCountingController : public TestItemsController {
public:
    int visits = 0;

protected:
    std::shared_ptr<FXObject> ViewObjectAt(int row) override {
        ++visits;
        return TestItemsController::ViewObjectAt(row);
    }
};

} // namespace

// Every other item of a long sorted list leaves, one notice each: the rows of the others stay
// in their order, each removal finds its row without walking the list, and within a batch of
// notices the rows leave at its end in one pass, keeping the selection of the rows that stay.
TEST(ListBoxRemoval, ManyRowsLeaveOneNoticeAtATimeForAboutARowEach) {
    platform::UiThread::Attach();
    TestServices services;
    constexpr int kItems = 2000;
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "within a batch of notices" : "one notice at a time");
        auto folder = std::make_shared<TestFolder>();
        folder->Fill(kItems);
        auto controller = std::make_shared<VisitCountingController>();
        controller->SortedColumn = 1;
        controller->SortAscending = false;
        controller->SetModel(folder);
        FXListBox list;
        list.SetMultipleSelection(true);
        list.SetController(controller);
        ASSERT_EQ(list.RowCount(), kItems);
        const std::shared_ptr<FXObject> kept = folder->Item(kItems - 2);
        const std::shared_ptr<FXObject> leaving = folder->Item(kItems - 1);
        list.SetSelected(list.Rows()->RowOf(kept.get()), true);
        list.SetSelected(list.Rows()->RowOf(leaving.get()), true);
        QSignalSpy removals(list.Rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy layouts(list.Rows(), &QAbstractItemModel::layoutChanged);
        controller->visits = 0;
        {
            std::optional<FXChangeBatch> batch;
            if (batched)
                batch.emplace();
            for (int i = kItems - 1; i >= 0; i -= 2)
                folder->Remove(folder->Item(i));
            EXPECT_EQ(list.Rows()->RowOf(leaving.get()), -1) << "a removed row is found no more";
        }
        EXPECT_LE(controller->visits, kItems / 2) << "rows visited for " << kItems / 2 << " removals";
        EXPECT_EQ(removals.count() + layouts.count(), batched ? 1 : kItems / 2);
        ASSERT_EQ(list.RowCount(), kItems / 2);
        for (int row = 0; row < list.RowCount(); ++row)
            ASSERT_EQ(list.Cell(row, 1).toInt(), kItems - 2 - 2 * row) << row;
        EXPECT_EQ(list.Rows()->RowOf(kept.get()), 0);
        EXPECT_EQ(list.SelectedObjects(), std::vector<std::shared_ptr<FXObject>>{kept});
        list.SetController(nullptr);
    }
}

// An object shown in more than one row loses all of them, also when a batch of notices removes
// it, and the lookups find the rows of the others where they are once the batch ends.
TEST(ListBoxRemoval, AnObjectShownTwiceLeavesWithBothRowsInABatch) {
    platform::UiThread::Attach();
    TestServices services;
    auto folder = std::make_shared<TestFolder>();
    folder->Fill(6);
    auto controller = std::make_shared<TestItemsController>();
    controller->SetModel(folder);
    FXListBox list;
    list.SetController(controller);
    const std::shared_ptr<FXObject> twice = folder->Item(1);
    list.InsertRow(4, false, twice);
    {
        const FXChangeBatch batch;
        folder->Remove(twice);
        folder->Remove(folder->Item(3));
    }
    ASSERT_EQ(list.RowCount(), 4);
    for (int row = 0; row < list.RowCount(); ++row) {
        EXPECT_NE(list.Rows()->RowObject(row), twice) << row;
        EXPECT_EQ(list.Rows()->RowOf(list.Rows()->RowObject(row).get()), row);
    }
}
