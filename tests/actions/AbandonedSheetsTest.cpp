#include "QueueActionFixture.h"
#include "TestUserFolders.h"
#include "actions/FXAssignAction.h"
#include "actions/FXFileAction.h"
#include "actions/FXRejectAction.h"
#include "model/FXChangeHints.h"
#include "model/FXServer.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/VisibleWindow.h"
#include "ui/dialogs/FXAssignWindow.h"
#include "ui/dialogs/FXFileWindow.h"
#include "ui/dialogs/FXRejectWindow.h"
#include "ui/setup/FXLoginWindow.h"
#include "ui/setup/FXPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <functional>

namespace {

// The client's own prompts in place of the test's answers, for the object's lifetime.
class ClientPrompts : public FXPrompts {
public:
    explicit ClientPrompts(FXSessionContext& session) : mSession(session), mBefore(session.Prompts()) {
        session.SetPrompts(this);
    }
    ~ClientPrompts() override { mSession.SetPrompts(mBefore); }

private:
    FXSessionContext& mSession;
    FXSessionPrompts* mBefore;
};

// How a sheet is left unanswered by the user.
enum class Abandon { ProgramExit, WindowClosed, SessionLogout, AccountDeleted };

const char* AbandonName(Abandon way) {
    switch (way) {
    case Abandon::ProgramExit:
        return "the program exits";
    case Abandon::WindowClosed:
        return "its window closes";
    case Abandon::SessionLogout:
        return "the session logs out";
    case Abandon::AccountDeleted:
        return "the account is deleted";
    }
    return "";
}

// The visible, open window of that type; none until one shows.
} // namespace

class AbandonedSheets : public QueueActions {
protected:
    AbandonedSheets() {
        for (const char* key : {"RejectProgress", "AssignProgress", "FileProgress", "OKButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        account->Server()->Users() = QStringList{QStringLiteral("demo"), QStringLiteral("reception")};
        folders.root = TemporaryHome::Path() + QStringLiteral("/User Faxes");
        QDir(folders.root).removeRecursively();
        const QString directory = folders.root + QStringLiteral("/Archive");
        QDir().mkpath(directory);
        archive = std::make_shared<FXLocalIncomingFolder>();
        archive->SetName(QStringLiteral("Archive"));
        archive->SetFolder(directory);
        folders.folders << archive;
    }

    // Ends the sheet that shows now the given way. The program's exit is the termination
    // signal's path: QCoreApplication::exit ends the application's loop, here a loop of the
    // test's own that runs until then.
    void AbandonShownSheet(Abandon way, FXWindow& window) {
        switch (way) {
        case Abandon::ProgramExit: {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            // Should the exit never come, the loop does not run for ever.
            QTimer deadline;
            deadline.setSingleShot(true);
            QObject::connect(&deadline, &QTimer::timeout, [] {
                ADD_FAILURE() << "the loop did not end";
                QCoreApplication::exit(1);
            });
            deadline.start(20000);
            EXPECT_EQ(QCoreApplication::exec(), 0);
            break;
        }
        case Abandon::WindowClosed:
            window.Close();
            break;
        case Abandon::SessionLogout:
            OnWorker([&] { FXAccountRequests(account).Logout(); });
            break;
        case Abandon::AccountDeleted:
            // As the application removes an account: disposed, then told to the application.
            account->Dispose();
            application.Changed(account.get(), FXChangeHints::AccountRemoved);
            break;
        }
    }

    TestApplication application;
    TestUserFolders folders{session};
    std::shared_ptr<FXLocalIncomingFolder> archive;
};

// Whatever ends a sheet without the user's OK, nothing acts on it: no server command, no
// filed fax, and the worker that asked has ended with a cancel.
TEST_F(AbandonedSheets, ASheetLeftUnansweredSendsNothingAndEndsTheWorkThatAsked) {
    struct Sheet {
        const char* name;
        // Starts what shows the sheet within the window; runs until the sheet shows.
        std::function<void(HostBrowser& window)> start;
        std::function<bool()> shown;
        // Whether what the sheet was for has ended.
        std::function<bool()> ended;
        // The server calls that the sheet's OK would have caused.
        QStringList calls;
    };
    std::unique_ptr<FXAction> action;
    std::atomic<bool> asked = false;
    std::atomic<bool> answeredYes = false;
    const auto actionEnded = [&] {
        return !action->Running();
    };
    const auto workerEnded = [&] {
        return asked.load();
    };
    // A worker's sheet: on the user's OK the worker would list the queue's updates.
    const auto workerAsks = [&](HostBrowser& window, std::function<bool()> ask) {
        asked = false;
        answeredYes = false;
        window.StartWorker(
            [&, ask] {
                answeredYes = ask();
                if (answeredYes)
                    FXAccountRequests(account).GetQueueUpdates();
                asked = true;
            },
            nullptr);
    };
    const Sheet sheets[] = {
        {"reject",
         [&](HostBrowser& window) {
             window.folder = account->OutgoingQueue();
             window.items = {Out(0)};
             action = std::make_unique<FXRejectAction>(&window);
             action->Run();
         },
         [] { return VisibleWindow<FXRejectWindow>() != nullptr; },
         actionEnded,
         {QStringLiteral("cmdRejectQueueItem")}},
        {"assign",
         [&](HostBrowser& window) {
             window.items = {In(0)};
             action = std::make_unique<FXAssignAction>(&window);
             action->Run();
         },
         [] { return VisibleWindow<FXAssignWindow>() != nullptr; },
         actionEnded,
         {QStringLiteral("cmdAssignFax")}},
        {"file",
         [&](HostBrowser& window) {
             window.items = {In(0)};
             action = std::make_unique<FXFileAction>(&window, session);
             action->Run();
         },
         [] { return VisibleWindow<FXFileWindow>() != nullptr; },
         actionEnded,
         {QStringLiteral("/fax/in/1/cover.tif")}},
        {"password",
         [&](HostBrowser& window) {
             workerAsks(window, [&] { return FXSessionPrompts::AskForPassword(account, &window); });
         },
         [] { return VisibleWindow<FXLoginWindow>() != nullptr; },
         workerEnded,
         {QStringLiteral("cmdGetMyQueueUpdates")}},
        {"question",
         [&](HostBrowser& window) {
             workerAsks(window, [&] {
                 FXQuestion question;
                 question.message = QStringLiteral("Refresh the queues?");
                 question.actionButton = QStringLiteral("Refresh");
                 question.cancelButton = QStringLiteral("Cancel");
                 question.session = account;
                 return FXSessionPrompts::Ask(question, &window) == FXQuestion::Answer::Action;
             });
         },
         [] { return VisibleWindow<QMessageBox>() != nullptr; },
         workerEnded,
         {QStringLiteral("cmdGetMyQueueUpdates")}},
    };
    ClientPrompts prompts{session};
    for (const Sheet& sheet : sheets) {
        for (const Abandon way :
             {Abandon::ProgramExit, Abandon::WindowClosed, Abandon::SessionLogout, Abandon::AccountDeleted}) {
            SCOPED_TRACE(std::string(sheet.name) + ", " + AbandonName(way));
            // Each case has a session of its own: the last one may have ended it.
            account = OnlineAccount();
            account->Server()->Users() = QStringList{QStringLiteral("demo"), QStringLiteral("reception")};
            account->SetParentIsApplication(true);
            OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
            HostBrowser window;
            window.account = account;
            window.folder = account->IncomingQueue();
            window.show();
            simulator.ResetCalls();

            sheet.start(window);
            ASSERT_TRUE(WaitFor(sheet.shown, 20000)) << "the sheet showed";
            AbandonShownSheet(way, window);

            ASSERT_TRUE(WaitFor(sheet.ended, 20000)) << "the work that asked ended";
            EXPECT_TRUE(WaitFor([&] { return !sheet.shown(); }, 20000)) << "the sheet went";
            EXPECT_FALSE(answeredYes.load());
            for (const QString& call : sheet.calls)
                EXPECT_EQ(simulator.CallCount(call), 0) << call.toStdString();
            EXPECT_EQ(archive->Count(), 0) << "nothing filed";
            ASSERT_TRUE(WaitFor([&] { return !window.WorkersRunning(); }, 20000));
            action.reset();
        }
    }
}
