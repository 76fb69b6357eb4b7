#include "platform/ComputePool.h"
#include "rpc/FXQueueListParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

namespace {
constexpr int kRows = 20000;

// About 2 MB: read in many pieces, on several threads. Blank lines and line ends of both kinds
// fall where they may, some of them on the edges of pieces.
QByteArray LongList() {
    QByteArray list = "ID\tSubject\tStatus\tFrom\r\n";
    for (int i = 0; i < kRows; ++i) {
        list += QByteArray::number(i) + "\tÜberweisung Nr. " + QByteArray::number(i) +
                " für die Abteilung Einkauf und Logistik\tReceived on line " + QByteArray::number(i % 4) +
                "\tSender " + QByteArray::number(i % 7) + (i % 3 ? "\r\n" : "\n");
        if (i % 997 == 0)
            list += "  \r\n";
    }
    return list;
}
} // namespace

TEST(LongQueueList, EveryRowArrivesOnceInTheListsOrder) {
    const QByteArray list = LongList();
    int expected = 0;
    bool whole = true;
    FXQueueListParser::ReadIncomingRows(
        list, FXQueueListParser::IncomingHeaders(list), [&](FXIncomingRow&& row) {
            whole = whole && row.id == FXFaxID(expected) &&
                    row.subject == QStringLiteral("Überweisung Nr. %1 für die Abteilung Einkauf und Logistik")
                                       .arg(expected) &&
                    row.status == QStringLiteral("Received on line %1").arg(expected % 4) &&
                    row.from == QStringLiteral("Sender %1").arg(expected % 7);
            ++expected;
        });
    EXPECT_EQ(expected, kRows);
    EXPECT_TRUE(whole);
}

// A failing row handler ends the read there; the threads reading ahead stop before the list's
// rows are gone.
TEST(LongQueueList, AFailingHandlerEndsTheReadAtItsRow) {
    const QByteArray list = LongList();
    int handled = 0;
    EXPECT_THROW(FXQueueListParser::ReadIncomingRows(list, FXQueueListParser::IncomingHeaders(list),
                                                     [&](FXIncomingRow&& row) {
                                                         ++handled;
                                                         if (row.id == FXFaxID(kRows / 2))
                                                             throw std::runtime_error("handler failed");
                                                     }),
                 std::runtime_error);
    EXPECT_EQ(handled, kRows / 2 + 1);
}

// On a busy machine no pool thread may come to the pieces: this thread then reads them itself
// instead of waiting for one.
TEST(LongQueueList, IsReadWholeWhileEveryPoolThreadIsBusy) {
    platform::ComputePool& pool = platform::ComputePool::Shared();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::future<void>> busy;
    for (int i = 0; i < pool.ThreadCount(); ++i)
        busy.push_back(pool.Run([released] { released.wait(); }));
    const QByteArray list = LongList();
    auto read = std::async(std::launch::async, [&list] {
        int rows = 0;
        FXQueueListParser::ReadIncomingRows(list, FXQueueListParser::IncomingHeaders(list),
                                            [&rows](FXIncomingRow&&) { ++rows; });
        return rows;
    });
    const bool done = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.set_value();
    for (std::future<void>& task : busy)
        task.wait();
    ASSERT_TRUE(done) << "the read waited for the busy pool";
    EXPECT_EQ(read.get(), kRows);
}
