// The incoming queue's own list controller over 100,000 faxes, offscreen, with the program's
// texts: the populate, a re-sort by date, and the memory each row takes.
// Goals: populate under 0.2 s, re-sort under 0.05 s, 2 KB a row at most.

#include "model/FXFolder.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXServerTime.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXIncomingQueueController.h"

#include "ListBench.h"
#include "ServicesMain.h"

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A plain folder of incoming faxes: the queue's duplicate checks are not what is measured.
class FaxFolder : public FXFolder {
public:
    int Count() const override { return static_cast<int>(mFaxes.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return mFaxes.at(index); }
    void Fill(int count) {
        // Dated as the queue reader dates a server's faxes: local time at a fixed offset, which
        // converts without a zone lookup.
        FXServerTime time;
        const qint64 start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).toSecsSinceEpoch();
        const char* statuses[] = {"Received", "Printed", "Deleted", "Failed", "Queued"};
        for (int i = 0; i < count; ++i) {
            auto fax = std::make_shared<FXIncomingFax>();
            fax->SetSender(i % 17 ? QStringLiteral("Sender %1").arg((i * 7919) % 5000) : QString());
            auto recipient = std::make_shared<FXContact>();
            recipient->SetValue(QStringLiteral("FullName"), QStringLiteral("User %1").arg(i % 40));
            fax->AppendRecipient(recipient, {});
            fax->SetSubject(QStringLiteral("Invoice %1 for order %2").arg(i).arg((i * 31) % 977));
            fax->SetStatus(QLatin1String(statuses[i % 5]));
            fax->SetSenderNumber(QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0')));
            // Every hundredth fax has no date.
            if (i % 100)
                fax->SetDateTime(time.Local(start + static_cast<qint64>(i) * 104729 % 30000000));
            fax->SetPageCount(1 + i % 12);
            fax->SetParent(shared_from_this());
            mFaxes.push_back(fax);
        }
    }

private:
    std::vector<std::shared_ptr<FXIncomingFax>> mFaxes;
};

using Bound = BoundList<FaxFolder, FXIncomingQueueController>;

void Populate(benchmark::State& state) {
    MeasurePopulate<FaxFolder, FXIncomingQueueController>(state, 0.2);
}

void ResortByDate(benchmark::State& state) {
    MeasureResort<FaxFolder, FXIncomingQueueController>(state, FXIncomingQueueController::Date);
}

} // namespace

BENCHMARK(MeasureRowMemory<FaxFolder, FXIncomingQueueController>)
    ->Name("incoming-controller-memory-per-row")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Populate)->Name("incoming-controller-populate")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortByDate)
    ->Name("incoming-controller-resort-date")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char** argv) {
    // The list box goes before the services and the application object.
    return RunWithServices<QApplication>(argc, argv, [] { Bound::Release(); });
}
