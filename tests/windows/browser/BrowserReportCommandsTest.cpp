/*
 * Checks that the report commands are enabled only for an online account or one of its folders,
 * and that each run opens a new report window on the right queue. The fixture loads two incoming
 * faxes and one outgoing fax through a request, so the reports have known contents. The test finds
 * each new report by comparing the list of open windows before and after the command, and reads
 * its items once the report has been built.
 */
#include "BrowserWindowFixture.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingQueue.h"
#include "rpc/FXAccountRequests.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/reports/FXReporterWindow.h"

#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <gtest/gtest.h>

namespace {

class BrowserReportCommandsTest : public QueueTest {
protected:
    BrowserReportCommandsTest() {
        offline->SetName(QStringLiteral("Offline"));
        offline->SetParentIsApplication(true);
        account->SetParentIsApplication(true);
        registry.accounts << account << offline;
        SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))},
                  {Outgoing(11, QStringLiteral("Waiting"))});
        // The tests read the queues without waiting, so the fetch has to be complete when OnWorker
        // returns.
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    }
    // The commands open the reports and nothing in the test owns them, so they are deleted here,
    // while the accounts they show still exist.
    ~BrowserReportCommandsTest() override {
        for (FXReporterWindow* report : Reports())
            FXWindow::Delete(report);
    }

    // Gives a list of its own, so the destructor can delete windows while walking it.
    static QList<FXReporterWindow*> Reports() {
        QList<FXReporterWindow*> reports;
        for (FXWindow* window : FXWindow::Windows())
            if (auto* report = qobject_cast<FXReporterWindow*>(window))
                reports << report;
        return reports;
    }

    std::shared_ptr<FXAccount> offline = FXAccount::New();
    BrowserSetup browser{services, session};
};

} // namespace

// The report commands need an online account in the selection, its own row or one of its
// folders; each opens a further report on the queue it names.
TEST_F(BrowserReportCommandsTest, ReportsOfTheSelectedAccountWhileItIsOnline) {
    FXBrowserWindow& window = browser.Window();
    FXListBox* folders = window.FolderList();
    // The queues get rows of their own only under an opened account, and the cases below look
    // those rows up.
    folders->SetExpanded(folders->Rows()->RowOf(account.get()), true);
    FXMenuBar* bar = FXMenuBar::Instance();
    const QString commands[] = {QStringLiteral("MenuIncomingFaxesReport"),
                                QStringLiteral("MenuOutgoingFaxesReport")};
    const struct Case {
        const char* name;
        const FXObject* folder;
        bool enabled;
    } cases[] = {
        {"nothing selected", nullptr, false},
        {"online account", account.get(), true},
        {"its outgoing queue", account->OutgoingQueue().get(), true},
        {"offline account", offline.get(), false},
    };
    for (const Case& c : cases) {
        folders->SetListIndex(c.folder ? folders->Rows()->RowOf(c.folder) : -1);
        bar->UpdateMenus(&window);
        for (const QString& command : commands)
            EXPECT_EQ(bar->Find(command)->Enabled(), c.enabled) << c.name << " " << command.toStdString();
    }

    // The incoming queue stays selected for all three runs, so the outgoing report shows that the
    // command, not the selected folder, picks the queue.
    folders->SetListIndex(folders->Rows()->RowOf(account->IncomingQueue().get()));
    // The command field is an index into commands. The third entry repeats the first and must open
    // another window, not bring back the earlier one.
    const struct Opened {
        int command;
        std::shared_ptr<FXFolder> queue;
        int items;
    } opened[] = {
        {0, account->IncomingQueue(), 2},
        {1, account->OutgoingQueue(), 1},
        {0, account->IncomingQueue(), 2},
    };
    for (const Opened& o : opened) {
        const QList<FXReporterWindow*> before = Reports();
        bar->UpdateMenus(&window);
        EXPECT_TRUE(bar->Dispatch(bar->Find(commands[o.command]), &window));
        QList<FXReporterWindow*> reports = Reports();
        ASSERT_EQ(reports.size(), before.size() + 1);
        // Leaves only the window just opened: on the third run, three reports less the two seen
        // before.
        reports.removeIf([&](FXReporterWindow* report) { return before.contains(report); });
        FXReporterWindow* report = reports.first();
        EXPECT_EQ(report->Folder(), o.queue);
        EXPECT_TRUE(report->isVisible());
        // The report is filled after it is shown, so its items are counted only once its first
        // rebuild is done.
        ASSERT_TRUE(WaitFor([&] { return report->Rebuilds() == 1; }, 10000));
        EXPECT_EQ(report->Items().size(), o.items);
    }
}
