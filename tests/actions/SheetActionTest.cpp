/*
 * Checks the block, reject and assign actions against a simulated fax server. The first test fills
 * a shared window with a folder and a selection, then compares whether the three actions are
 * enabled and visible. The second runs them with a confirming user, a cancelling user and a
 * failing server, and counts the server calls, progress texts and reported errors that follow.
 * Block asks its questions through the prompts object, while reject and assign open sheets that
 * SheetAnswers fills in from a timer. The answers must therefore be in place before an action is
 * run.
 */
#include "QueueActionFixture.h"
#include "SheetAnswers.h"
#include "actions/FXAssignAction.h"
#include "actions/FXBlockAction.h"
#include "actions/FXRejectAction.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "support/TemporaryHome.h"
#include "ui/chrome/FXEditField.h"
#include "ui/dialogs/FXAssignWindow.h"
#include "ui/dialogs/FXRejectWindow.h"
#include "ui/listkit/FXListBox.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <functional>

namespace {

// Finds the user by name, so the order of the list doesn't matter. The name has to be among the
// server's users, which the SheetActions constructor sees to; without a match the selection stays
// as the sheet proposed it.
void AssignToReception(FXAssignWindow* sheet) {
    FXListBox* users = sheet->UserList();
    for (int row = 0; row < users->RowCount(); ++row) {
        if (users->Cell(row, 0) == QStringLiteral("reception"))
            users->SetListIndex(row);
    }
    // Here typing adds to the proposed subject: "Order" becomes "Order (checked)", the text the
    // assign check looks for.
    QTest::keyClicks(sheet->SubjectField(), QStringLiteral(" (checked)"));
    QTest::mouseClick(sheet->AssignAssign(), Qt::LeftButton);
}

// One call answers for the whole selection, since reject opens a single sheet and gives both faxes
// the same reason.
void RejectAsSpam(FXRejectWindow* sheet) {
    // The proposal is selected, so typing replaces it.
    QTest::keyClicks(sheet->ReasonField(), QStringLiteral("Spam"));
    QTest::mouseClick(sheet->RejectReject(), Qt::LeftButton);
}

} // namespace

// Adds to the queue fixture the texts, the block privilege and the user list that the three
// actions need. Tests that want the privilege absent use an account from NewAccount instead.
class SheetActions : public QueueActions {
protected:
    SheetActions() {
        // These texts equal their keys, so a check can compare a progress message with the key's
        // name.
        for (const char* key : {"BlockOKCaption", "BlockedExplanation", "OKButton", "BlockProgress",
                                "RejectProgress", "AssignProgress"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        // The mark ~1 is filled in at run time: with two faxes selected, the question reads "block
        // 2 faxes?".
        services.SetText(QStringLiteral("Block1AreYouSure"), QStringLiteral("block ~1?"));
        services.SetText(QStringLiteral("BlockManyAreYouSure"), QStringLiteral("block ~1 faxes?"));
        services.SetText(QStringLiteral("Blocked1"), QStringLiteral("blocked ~1"));
        services.SetText(QStringLiteral("BlockedMany"), QStringLiteral("blocked ~1 faxes"));
        account->User()->SetCanAddToBlockList(true);
        // The assign sheet offers these names, and AssignToReception looks for the second.
        account->Server()->Users() = QStringList{QStringLiteral("demo"), QStringLiteral("reception")};
    }
};

// Shown holds two flags, enabled first and visible second. The rows show that one unsuitable item
// disables an action for the whole selection, and that in this window assign is visible with the
// incoming queue selected but hidden with the other folders tried.
TEST_F(SheetActions, BlockRejectAndAssignFollowTheSelectedFolderTheItemsAndThePrivilege) {
    const auto local = std::make_shared<FXLocalIncomingFolder>();
    // A copy outside the queues, as a filed one is.
    const auto filed = std::make_shared<FXIncomingFax>();
    // Not granted the right to block, unlike the fixture's account. Reject and assign don't depend
    // on that right: assign stays enabled in its row.
    const auto unprivileged = NewAccount();
    struct Row {
        const char* name;
        std::shared_ptr<FXAccount> selected;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        Shown block;
        Shown reject;
        Shown assign;
    };
    // Makes the second outgoing fax the one the rows describe as failed to send. The viewer rows
    // further down rely on this state too, so it must stay set for the whole test.
    Out(1)->SetState(8);
    const Row rows[] = {
        {"two received faxes",
         account,
         account->IncomingQueue(),
         {In(0), In(1)},
         {true, true},
         {false, true},
         {true, true}},
        {"the user may not block",
         unprivileged,
         account->IncomingQueue(),
         {In(0)},
         {false, true},
         {false, true},
         {true, true}},
        {"a received fax and an outgoing one",
         account,
         account->IncomingQueue(),
         {In(0), Out(0)},
         {false, true},
         {false, true},
         {false, true}},
        {"nothing selected",
         account,
         account->IncomingQueue(),
         {},
         {false, true},
         {false, true},
         {false, true}},
        {"a waiting fax",
         account,
         account->OutgoingQueue(),
         {Out(0)},
         {false, true},
         {true, true},
         {false, false}},
        {"with one that failed to send",
         account,
         account->OutgoingQueue(),
         {Out(0), Out(1)},
         {false, true},
         {false, true},
         {false, false}},
        {"received faxes shown in the outgoing queue",
         account,
         account->OutgoingQueue(),
         {In(0)},
         {false, true},
         {false, true},
         {false, false}},
        {"a fax filed in a user folder",
         account,
         local,
         {filed},
         {false, true},
         {false, true},
         {false, false}},
        {"no folder", account, nullptr, {In(0)}, {false, true}, {false, true}, {false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All three fields are set for every row, so nothing carries over from the row before, and
        // the actions are built afterwards.
        browser.account = row.selected;
        browser.folder = row.folder;
        browser.items = row.items;
        EXPECT_EQ(Of(FXBlockAction(&browser)), row.block);
        EXPECT_EQ(Of(FXRejectAction(&browser)), row.reject);
        EXPECT_EQ(Of(FXAssignAction(&browser)), row.assign);
    }

    // Holds the enabled flags alone, because in a viewer the visible flag is the same for every
    // row: true for block and reject, false for assign.
    struct ViewerRow {
        const char* name;
        std::shared_ptr<FXAccount> viewerAccount;
        std::shared_ptr<FXFax> fax;
        bool block;
        bool reject;
        bool assign;
    };
    // A viewer has no selected folder, so the fax itself decides. The filed fax can be blocked
    // here, though the main window refuses it in a user folder. Without an account block is
    // disabled, yet assign stays enabled.
    const ViewerRow viewerRows[] = {
        {"a received fax", account, In(0), true, false, true},
        {"no account", nullptr, In(0), false, false, true},
        {"the user may not block", unprivileged, In(0), false, false, true},
        {"a filed fax", account, filed, true, false, false},
        {"a waiting fax", account, Out(0), false, true, false},
        {"a fax that failed to send", account, Out(1), false, false, false},
    };
    HostViewer viewer;
    for (const ViewerRow& row : viewerRows) {
        SCOPED_TRACE(std::string("viewer, ") + row.name);
        viewer.account = row.viewerAccount;
        viewer.fax = row.fax;
        EXPECT_EQ(Of(FXBlockAction(&viewer)), (Shown{row.block, true}));
        EXPECT_EQ(Of(FXRejectAction(&viewer)), (Shown{row.reject, true}));
        EXPECT_EQ(Of(FXAssignAction(&viewer)), (Shown{row.assign, false})) << "shown by the main window only";
    }
    // A window that is neither the browser nor a viewer enables neither action. Block stays
    // visible, assign is hidden.
    RecordingWindow other;
    EXPECT_EQ(Of(FXBlockAction(&other)), (Shown{false, true}));
    EXPECT_EQ(Of(FXAssignAction(&other)), (Shown{false, false}));
}

// Runs nine cases, three actions with three answers. Each case loads fresh queues, since a
// confirmed run changes the faxes on the server.
TEST_F(SheetActions, BlockRejectAndAssignChangeTheServerOncePerFaxOnlyWhenConfirmed) {
    enum class Answer { Confirm, Cancel, Fault };
    // Describes what differs between the actions, so that one loop can drive them all. The method
    // name serves twice: it is the call that is made to fail and the call that is counted.
    struct Operation {
        const char* name;
        std::function<std::unique_ptr<FXAction>(FXWindow*)> make;
        bool outgoing;
        const char* method;
        // Sets up the user's answers for the run and keeps them alive during it.
        std::function<std::shared_ptr<void>(HostBrowser&, Answer)> answer;
        int updates; // queue updates after a confirmed run
        // Called after a confirmed run alone, to check what the server now holds.
        std::function<void()> changed;
        const char* progress;
        const char* failure;
    };
    const Operation operations[] = {
        {"block", [](FXWindow* w) { return std::make_unique<FXBlockAction>(w); }, false, "cmdAddToBlockList",
         [this](HostBrowser&, Answer answer) {
             // The first answer goes to the confirmation, the second to the closing notice
             // "blocked 2 faxes". Block opens no sheet, so there is nothing to keep alive and the
             // pointer returned is null.
             prompts.answers = {answer == Answer::Cancel ? FXQuestion::Answer::Cancel
                                                         : FXQuestion::Answer::Action,
                                FXQuestion::Answer::Action};
             return std::shared_ptr<void>();
         },
         0,
         [this] {
             const QJsonArray list = ServerQueues().value(QStringLiteral("block_list")).toArray();
             // A failed ASSERT inside a lambda leaves the lambda, not the test, so the remaining
             // cases still run.
             ASSERT_EQ(list.size(), 2);
             EXPECT_EQ(list[0].toObject().value(QStringLiteral("Number")).toString(), In(0)->SenderNumber());
             ASSERT_EQ(prompts.questions.size(), 2);
             EXPECT_EQ(prompts.questions[0].message, QStringLiteral("block 2 faxes?"));
             EXPECT_EQ(prompts.questions[1].message, QStringLiteral("blocked 2 faxes"));
         },
         "BlockProgress", "CmdAddToBlockListFailedMessage"},
        {"reject", [](FXWindow* w) { return std::make_unique<FXRejectAction>(w); }, true,
         "cmdRejectQueueItem",
         [](HostBrowser& window, Answer answer) {
             // One answer is queued for two faxes. If reject opened a second sheet, SheetAnswers
             // would report it as unexpected.
             return std::make_shared<SheetAnswers<FXRejectWindow>>(
                 &window, std::deque<SheetAnswers<FXRejectWindow>::Answer>{
                              answer == Answer::Cancel ? Cancel<FXRejectWindow> : RejectAsSpam});
         },
         1,
         [this] {
             for (const int id : {7, 8}) {
                 const QJsonObject item = ServerItem(QStringLiteral("outgoing"), id);
                 EXPECT_EQ(item.value(QStringLiteral("Status")).toString(), QStringLiteral("Rejected"));
                 EXPECT_EQ(item.value(QStringLiteral("Reason")).toString(), QStringLiteral("Spam"));
             }
         },
         "RejectProgress", "CmdRejectQueueItemFailedMessage"},
        {"assign", [](FXWindow* w) { return std::make_unique<FXAssignAction>(w); }, false, "cmdAssignFax",
         [](HostBrowser& window, Answer answer) {
             // Assign opens a sheet for each fax, so a confirmed run needs two answers. Cancelling
             // the first sheet must end the run: a second sheet would find no answer and fail the
             // test. Answers left over, as may happen when the server fails, are not reported.
             std::deque<SheetAnswers<FXAssignWindow>::Answer> answers;
             if (answer == Answer::Cancel)
                 answers = {Cancel<FXAssignWindow>};
             else
                 answers = {AssignToReception, AssignToReception};
             return std::make_shared<SheetAnswers<FXAssignWindow>>(&window, answers);
         },
         2,
         [this] {
             // Fax 2 is the second one selected, so finding it changed shows that the run went
             // past the first.
             const QJsonObject item = ServerItem(QStringLiteral("incoming"), 2);
             EXPECT_EQ(item.value(QStringLiteral("Owner")).toString(), QStringLiteral("reception"));
             EXPECT_EQ(item.value(QStringLiteral("Subject")).toString(), QStringLiteral("Order (checked)"));
         },
         "AssignProgress", "CmdAssignFaxFailedMessage"},
    };
    for (const Operation& operation : operations) {
        for (const Answer answer : {Answer::Confirm, Answer::Cancel, Answer::Fault}) {
            SCOPED_TRACE(std::string(operation.name) + (answer == Answer::Confirm  ? ", confirmed"
                                                        : answer == Answer::Cancel ? ", cancelled"
                                                                                   : ", the server fails"));
            // Undoes on the server what the previous case changed; the next line then brings the
            // account's own queues in step.
            SetQueues({Incoming(1, QStringLiteral("Invoice")), Incoming(2, QStringLiteral("Order"))},
                      {Outgoing(7, QStringLiteral("Quote")), Outgoing(8, QStringLiteral("Offer"))});
            OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
            HostBrowser window;
            window.account = account;
            if (operation.outgoing) {
                window.folder = account->OutgoingQueue();
                window.items = {Out(0), Out(1)};
            } else {
                window.folder = account->IncomingQueue();
                window.items = {In(0), In(1)};
            }
            window.show();
            // The prompts object is shared by all cases, and the block check counts exactly two
            // questions.
            prompts.questions.clear();
            if (answer == Answer::Fault) {
                services.ExpectErrors();
                // The fault applies once, to the first fax. If the action carried on regardless,
                // the second call would raise the count to 2 instead of the expected 1.
                simulator.SetFault(QLatin1String(operation.method),
                                   {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
            }
            // Comes after the queues were loaded, so that the counts below cover the action alone.
            simulator.ResetCalls();
            // Reported errors pile up over the cases, so the check compares the growth and not the
            // total.
            const int errorsBefore = int(services.ReportedErrors().size());
            // Must exist before Run, or a sheet would open with nobody to answer it. Being
            // declared after the window, it is destroyed first, so its timer can't poll a window
            // that is gone.
            const auto keep = operation.answer(window, answer);

            const auto action = operation.make(&window);
            ASSERT_TRUE(action->Enabled());
            action->Run();
            Finish(*action);

            // Two selected faxes make two calls when confirmed. A failure stops after the first
            // call, and a cancel makes none.
            const int calls = answer == Answer::Confirm ? 2 : answer == Answer::Fault ? 1 : 0;
            EXPECT_EQ(simulator.CallCount(QLatin1String(operation.method)), calls);
            // The number differs by action: block asks for no update, reject for one after both
            // faxes, assign for two.
            EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetMyQueueUpdates")),
                      answer == Answer::Confirm ? operation.updates : 0);
            EXPECT_TRUE(window.ProgressMessage().isEmpty()) << "progress reset";
            if (answer == Answer::Cancel)
                EXPECT_TRUE(window.ProgressMessages().isEmpty()) << "no progress shown";
            else
                EXPECT_EQ(window.ProgressMessages().value(0), QLatin1String(operation.progress));
            const auto errors = services.ReportedErrors();
            ASSERT_EQ(int(errors.size()) - errorsBefore, answer == Answer::Fault ? 1 : 0);
            if (answer == Answer::Confirm) {
                operation.changed();
            } else {
                if (answer == Answer::Fault) {
                    EXPECT_EQ(errors.last().message, QLatin1String(operation.failure));
                }
                // The checks below reach into both queues by index, so a wrong count has to end
                // the test here.
                ASSERT_EQ(account->IncomingQueue()->Count(), 2);
                ASSERT_EQ(account->OutgoingQueue()->Count(), 2);
                EXPECT_EQ(In(1)->Subject(), QStringLiteral("Order")) << "model unchanged";
                EXPECT_EQ(Out(0)->Status(), QStringLiteral("Queued"));
                EXPECT_EQ(Out(0)->State(), 0);
            }
            // Keeps a fault that was not used up from reaching the next action's cases.
            simulator.ClearFaults();
        }
    }
}
