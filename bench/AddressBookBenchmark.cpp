// Loading a server address book list of 10,000 contacts, each in a group of its own: every
// line looks its group up by name, so a walk over the groups would make the load quadratic.
// Goal: under 1 s.
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContactHelper.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// NV_BENCH_GROUPS overrides the list's size for a quick run.
const int kGroups =
    qEnvironmentVariableIsSet("NV_BENCH_GROUPS") ? qEnvironmentVariableIntValue("NV_BENCH_GROUPS") : 10000;

QString ServerList() {
    QString text = QStringLiteral("ID\tName\tFax Number\tGroups\n");
    for (int i = 0; i < kGroups; ++i)
        text += QStringLiteral("%1\tContact %1\t+1 555 %2\t\\tGroup %1\\t\n")
                    .arg(i)
                    .arg(i % 10000, 4, 10, QLatin1Char('0'));
    return text;
}

void LoadGroups(benchmark::State& state) {
    const QString list = ServerList();
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_shared<FXAddressBook>();
        std::shared_ptr<FXAccount> account = FXAccount::New();
        account->SetSessionID(QStringLiteral("bench"));
        state.ResumeTiming();
        book->LoadServerContacts(*account, list);
        state.PauseTiming();
        if (book->Count(nullptr) != kGroups)
            state.SkipWithError("the list's groups did not all arrive");
        FXContactHelper::CloseSession(account->SessionID());
        account.reset();
        book.reset();
        state.ResumeTiming();
    }
    state.counters["goal_s"] = 1;
}

} // namespace

BENCHMARK(LoadGroups)->Name("addressbook-groups-load")->Unit(benchmark::kMillisecond)->Iterations(3);
