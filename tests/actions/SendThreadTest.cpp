#include "KilledSender.h"
#include "SendThreadFixture.h"

#include "actions/FXDeleteAction.h"
#include "actions/FXDeleteThread.h"
#include "actions/FXEditAction.h"
#include "actions/FXSendThread.h"
#include "base/FXExceptions.h"
#include "model/FXChangeHints.h"
#include "model/FXMonitor.h"
#include "model/FXPreferences.h"
#include "model/FXServer.h"
#include "model/fax/FXFileConfinement.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/FileFaults.h"
#include "support/OnWorker.h"
#include "support/SendFolders.h"
#include "support/SendableFax.h"
#include "support/TestAccountRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace {

class KilledSenders : public SendThread, public ::testing::WithParamInterface<int> {};

} // namespace

// What reaches the server is the fax as stored, the annotated page with its marks burnt in;
// the pending folder on disk loses the fax, the sent folder keeps it only when the user wants
// copies. A second Run of the same sender sends nothing.
TEST_F(SendThread, TheFaxGoesOnceAsStoredAndIsFiledAsTheSettingSays) {
    for (const bool keepCopy : {true, false}) {
        SCOPED_TRACE(keepCopy ? "copies kept" : "no copies");
        preferences.SetSetting(QStringLiteral("ComposerSaveCopyOfOutgoingFaxes"), keepCopy);
        const QString subject = keepCopy ? QStringLiteral("Kept") : QStringLiteral("Gone");
        auto fax =
            SendableFax(account, subject, tempFolder, {2, 1},
                        {Recipient({{"FullName", "Zoë\tÅngström"}, {"FaxNumber", "+1 (212) 555-0101"}}),
                         Recipient({{"FullName", "Line\nBreak"}, {"FaxNumber", "555 0102"}}),
                         Recipient({{"FullName", ""}, {"FaxNumber", "*70,,555#0103"}})});
        fax->SetSender(QStringLiteral("Demo User"));
        const std::shared_ptr<FXAttachment> annotated = fax->Attachment(0);
        annotated->SaveAnnotations(MarkLayer(), 1);
        folders.pending->Append(fax);
        folders.pending->Save();
        const QString plainBefore = Sha256Of(fax->Attachment(1)->RenderedFile());
        const QStringList pendingFiles = fax->StoredFiles();
        const int callsBefore = simulator.CallCount(QStringLiteral("cmdSendFax"));

        FXSendThread sender(fax, &monitor, session);
        OnWorker([&] { sender.Run(); });
        EXPECT_TRUE(sender.Successful());
        EXPECT_FALSE(sender.Busy());
        OnWorker([&] { sender.Run(); });
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), callsBefore + 1);

        const QJsonObject send = Sends().last().toObject();
        const QJsonObject request = send.value(QStringLiteral("request")).toObject();
        EXPECT_EQ(request.value(QStringLiteral("Subject")).toString(), subject);
        EXPECT_EQ(request.value(QStringLiteral("From")).toString(), QStringLiteral("Demo User"));
        EXPECT_EQ(request.value(QStringLiteral("NumAttachments")).toInt(), 2);
        const QJsonArray rows =
            send.value(QStringLiteral("recipients")).toObject().value(QStringLiteral("rows")).toArray();
        ASSERT_EQ(rows.size(), 3);
        const char* const names[] = {"Zoë Ångström", "Line Break", ""};
        const char* const numbers[] = {"+1 (212) 555-0101", "555 0102", "*70,,555#0103"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i].toObject().value(QStringLiteral("FullName")).toString(),
                      QString::fromUtf8(names[i]));
            EXPECT_EQ(rows[i].toObject().value(QStringLiteral("Number")).toString(),
                      QLatin1String(numbers[i]));
        }
        const QJsonArray attachments = send.value(QStringLiteral("attachments")).toArray();
        ASSERT_EQ(attachments.size(), 2);
        EXPECT_EQ(attachments[1].toObject().value(QStringLiteral("sha256")).toString(), plainBefore);
        EXPECT_TRUE(annotated->AnnotationFile(1).isEmpty()) << "the layer went into the page";

        EXPECT_FALSE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().contains(subject));
        EXPECT_EQ(SendFolders::SubjectsOnDisk<FXSentFaxesFolder>().contains(subject), keepCopy);
        for (const QString& file : pendingFiles)
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        if (keepCopy) {
            // The uploaded file is the merged one, now in the sent folder.
            ASSERT_GT(folders.sent->Count(), 0);
            const std::shared_ptr<FXOutgoingFax> filed = folders.sent->Fax(folders.sent->Count() - 1);
            ASSERT_EQ(filed->Subject(), subject);
            const QString merged = filed->Attachment(0)->RenderedFile();
            EXPECT_EQ(QFileInfo(merged).absolutePath(), folders.sent->Folder());
            EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("sha256")).toString(), Sha256Of(merged));
            EXPECT_EQ(InkOnPage(merged, 0), 0);
            EXPECT_GT(InkOnPage(merged, 1), 1000) << "the mark is on the page";
        }
    }
    EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("nothing is sent again")));
    const QStringList messages = monitor.ProgressMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.contains(QStringLiteral("SendMergingAnnotations")));
    EXPECT_TRUE(messages.contains(QStringLiteral("SendSendingFax")));
    EXPECT_EQ(messages.last(), QString()) << "the progress text is cleared at the end";
}

// A batch goes on past an attachment the server refused as too large only when the user says
// so; a fax that a composer holds is left to it.
TEST_F(SendThread, ABatchGoesOnOrStopsAtARefusedAttachmentAndSkipsAFaxOpenElsewhere) {
    enum class Answer { Ok, Cancel };
    const struct {
        const char* name;
        Answer answer;
        bool firstOpenElsewhere;
        QStringList pendingAfter;
        int sent;
    } cases[] = {
        {"OK goes on", Answer::Ok, false, {QStringLiteral("Second")}, 3},
        {"Cancel stops", Answer::Cancel, false, {QStringLiteral("Second"), QStringLiteral("Third")}, 2},
        {"open elsewhere", Answer::Ok, true, {QStringLiteral("First"), QStringLiteral("Second")}, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        folders.pending->Empty();
        folders.pending->Save();
        prompts.questions.clear();
        prompts.answers = {row.answer == Answer::Ok ? FXQuestion::Answer::Action
                                                    : FXQuestion::Answer::Cancel};
        // The first has no attachment, so the one refused upload is the second fax's.
        const QList<std::shared_ptr<FXOutgoingFax>> batch = {PendingFax(QStringLiteral("First"), {}),
                                                             PendingFax(QStringLiteral("Second"), {1}),
                                                             PendingFax(QStringLiteral("Third"), {1})};
        HostComposer holder;
        if (row.firstOpenElsewhere)
            holder.fax = batch.first();
        simulator.SetFault(QStringLiteral("file:attachments"),
                           {{QStringLiteral("http_status"), 413}, {QStringLiteral("times"), 1}});
        const int callsBefore = simulator.CallCount(QStringLiteral("cmdSendFax"));

        FXSendThread sender(batch, &monitor, session);
        OnWorker([&] { sender.Run(); });
        EXPECT_FALSE(sender.Successful());
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")) - callsBefore, row.sent);
        EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), row.pendingAfter);
        ASSERT_EQ(prompts.questions.size(), 1);
        const FXQuestion& question = prompts.questions.first();
        EXPECT_EQ(question.message, QStringLiteral("SendAttachmentTooLarge"));
        EXPECT_EQ(question.explanation, QStringLiteral("too large: Second"));
        EXPECT_EQ(question.actionButton, QStringLiteral("OKButton"));
        EXPECT_EQ(question.cancelButton, QStringLiteral("CancelButton")) << "a batch may be stopped";
        EXPECT_EQ(question.icon, FXQuestion::Icon::Note);
        simulator.ClearFaults();
    }
    EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("\"First\" is open in a composer")));
}

// A web server in front of the fax server may answer a failed upload with its own HTML page and
// status 200: the fax did not arrive whole, so it stays pending with all its files.
TEST_F(SendThread, AnUploadAnsweredWithAnHtmlPageKeepsTheFaxPendingWhole) {
    preferences.SetSetting(QStringLiteral("ComposerSaveCopyOfOutgoingFaxes"), false);
    const auto fax = PendingFax(QStringLiteral("Paged"), {1});
    const QStringList files = fax->StoredFiles();
    simulator.SetFault(QStringLiteral("file:attachments"), {{QStringLiteral("non_xml"), true}});
    FXSendThread sender(fax, &monitor, session);
    try {
        OnWorker([&] { sender.Run(); });
        ADD_FAILURE() << "the send succeeded";
    } catch (const FXHTTPException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("sent Paged, an error page for Paged 1"));
    }
    EXPECT_FALSE(sender.Successful());
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Paged")});
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

// A fax whose stored pages are gone would reach the server short: the batch keeps it pending
// and sends the rest.
TEST_F(SendThread, ABatchKeepsAFaxWhosePagesAreGoneAndSendsTheRest) {
    const auto pageless = PendingFax(QStringLiteral("Pageless"), {1});
    PendingFax(QStringLiteral("Whole"), {1});
    QFile::remove(pageless->Attachment(0)->RenderedFile());
    // As the next start reads them.
    folders.pending = std::make_shared<FXPendingFaxesFolder>(SendFolders::Parent());
    folders.pending->Load();
    FXSendThread sender({folders.pending->Fax(0), folders.pending->Fax(1)}, &monitor, session);
    OnWorker([&] { sender.Run(); });
    EXPECT_FALSE(sender.Successful());
    EXPECT_TRUE(SendsOf(QStringLiteral("Pageless")).isEmpty());
    EXPECT_EQ(SendsOf(QStringLiteral("Whole")).size(), 1);
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Pageless")});
}

// A deleted pending fax leaves the index on disk before its files go, so that no crash brings
// it back without its pages; an index that cannot be written keeps the fax with every file.
TEST_F(SendThread, ADeletedPendingFaxLeavesTheIndexOnDiskBeforeItsFiles) {
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), false);
    PendingFax(QStringLiteral("Kept"), {1});
    const auto deleted = PendingFax(QStringLiteral("Deleted"), {1});
    const QStringList files = deleted->StoredFiles();
    ASSERT_FALSE(files.isEmpty());
    const auto Delete = [&] {
        FXDeleteThread thread({deleted}, &monitor, nullptr, session);
        OnWorker([&] { thread.Run(); });
    };
    {
        const FileSizeLimit full(16);
        EXPECT_ANY_THROW(Delete());
    }
    EXPECT_GE(folders.pending->IndexOf(deleted.get()), 0);
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(),
              (QStringList{QStringLiteral("Kept"), QStringLiteral("Deleted")}));
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

    Delete();
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Kept")});
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}

// An empty batch counts as sent, and the progress still starts and stops.
TEST_F(SendThread, AnEmptyBatchSendsNothingAndSucceeds) {
    FXSendThread sender(QList<std::shared_ptr<FXOutgoingFax>>{}, &monitor, session);
    OnWorker([&] { sender.Run(); });
    EXPECT_TRUE(sender.Successful());
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), 0);
    EXPECT_EQ(monitor.ProgressMessages(), QStringList{QString()});
}

// The mark of a send goes only when the server provably holds nothing: it refused the fax
// with an answer, a result code or a fault. A failure after it took the fax, or with no
// answer or one that could not be read, keeps it.
TEST_F(SendThread, AFailedSendKeepsItsMarkUnlessTheServerRefusedTheFax) {
    const struct {
        const char* name;
        const char* key;
        const char* fault;
        bool marked;
    } cases[] = {
        {"refused with an answer", "cmdSendFax", R"({"result": 5})", false},
        {"refused with a fault", "cmdSendFax", R"({"fault": [4, "Too many faxes"]})", false},
        // The number of an unusable reply, as a fault's and as the client's own.
        {"a fault numbered 500", "cmdSendFax", R"({"fault": [500, "Busy"]})", false},
        {"an unreadable reply", "cmdSendFax",
         R"({"reply": "<?xml version=\"1.0\"?><methodResponse><fault>"})", true},
        {"an HTML page for an attachment", "file:attachments", R"({"non_xml": true})", true},
        // Last: a send without an answer leaves the account offline.
        {"no answer", "cmdSendFax", R"({"drop": true})", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto fax = PendingFax(QLatin1String(row.name), {1});
        simulator.SetFault(QLatin1String(row.key), QJsonDocument::fromJson(QByteArray(row.fault)).object());
        FXSendThread sender(fax, &monitor, session);
        EXPECT_ANY_THROW(OnWorker([&] { sender.Run(); }));
        simulator.ClearFaults();
        EXPECT_EQ(folders.pending->BeingSent(fax), row.marked);
        // A change the user saves meanwhile keeps the mark with the fax.
        fax->SetComment(QStringLiteral("changed"));
        folders.pending->Save();
        FXPendingFaxesFolder reread(SendFolders::Parent());
        reread.Load();
        ASSERT_EQ(reread.Count(), 1);
        EXPECT_EQ(reread.BeingSent(reread.Fax(0)), row.marked) << "the mark is on disk";
        folders.pending->Empty();
        folders.pending->Save();
    }
}

// The upload hands the run lock over: meanwhile the fax being sent is neither opened in a
// composer nor deleted under the send, and once the send ends it is free again.
TEST_F(SendThread, AFaxBeingSentIsNeitherOpenedNorDeletedWhileItsUploadRuns) {
    services.SetText(QStringLiteral("SendFaxBeingSent"), QStringLiteral("being sent: ~1"));
    const auto fax = PendingFax(QStringLiteral("Racing"), {1});
    RecordingOpener opener;
    HostBrowser browser;
    browser.account = account;
    browser.folder = folders.pending;
    browser.items = {fax};
    simulator.SetFault(QStringLiteral("file:attachments"), {{QStringLiteral("silent"), true}});
    FXSendThread sender(fax, &monitor, session);
    EXPECT_THROW(OnWorkerSteps::Run(
                     [&] { sender.Run(); },
                     [&](platform::WorkerThread& worker) {
                         const bool uploading = WaitFor([&] {
                             const QList<QJsonObject> sends = SendsOf(QStringLiteral("Racing"));
                             return !sends.isEmpty() &&
                                    !sends.first().value(QStringLiteral("attachments")).toArray().isEmpty();
                         });
                         EXPECT_TRUE(uploading);
                         FXEditAction(&browser, session).Run();
                         FXDeleteAction(&browser, session).Run();
                         // The send ends as a closed window or the quit ends it.
                         worker.Cancel();
                         return worker.WaitForEnd(std::chrono::seconds(25));
                     }),
                 CancelledException);
    EXPECT_TRUE(opener.composers.isEmpty()) << "a composer opened on the fax being sent";
    QStringList notes;
    for (const FXQuestion& question : std::as_const(prompts.questions))
        notes << question.message;
    EXPECT_EQ(notes,
              (QStringList{QStringLiteral("being sent: Racing"), QStringLiteral("being sent: Racing")}));
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Racing")});
    EXPECT_TRUE(QFileInfo::exists(fax->Attachment(0)->RenderedFile()));
    EXPECT_FALSE(fax->Claimed());
    FXEditAction(&browser, session).Run();
    EXPECT_EQ(opener.composers, QList<std::shared_ptr<FXOutgoingFax>>{fax});
}

// The child's side of the kill test: sends the pending faxes of the user data folder through
// the account, as the login's batch does, until killed at the step. Run only as the child of the
// test below.
TEST(SendThreadChild, DISABLED_SendsThePendingFaxesUntilKilled) {
    ChildSender child;
    ASSERT_TRUE(child.Given()) << "run by the kill test only";
    QList<std::shared_ptr<FXOutgoingFax>> batch;
    for (int i = 0; i < child.folders.pending->Count(); ++i)
        batch << child.folders.pending->Fax(i);
    RecordingWindow monitor;
    FXSendThread sender(batch, &monitor, child.session);
    OnWorker([&] { sender.Run(); });
    std::printf("sent\n");
}

// The protocol cannot tell a fax sent twice from two faxes: a sender killed at any step of a
// send leaves the fax on the server once, or pending and marked, and the next batch sends a
// marked fax again only when the user says so.
TEST_P(KilledSenders, NeverHaveTheNextBatchSendTheFaxAgainUnasked) {
    const SendStep& step = kSendSteps[GetParam()];
    services.SetText(QStringLiteral("SendFaxMayHaveReachedServer"), QStringLiteral("~1 to ~2 may be there"));
    const QString subject = QStringLiteral("Killed");
    PendingFax(subject, {1});
    ASSERT_TRUE(KillChildSenderAt(step, QStringLiteral("SendThreadChild.*"), simulator, *account, subject,
                                  [&] { return ServerHoldsStep(ServerQueues(), subject, step); }))
        << "the child never reached its step";
    const int onServer = int(SendsOf(subject).size());
    const std::shared_ptr<FXOutgoingFax> left = ExpectTheNextBatchToAskFirst(
        folders, prompts, monitor, session, [&] { return int(SendsOf(subject).size()); },
        subject + QStringLiteral(" to Ada may be there"));
    ASSERT_TRUE(left);

    if (GetParam() == 0) {
        // Sent again on the user's word, once, and then filed without its mark.
        prompts.answers = {FXQuestion::Answer::Action};
        FXSendThread confirmed(left, &monitor, session);
        OnWorker([&] { confirmed.Run(); }, std::chrono::seconds(10));
        EXPECT_EQ(SendsOf(subject).size(), onServer + 1);
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(SendThread, KilledSenders, SendStepIndexes(), SendStepName);

// A fax the user deletes while the batch sends an earlier one has left the pending faxes by
// its turn: it is not sent, and the log says why.
TEST_F(SendThread, AFaxDeletedWhileTheBatchRunsIsNotSent) {
    const QList<std::shared_ptr<FXOutgoingFax>> batch = {PendingFax(QStringLiteral("First"), {1}),
                                                         PendingFax(QStringLiteral("Deleted"), {1})};
    // Once the first fax is uploaded, the second goes, as the user's Delete takes it.
    bool deleted = false;
    services.SetLogHook([&](const QString& message) {
        if (message == QLatin1String("FXSendFaxCmd.Execute: 6") && !deleted) {
            deleted = true;
            folders.pending->Delete(batch[1]);
        }
    });
    FXSendThread sender(batch, &monitor, session);
    OnWorker([&] { sender.Run(); });
    services.SetLogHook({});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(SendsOf(QStringLiteral("First")).size(), 1);
    EXPECT_TRUE(SendsOf(QStringLiteral("Deleted")).isEmpty()) << "a deleted fax went out";
    EXPECT_FALSE(SendFolders::SubjectsOnDisk<FXSentFaxesFolder>().contains(QStringLiteral("Deleted")));
    EXPECT_FALSE(sender.Successful());
    EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("has left the pending faxes")));
}

// The user answers the delete's question late, and a batch claims a fax meanwhile: the delete
// leaves that fax to its send with the note and deletes the rest of the selection; the fax goes
// out whole and is filed as sent. A viewer's delete reports no success, so the viewer stays.
TEST_F(SendThread, AFaxClaimedWhileTheDeleteAsksIsLeftToItsSendWithTheNote) {
    services.SetText(QStringLiteral("SendFaxBeingSent"), QStringLiteral("being sent: ~1"));
    services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteFaxes"), QStringLiteral("delete them?"));
    services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteFax"), QStringLiteral("delete ~1?"));
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), true);
    preferences.SetSetting(QStringLiteral("ComposerSaveCopyOfOutgoingFaxes"), true);
    HostBrowser browser;
    HostViewer viewer;
    const struct {
        const char* name;
        FXWindow* window;
        const char* subject;
        const char* question;
    } cases[] = {
        {"with another fax in the main window", &browser, "Selected", "delete them?"},
        {"in a viewer", &viewer, "Viewed", "delete Viewed?"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString subject = QLatin1String(row.subject);
        const auto claimed = PendingFax(subject, {1});
        if (row.window == &browser)
            browser.items = {PendingFax(QStringLiteral("Other"), {1}), claimed};
        viewer.fax = claimed;
        prompts.questions.clear();
        prompts.answers = {FXQuestion::Answer::Action};
        // The batch holds the claimed fax before its first request until the delete has ended.
        std::mutex gate;
        std::condition_variable opened;
        bool open = false;
        std::atomic<bool> held = false;
        const auto Open = [&] {
            {
                std::lock_guard lock(gate);
                open = true;
            }
            opened.notify_all();
        };
        services.SetLogHook([&](const QString& message) {
            if (message != QLatin1String("FXSendFaxCmd.Execute: 1") || held)
                return;
            const platform::RunLockReleaser released;
            held = true;
            platform::UiThread::WakeWaiters();
            std::unique_lock lock(gate);
            opened.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
        });
        FXDeleteAction deletion(row.window, session);
        // Its check finds the fax free; its worker asks the user.
        deletion.Run();
        FXSendThread sender(claimed, &monitor, session);
        std::promise<std::thread::id> began;
        std::future<std::thread::id> batch = began.get_future();
        EXPECT_NO_THROW(OnWorkerSteps::Run(
            [&] {
                began.set_value(std::this_thread::get_id());
                sender.Run();
            },
            [&](platform::WorkerThread& worker) {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                {
                    // The work begins once it holds the run lock.
                    const platform::RunLockReleaser released;
                    if (batch.wait_until(deadline) != std::future_status::ready)
                        return false;
                }
                // The batch's calls alone are served: the delete's question waits for its answer.
                EXPECT_TRUE(platform::UiThread::ServeUntil(
                    batch.get(), [&] { return held.load(); }, deadline))
                    << "the batch did not claim the fax";
                EXPECT_TRUE(WaitFor([&] { return !deletion.Running(); }, 20000)) << "the delete did not end";
                Open();
                return worker.WaitForEnd(std::chrono::seconds(20));
            }));
        Open();
        services.SetLogHook({});
        QStringList asked;
        for (const FXQuestion& question : std::as_const(prompts.questions))
            asked << question.message;
        EXPECT_EQ(asked,
                  (QStringList{QLatin1String(row.question), QStringLiteral("being sent: ") + subject}));
        EXPECT_TRUE(sender.Successful());
        const QList<QJsonObject> sends = SendsOf(subject);
        ASSERT_EQ(sends.size(), 1);
        EXPECT_EQ(sends.first().value(QStringLiteral("attachments")).toArray().size(), 1) << "sent whole";
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().isEmpty()) << "the rest went";
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXSentFaxesFolder>().contains(subject));
        EXPECT_FALSE(claimed->Claimed());
        EXPECT_FALSE(claimed->Deleting());
    }
    EXPECT_FALSE(viewer.Closed()) << "the delete reported success";
}

// Two faxes are deleted with the confirmation off, and a send reaches the second as the first
// leaves the pending folder: the delete has taken both, so the send skips the second and says so
// in the log, and neither is sent nor filed. The login's batch shows nothing; the composer's own
// Send tells the user why nothing went.
TEST_F(SendThread, ASendSkipsAFaxWhoseDeleteHasBegun) {
    services.SetText(QStringLiteral("SendFaxTakenByDelete"), QStringLiteral("not sent: ~1"));
    services.SetText(QStringLiteral("SendFaxTakenByDeleteMessage"), QStringLiteral("being deleted"));
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), false);
    preferences.SetSetting(QStringLiteral("ComposerSaveCopyOfOutgoingFaxes"), true);
    HostComposer composer;
    const struct {
        const char* name;
        FXWindow* window;
        QStringList notes;
    } cases[] = {
        {"the login's batch", &monitor, {}},
        {"the composer's Send", &composer, {QStringLiteral("not sent: Second")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        prompts.questions.clear();
        const auto first = PendingFax(QStringLiteral("First"), {1});
        const auto second = PendingFax(QStringLiteral("Second"), {1});
        composer.fax = row.window == &composer ? second : nullptr;
        HostBrowser browser;
        browser.items = {first, second};
        FXSendThread sender(second, dynamic_cast<FXProgressMonitor*>(row.window), session);
        bool ran = false;
        // The delete waits for the notice of the first fax's removal while the send runs.
        const Notices notices(*folders.pending, [&](FXObject* source, const QString& hint) {
            if (source != first.get() || hint != FXChangeHints::ItemRemoved || ran)
                return;
            ran = true;
            EXPECT_NO_THROW(OnWorker([&] { sender.Run(); }));
        });
        FXDeleteAction deletion(&browser, session);
        deletion.Run();
        ASSERT_TRUE(WaitFor([&] { return !deletion.Running(); }, 20000)) << "the delete did not end";
        EXPECT_TRUE(ran);
        EXPECT_TRUE(SendsOf(QStringLiteral("Second")).isEmpty()) << "a fax being deleted went out";
        EXPECT_FALSE(sender.Successful());
        EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("\"Second\" is being deleted")));
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().isEmpty());
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXSentFaxesFolder>().isEmpty());
        QStringList notes;
        for (const FXQuestion& question : std::as_const(prompts.questions)) {
            notes << question.message;
            EXPECT_EQ(question.explanation, QStringLiteral("being deleted"));
        }
        EXPECT_EQ(notes, row.notes);
        EXPECT_FALSE(second->Deleting());
    }
}

// Where no byte of the send left the machine, the server holds nothing: the mark goes, and the
// next batch does not ask whether the fax may have reached the server.
TEST_F(SendThread, ASendThatNeverLeftTheMachineLeavesNoMark) {
    session.SetTiming({500, 2000, 3000, 500});
    const struct {
        const char* name;
        std::function<void(const std::shared_ptr<FXOutgoingFax>& fax)> cut;
    } cases[] = {
        {"its page file gone before the announcement",
         [&](const std::shared_ptr<FXOutgoingFax>& fax) {
             services.SetLogHook([fax](const QString& message) {
                 if (message == QLatin1String("FXSendFaxCmd.Execute: 1"))
                     QFile::remove(fax->Attachment(0)->RenderedFile());
             });
         }},
        // Last: the server is gone for good.
        {"the connection refused",
         [&](const std::shared_ptr<FXOutgoingFax>&) {
             simulator.Stop();
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto fax = PendingFax(QLatin1String(row.name), {1});
        row.cut(fax);
        FXSendThread sender(fax, &monitor, session);
        EXPECT_ANY_THROW(OnWorker([&] { sender.Run(); }));
        services.SetLogHook({});
        EXPECT_FALSE(folders.pending->BeingSent(fax));
        FXPendingFaxesFolder reread(SendFolders::Parent());
        reread.Load();
        ASSERT_EQ(reread.Count(), 1);
        EXPECT_FALSE(reread.BeingSent(reread.Fax(0))) << "a mark is on disk";
        folders.pending->Empty();
        folders.pending->Save();
    }
}
