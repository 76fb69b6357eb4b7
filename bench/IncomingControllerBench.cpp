// The incoming queue's own list controller over 100,000 faxes, offscreen, with the program's
// texts: the populate, a re-sort by date, and the memory each row takes.
// Goals: populate under 1 s, re-sort under 0.3 s, 2 KB a row at most.

#include "base/AppServices.h"
#include "base/FXLocalization.h"
#include "base/FXVersion.h"
#include "model/FXFolder.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/SpecialFolders.h"
#include "ui/browser/FXIncomingQueueController.h"
#include "ui/listkit/FXListBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// NV_BENCH_FAXES overrides the queue's size for a quick run.
const int kFaxes =
    qEnvironmentVariableIsSet("NV_BENCH_FAXES") ? qEnvironmentVariableIntValue("NV_BENCH_FAXES") : 100000;

// The program's default texts and a preference store; everything else is silent.
class BenchServices : public AppServices {
public:
    BenchServices()
        : mTexts(QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
                 QString()) {
        mTexts.SetLanguage(QStringLiteral("en"));
        SetCurrent(this);
    }
    ~BenchServices() override { SetCurrent(nullptr); }

protected:
    void WriteLog(const QString& message, const QString& detail) override {
        std::fprintf(stderr, "%s %s\n", qPrintable(message), qPrintable(detail));
    }
    QString LookUpText(const QString& key, const QStringList& arguments) const override {
        return mTexts.LocalizedString(key, arguments);
    }
    void NotifyApplication(FXObject*, const QString&) override {}
    void ShowAlert(const QString&) override {}
    void ShowNotice(const QString&, const QString&) override {}
    void HandleError(const std::exception_ptr&) override {}
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    FXPreferences* ApplicationPreferences() const override { return &mPreferences; }

private:
    FXLocalization mTexts;
    mutable FXPreferences mPreferences;
    std::shared_ptr<FXVersion> mVersion = std::make_shared<FXVersion>();
};

// A plain folder of incoming faxes: the queue's duplicate checks are not what is measured.
class FaxFolder : public FXFolder {
public:
    int Count() const override { return static_cast<int>(mFaxes.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return mFaxes.at(index); }
    void Fill(int count) {
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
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
                fax->SetDateTime(start.addSecs(static_cast<qint64>(i) * 104729 % 30000000));
            fax->SetPageCount(1 + i % 12);
            fax->SetParent(shared_from_this());
            mFaxes.push_back(fax);
        }
    }

private:
    std::vector<std::shared_ptr<FXIncomingFax>> mFaxes;
};

struct Bound {
    Bound() {
        folder->Fill(kFaxes);
        controller->SetModel(folder);
        list.resize(800, 600);
        list.show();
        list.SetController(controller);
    }
    std::shared_ptr<FaxFolder> folder = std::make_shared<FaxFolder>();
    std::shared_ptr<FXIncomingQueueController> controller = std::make_shared<FXIncomingQueueController>();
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
    auto controller = std::make_shared<FXIncomingQueueController>();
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
        bound.list.SetColumnSortDirection(FXIncomingQueueController::Date,
                                          ascending ? FXDragListBox::SortAscending : FXDragListBox::SortDescending);
        bound.list.PressHeader(FXIncomingQueueController::Date);
        ascending = !ascending;
    }
    state.counters["goal_s"] = 0.3;
}

} // namespace

BENCHMARK(PopulateMemory)->Name("incoming-controller-memory-per-row")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Populate)->Name("incoming-controller-populate")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ResortByDate)->Name("incoming-controller-resort-date")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The preference store binds its file under the home; the run leaves the real one alone.
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    QApplication app(argc, argv);
    BenchServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The list box goes before the services and the application object.
    gBound.reset();
    return 0;
}
