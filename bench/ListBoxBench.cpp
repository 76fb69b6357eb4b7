// A list box bound to a controller over a folder of 100,000 faxes, offscreen: the populate,
// a re-sort by another column and one row update, and the memory each row takes.
// Goals: populate under 0.1 s, re-sort under 0.05 s, a row update under 1 ms, 2 KB a row at most.

#include "model/FXFolder.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/HeapTuning.h"
#include "rpc/FXServerTime.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxController.h"

#include "ListBench.h"

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A plain folder of faxes: the queues' own duplicate checks are not what is measured here.
class FaxFolder : public FXFolder {
public:
    int Count() const override { return static_cast<int>(mFaxes.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return mFaxes.at(index); }
    void Fill(int count) {
        // Dated as the queue reader dates a server's faxes: local time at a fixed offset, which
        // converts without a zone lookup.
        FXServerTime time;
        const qint64 start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).toSecsSinceEpoch();
        for (int i = 0; i < count; ++i) {
            auto fax = std::make_shared<FXIncomingFax>();
            fax->SetSender(QStringLiteral("Sender %1").arg((i * 7919) % 5000));
            fax->SetSubject(QStringLiteral("Invoice %1 for order %2").arg(i).arg((i * 31) % 977));
            fax->SetStatus(i % 3 ? QStringLiteral("Received") : QStringLiteral("Viewed"));
            fax->SetSenderNumber(QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0')));
            fax->SetDateTime(time.Local(start + static_cast<qint64>(i) * 104729 % 3000000));
            fax->SetPageCount(1 + i % 12);
            fax->SetParent(shared_from_this());
            mFaxes.push_back(fax);
        }
    }
    std::shared_ptr<FXIncomingFax> Fax(int index) const { return mFaxes.at(index); }

private:
    std::vector<std::shared_ptr<FXIncomingFax>> mFaxes;
};

// The incoming queue's columns: sender, fax number, subject, date, pages, status; the tags
// hold the sort keys.
class FaxController : public FXListBoxController {
protected:
    int ColumnCount() override { return 6; }
    QString ColumnHeadings() override {
        return QStringLiteral("Sender\tNumber\tSubject\tDate\tPages\tStatus");
    }
    int RowCount() override { return Folder()->Count(); }
    std::shared_ptr<FXObject> ModelObjectAt(int index) override { return Folder()->Item(index); }
    void CellData(FXObject* object, int column, QString& text, QVariant& tag) override {
        const auto* fax = static_cast<const FXIncomingFax*>(object);
        switch (column) {
        case 0:
            text = fax->Sender();
            break;
        case 1:
            text = fax->SenderNumber();
            break;
        case 2:
            text = fax->Subject();
            break;
        case 3:
            text = QLocale::c().toString(fax->DateTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
            tag = fax->DateTime().isValid() ? fax->DateTime().toSecsSinceEpoch() : 0;
            return;
        case 4:
            text = QString::number(fax->PageCount());
            tag = fax->PageCount();
            return;
        default:
            text = fax->Status();
            break;
        }
        tag = QVariant();
    }
    bool CompareRows(int row1, int row2, int column, int& result) override {
        if (column != 3 && column != 4)
            return false;
        const qint64 a = View()->CellTag(row1, column).toLongLong();
        const qint64 b = View()->CellTag(row2, column).toLongLong();
        result = a < b ? -1 : a > b ? 1 : 0;
        return true;
    }
    bool SortKey(int row, int column, qint64& key) override {
        if (column != 3 && column != 4)
            return false;
        key = View()->CellTag(row, column).toLongLong();
        return true;
    }
    bool UpdateView(FXObject* source, const QString& /*hint*/) override {
        if (source != Model())
            UpdateRow(source);
        return false;
    }

private:
    FaxFolder* Folder() const { return dynamic_cast<FaxFolder*>(Model()); }
};

using Bound = BoundList<FaxFolder, FaxController>;

void Populate(benchmark::State& state) {
    MeasurePopulate<FaxFolder, FaxController>(state, 0.1);
}

void ResortByDate(benchmark::State& state) {
    MeasureResort<FaxFolder, FaxController>(state, 3);
}

void ResortBySubject(benchmark::State& state) {
    Bound& bound = Bound::Shared();
    for (auto _ : state)
        bound.list.PressHeader(2);
    state.counters["goal_s"] = 0.05;
}

void UpdateOneRow(benchmark::State& state) {
    Bound& bound = Bound::Shared();
    bound.list.PressHeader(2);
    int round = 0;
    for (auto _ : state) {
        // A status change rewrites one cell of a row near the end, outside the sorted column.
        bound.folder->Fax(BenchFaxes() - 1 - round % 100)->SetStatus(QStringLiteral("Status %1").arg(round));
        ++round;
    }
    state.counters["goal_s"] = 0.001;
}

} // namespace

BENCHMARK(MeasureRowMemory<FaxFolder, FaxController>)
    ->Name("listbox-memory-per-row")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Populate)->Name("listbox-populate")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortByDate)->Name("listbox-resort-date")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortBySubject)->Name("listbox-resort-subject")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(UpdateOneRow)->Name("listbox-row-update")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The heap behaves as in the client, which tunes it at start.
    platform::HeapTuning::Apply();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The shared list sorts by subject, ascending.
    Bound::prepareShared = [](FaxController& controller) {
        controller.SortedColumn = 2;
        controller.SortAscending = true;
    };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The list box goes before the application object.
    Bound::Release();
    return 0;
}
