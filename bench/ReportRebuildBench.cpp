// A report window's rebuild over an outgoing queue of 100,000 faxes, offscreen, with the
// program's texts: the walk through the status filters (sent and failed faxes left out), the
// sort by date, newest first, the page count and the painting of the first page.
// Goal: under 0.3 s.

#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXFaxID.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "rpc/FXSessionContext.h"
#include "windows/reports/FXReporterWindow.h"

#include "ServicesMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFaxes = 100000;

std::shared_ptr<FXAccount> FilledAccount() {
    auto account = FXAccount::New();
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    const char* statuses[] = {"Sent", "Waiting", "Failed: busy", "Rejected", "Sending"};
    for (int i = 0; i < kFaxes; ++i) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetID(FXFaxID(i + 1));
        fax->SetSender(QStringLiteral("User %1").arg(i % 40));
        auto recipient = std::make_shared<FXContact>();
        recipient->SetValue(QStringLiteral("FullName"), QStringLiteral("Contact %1").arg((i * 7919) % 5000));
        recipient->SetValue(QStringLiteral("FaxNumber"),
                            QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0')));
        fax->AppendRecipient(recipient, {});
        fax->SetSubject(QStringLiteral("Invoice %1 for order %2").arg(i).arg((i * 31) % 977));
        fax->SetStatus(QLatin1String(statuses[i % 5]));
        fax->SetDateTime(start.addSecs(static_cast<qint64>(i) * 104729 % 30000000));
        fax->SetState(i % 7 == 0 ? 2 : 0);
        account->OutgoingQueue()->Append(fax);
    }
    return account;
}

void Rebuild(benchmark::State& state) {
    const std::shared_ptr<FXAccount> account = FilledAccount();
    const FXSessionContext session;
    FXReporterWindow window(account->OutgoingQueue(), session, {});
    window.show();
    window.ReporterIncludeSent()->click();
    window.ReporterIncludeFailed()->click();
    // The rebuilds run here, not from the window's timer.
    window.RefreshTimer()->stop();
    for (auto _ : state)
        window.RefreshTimer_Action();
    state.counters["faxes"] = static_cast<double>(window.Items().size());
    state.counters["goal_s"] = 0.3;
    window.Close();
}

} // namespace

BENCHMARK(Rebuild)->Name("report-rebuild")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return RunWithServices<QApplication>(argc, argv);
}
