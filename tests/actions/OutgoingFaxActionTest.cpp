/*
 * Checks holding, releasing and resending outgoing faxes, from the states that enable each action
 * to the requests that reach the server. The first test sets states directly in the model and
 * compares enabled and visible as a pair. The later ones put faxes on the simulated server, read
 * them into the account on a worker, run an action and wait for it with Finish. Injected faults
 * show that a refused request leaves the model as it was, and a delayed answer keeps one run busy
 * while a second is tried.
 */
#include "QueueActionFixture.h"
#include "actions/FXHoldAction.h"
#include "actions/FXReleaseAction.h"
#include "actions/FXResendAction.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

namespace {

using MakeAction = std::function<std::unique_ptr<FXAction>(FXWindow*)>;

// Returns a factory instead of an action, because the window an action needs does not exist yet
// when the table is written; each round builds its own and passes it in.
template <class Action> MakeAction Make() {
    return [](FXWindow* window) {
        return std::make_unique<Action>(window);
    };
}

} // namespace

TEST_F(QueueActions, HoldReleaseAndResendFollowTheSelectedFolderAndTheFaxStates) {
    // Two folders that are not server queues: the table expects hold and release to stay visible
    // but disabled in them.
    const auto pending = std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
    const auto sent = std::make_shared<FXSentFaxesFolder>(TemporaryHome::Path());
    struct Row {
        const char* name;
        std::shared_ptr<FXObject> folder;
        QList<int> states; // of the selected outgoing faxes
        Shown hold;
        Shown release;
        Shown resend;
    };
    // Each pair reads {enabled, visible}. Every selected fax has to fit the action: states {0, 0}
    // enable hold and {2, 2} enable release, but the mixed {0, 2} enables neither. Visibility
    // follows the folder and not the states, and resend stays visible throughout.
    const Row rows[] = {
        {"two waiting faxes", account->OutgoingQueue(), {0, 0}, {true, true}, {false, true}, {false, true}},
        {"a waiting and a held fax",
         account->OutgoingQueue(),
         {0, 2},
         {false, true},
         {false, true},
         {false, true}},
        {"two held faxes", account->OutgoingQueue(), {2, 2}, {false, true}, {true, true}, {false, true}},
        {"failed sends", account->OutgoingQueue(), {8, 16}, {false, true}, {false, true}, {true, true}},
        {"a failed and a waiting fax",
         account->OutgoingQueue(),
         {4, 0},
         {false, true},
         {false, true},
         {false, true}},
        {"nothing selected", account->OutgoingQueue(), {}, {false, true}, {false, true}, {false, true}},
        {"the incoming queue", account->IncomingQueue(), {}, {false, false}, {false, false}, {false, true}},
        {"the account's row", account, {}, {false, true}, {false, false}, {false, true}},
        {"no folder", nullptr, {}, {false, true}, {false, false}, {false, true}},
        {"the pending folder", pending, {}, {false, true}, {false, true}, {false, true}},
        {"the sent folder", sent, {}, {false, true}, {false, true}, {false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        browser.folder = row.folder;
        browser.items.clear();
        for (int i = 0; i < row.states.size(); ++i) {
            // Changes the model alone, not the server. The fixture lists two outgoing faxes, so a
            // row can give at most two states; a row without states leaves the selection empty.
            Out(i)->SetState(row.states.at(i));
            browser.items << Out(i);
        }
        EXPECT_EQ(Of(FXHoldAction(&browser)), row.hold);
        EXPECT_EQ(Of(FXReleaseAction(&browser)), row.release);
        EXPECT_EQ(Of(FXResendAction(&browser)), row.resend);
    }

    HostViewer viewer;
    viewer.fax = Out(0);
    // The last row with states was {4, 0}, which left this fax at 4, so it has to be put back to 0
    // before hold can be enabled for it.
    Out(0)->SetState(0);
    EXPECT_TRUE(FXHoldAction(&viewer).Enabled());
    EXPECT_FALSE(FXReleaseAction(&viewer).Enabled());
    // The same viewer now shows an incoming fax, which neither hold nor resend accepts.
    viewer.fax = In(0);
    EXPECT_FALSE(FXHoldAction(&viewer).Enabled()) << "an incoming fax";
    EXPECT_FALSE(FXResendAction(&viewer).Enabled());
}

TEST_F(QueueActions, HoldReleaseAndResendChangeTheServerOncePerFaxOrKeepTheModelOnAFault) {
    struct Operation {
        const char* name;
        MakeAction make;
        const char* method;
        int state;           // of both faxes before
        const char* changed; // the server item's "Status" after
        const char* progress;
        const char* failure;
    };
    const Operation operations[] = {
        {"hold", Make<FXHoldAction>(), "cmdSuspendQueueItem", 0, "Held", "HoldProgress",
         "CmdSuspendQueueItemFailedMessage"},
        {"release", Make<FXReleaseAction>(), "cmdUnsuspendQueueItem", 2, "Queued", "ReleaseProgress",
         "CmdUnsuspendQueueItemFailedMessage"},
        {"resend", Make<FXResendAction>(), "cmdResendQueueItem", 8, "Resend", "ResendProgress",
         "CmdResendQueueItemFailedMessage"},
    };
    for (const Operation& operation : operations) {
        // The clean round comes first, then the same operation with a fault, so each operation is
        // checked for both outcomes on equal starting data.
        for (const bool fault : {false, true}) {
            SCOPED_TRACE(std::string(operation.name) + (fault ? ", the server fails" : ""));
            // The previous round may have changed the server's items, so both faxes are put back
            // in the operation's starting state.
            SetQueues({}, {WithState(Outgoing(7, QStringLiteral("Quote")), operation.state),
                           WithState(Outgoing(8, QStringLiteral("Offer")), operation.state)});
            // Brings the account in step with the new server queues. Out(0) and Out(1) below read
            // the account's list and would otherwise give the faxes of the round before.
            OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
            // A new window for each round starts with no progress messages, so the first one
            // recorded belongs to this run.
            HostBrowser window;
            window.account = account;
            window.folder = account->OutgoingQueue();
            window.items = {Out(0), Out(1)};
            window.show();
            if (fault) {
                services.ExpectErrors();
                simulator.SetFault(QLatin1String(operation.method),
                                   {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
            }
            simulator.ResetCalls();
            // The services outlive the rounds and their error list keeps growing, so the check
            // below compares the difference and not the total.
            const int errorsBefore = int(services.ReportedErrors().size());

            const auto action = operation.make(&window);
            ASSERT_TRUE(action->Enabled());
            action->Run();
            Finish(*action);

            // Two faxes are selected, so a clean run sends two requests and then asks once for the
            // queue updates. With the fault the run ends at the first request: one call, and no
            // update asked for.
            EXPECT_EQ(simulator.CallCount(QLatin1String(operation.method)), fault ? 1 : 2);
            EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")), fault ? 0 : 1);
            // value(0) gives an empty string when no message was recorded, so a missing message
            // fails the comparison instead of reading past the end of the list.
            EXPECT_EQ(window.ProgressMessages().value(0), QLatin1String(operation.progress));
            EXPECT_TRUE(window.ProgressMessage().isEmpty()) << "progress reset";
            const auto errors = services.ReportedErrors();
            ASSERT_EQ(int(errors.size()) - errorsBefore, fault ? 1 : 0);
            if (fault) {
                EXPECT_EQ(errors.last().message, QLatin1String(operation.failure));
                ASSERT_EQ(account->OutgoingQueue()->Count(), 2);
                EXPECT_EQ(Out(0)->State(), operation.state) << "state kept";
                EXPECT_EQ(Out(1)->State(), operation.state);
            } else {
                // The clean round is judged by the server's own items, which shows that the
                // request reached both faxes.
                for (const int id : {7, 8})
                    EXPECT_EQ(
                        ServerItem(QStringLiteral("outgoing"), id).value(QStringLiteral("Status")).toString(),
                        QLatin1String(operation.changed));
            }
            // The next operation starts with a clean round, which a leftover fault could spoil.
            simulator.ClearFaults();
        }
    }
}

TEST_F(QueueActions, ASecondResendWhileOneRunsIsRefusedAndTheServerSeesOneRequest) {
    SetQueues({}, {WithState(Outgoing(7, QStringLiteral("Quote")), 8)});
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    browser.folder = account->OutgoingQueue();
    browser.items = {Out(0)};
    // Slows the server's answer so that the first run is still busy when the second one is tried.
    simulator.SetFault(QStringLiteral("cmdResendQueueItem"), {{QStringLiteral("delay"), 1}});
    simulator.ResetCalls();

    FXResendAction action(&browser);
    action.Run();
    // Waits until the server has seen the first request, so the second Run is known to fall inside
    // the first.
    ASSERT_TRUE(
        WaitFor([&] { return simulator.CallCount(QStringLiteral("cmdResendQueueItem")) == 1; }, 10000));
    action.Run();
    // A refused run shows no dialog or error here; the log line is what tells it from a run that
    // was silently accepted.
    EXPECT_TRUE(services.LogLines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Action already running, returning")));
    Finish(action);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdResendQueueItem")), 1);
}

TEST_F(QueueActions, AViewerClosesAfterItsFaxWasResentAndStaysOpenOnAFailure) {
    services.ExpectErrors();
    // The failure comes first. Its fault is good for one request and is not cleared by hand, so
    // the second round meets a server that answers normally.
    for (const bool fault : {true, false}) {
        SCOPED_TRACE(fault ? "the server fails" : "resent");
        SetQueues({}, {WithState(Outgoing(7, QStringLiteral("Quote")), 8)});
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        if (fault)
            simulator.SetFault(QStringLiteral("cmdResendQueueItem"),
                               {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
        // The QPointer turns null when the viewer is destroyed, and WA_DeleteOnClose makes closing
        // destroy it, so a null pointer is the sign that the action closed the window.
        QPointer<HostViewer> viewer = new HostViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->account = account;
        viewer->fax = Out(0);
        viewer->show();
        FXResendAction action(viewer);
        action.Run();
        Finish(action);
        if (fault) {
            EXPECT_TRUE(viewer && viewer->isVisible());
            // A viewer that stayed open has no parent or other owner here, so it is deleted by
            // hand.
            delete viewer;
        } else {
            // Deletion on close is carried out by the event loop, after close has returned, so it
            // has to be waited for.
            EXPECT_TRUE(WaitFor([&] { return viewer.isNull(); }, 10000));
        }
    }
}
