#include "model/FXChangeBatch.h"
#include "model/FXChangeHints.h"
#include "model/FXMonitor.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "platform/UiThread.h"

#include "support/OnWorker.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

// Records a queue's removals in their order, and the batches of notices they came in.
class RemovalRecorder final : public FXMonitor {
public:
    bool ModelChanged(FXObject* source, const QString& hint) override {
        if (hint != FXChangeHints::ItemRemoved)
            return false;
        removed.append(source);
        offUiThread += platform::UiThread::IsCurrent() ? 0 : 1;
        if (!FXChangeBatch::Open()) {
            ++unbatched;
        } else if (!mInBatch) {
            mInBatch = true;
            ++batches;
            FXChangeBatch::AtEnd(this, [this] { mInBatch = false; });
        }
        return false;
    }

    QList<FXObject*> removed;
    int batches = 0;
    int unbatched = 0;
    int offUiThread = 0;

private:
    bool mInBatch = false;
};

} // namespace

// A worker that removes many faxes of a queue hands their notices to the UI thread a slice at a
// time, each slice one batch, the faxes leaving last first as one by one: the unlisted faxes of
// a full read of the lists, then all the others as the account goes offline.
TEST(QueueRemoval, AWorkerRemovesManyFaxesInSlicesOfNoticesOnTheUiThread) {
    platform::UiThread::Attach();
    TestServices services;
    constexpr int kFaxes = 3000;
    // The most slices a walk of the whole queue takes: each walks a chunk of faxes at least.
    constexpr int kMostSlices = kFaxes / FXFaxQueue::kRemovalChunk + 1;
    auto queue = std::make_shared<FXIncomingQueue>();
    QList<std::shared_ptr<FXIncomingFax>> faxes;
    for (int id = 1; id <= kFaxes; ++id) {
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetID(FXFaxID(id));
        queue->Append(fax);
        faxes.append(fax);
    }
    RemovalRecorder recorder;
    queue->AppendMonitor(&recorder);

    OnWorker([&] { queue->RemoveFromLast([](const FXFax& fax) { return fax.ID().Value() % 2 == 1; }); });
    QList<FXObject*> expected;
    for (int index = kFaxes - 1; index >= 0; index -= 2)
        expected.append(faxes[index - 1].get());
    EXPECT_EQ(recorder.removed, expected);
    ASSERT_EQ(queue->Count(), kFaxes / 2);
    EXPECT_EQ(queue->Fax(0)->ID().Value(), 2u);

    OnWorker([&] { queue->DeleteAllFaxes(); });
    for (int index = kFaxes - 1; index >= 0; index -= 2)
        expected.append(faxes[index].get());
    EXPECT_EQ(recorder.removed, expected);
    EXPECT_EQ(queue->Count(), 0);
    EXPECT_EQ(recorder.unbatched, 0);
    EXPECT_EQ(recorder.offUiThread, 0);
    EXPECT_GE(recorder.batches, 2);
    EXPECT_LE(recorder.batches, 2 * kMostSlices);
    queue->RemoveMonitor(&recorder);
}
