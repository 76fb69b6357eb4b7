// A list box bound to a controller over a folder of 100,000 faxes, offscreen: the populate,
// a re-sort by another column and one row update, and the memory each row takes.
// Goals: populate under 1 s, re-sort under 0.3 s, a row update under 1 ms, 2 KB a row at most.

#include "model/FXFolder.h"
#include "model/fax/FXIncomingFax.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxController.h"

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// NV_BENCH_FAXES overrides the folder's size for a quick run.
const int kFaxes =
    qEnvironmentVariableIsSet("NV_BENCH_FAXES") ? qEnvironmentVariableIntValue("NV_BENCH_FAXES") : 100000;

// A plain folder of faxes: the queues' own duplicate checks are not what is measured here.
class FaxFolder : public FXFolder {
public:
    int Count() const override { return static_cast<int>(mFaxes.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return mFaxes.at(index); }
    void Fill(int count) {
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        for (int i = 0; i < count; ++i) {
            auto fax = std::make_shared<FXIncomingFax>();
            fax->SetSender(QStringLiteral("Sender %1").arg((i * 7919) % 5000));
            fax->SetSubject(QStringLiteral("Invoice %1 for order %2").arg(i).arg((i * 31) % 977));
            fax->SetStatus(i % 3 ? QStringLiteral("Received") : QStringLiteral("Viewed"));
            fax->SetSenderNumber(QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0')));
            fax->SetDateTime(start.addSecs(static_cast<qint64>(i) * 104729 % 3000000));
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
    bool UpdateView(FXObject* source, const QString& /*hint*/) override {
        if (source != Model())
            UpdateRow(source);
        return false;
    }

private:
    FaxFolder* Folder() const { return dynamic_cast<FaxFolder*>(Model()); }
};

struct Bound {
    Bound() {
        folder->Fill(kFaxes);
        controller->SortedColumn = 2;
        controller->SortAscending = true;
        controller->SetModel(folder);
        list.resize(800, 600);
        list.show();
        list.SetController(controller);
    }
    std::shared_ptr<FaxFolder> folder = std::make_shared<FaxFolder>();
    std::shared_ptr<FaxController> controller = std::make_shared<FaxController>();
    FXListBox list;
};

std::unique_ptr<Bound> gBound;

Bound& Shared() {
    if (!gBound)
        gBound = std::make_unique<Bound>();
    return *gBound;
}

double Resident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// Runs first: the memory the rows take, measured around one populate of an empty list.
void PopulateMemory(benchmark::State& state) {
    auto folder = std::make_shared<FaxFolder>();
    folder->Fill(kFaxes);
    auto controller = std::make_shared<FaxController>();
    controller->SetModel(folder);
    double perRow = 0;
    for (auto _ : state) {
        FXListBox list;
        malloc_trim(0);
        const double before = Resident();
        list.SetController(controller);
        perRow = (Resident() - before) / kFaxes;
        list.SetController(nullptr);
    }
    state.counters["measure_KB"] = perRow / 1024;
    state.counters["goal_KB"] = 2;
}

void Populate(benchmark::State& state) {
    Bound& bound = Shared();
    for (auto _ : state)
        bound.controller->Populate();
    state.counters["rows"] = bound.list.RowCount();
    state.counters["goal_s"] = 1;
}

void ResortByDate(benchmark::State& state) {
    Bound& bound = Shared();
    bool ascending = true;
    for (auto _ : state) {
        bound.list.SetColumnSortDirection(3, ascending ? FXDragListBox::SortAscending
                                                       : FXDragListBox::SortDescending);
        bound.list.PressHeader(3);
        ascending = !ascending;
    }
    state.counters["goal_s"] = 0.3;
}

void ResortBySubject(benchmark::State& state) {
    Bound& bound = Shared();
    for (auto _ : state)
        bound.list.PressHeader(2);
    state.counters["goal_s"] = 0.3;
}

void UpdateOneRow(benchmark::State& state) {
    Bound& bound = Shared();
    bound.list.PressHeader(2);
    int round = 0;
    for (auto _ : state) {
        // A status change rewrites one cell of a row near the end, outside the sorted column.
        bound.folder->Fax(kFaxes - 1 - round % 100)->SetStatus(QStringLiteral("Status %1").arg(round));
        ++round;
    }
    state.counters["goal_s"] = 0.001;
}

} // namespace

BENCHMARK(PopulateMemory)->Name("listbox-memory-per-row")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Populate)->Name("listbox-populate")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortByDate)->Name("listbox-resort-date")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortBySubject)->Name("listbox-resort-subject")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(UpdateOneRow)->Name("listbox-row-update")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The list box goes before the application object.
    gBound.reset();
    return 0;
}
