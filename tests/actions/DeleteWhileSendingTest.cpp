// A delete of faxes that a send holds, or has sent meanwhile: it says what became of each one it
// leaves, and deletes the rest.

#include "SendThreadFixture.h"

#include "actions/FXDeleteAction.h"
#include "actions/FXSendThread.h"
#include "base/FXExceptions.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "rpc/FXSessionPrompts.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"

#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace {

class DeleteWhileSending : public SendThread {
protected:
    DeleteWhileSending() {
        services.SetText(QStringLiteral("SendFaxBeingSent"), QStringLiteral("being sent: ~1"));
        services.SetText(QStringLiteral("SendFaxSentMeanwhile"), QStringLiteral("sent meanwhile: ~1"));
        services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteFaxes"),
                         QStringLiteral("delete them?"));
        services.SetText(QStringLiteral("DeleteDoYouReallyWantToDeleteFax"), QStringLiteral("delete ~1?"));
        preferences.SetSetting(QStringLiteral("ComposerSaveCopyOfOutgoingFaxes"), true);
    }

    QStringList Asked() const {
        QStringList asked;
        for (const FXQuestion& question : std::as_const(prompts.questions))
            asked << question.message;
        return asked;
    }
};

// Sheets that stay up, as a user leaves them, until the program takes them away; installed for
// the object's lifetime.
class HeldSheets : public FXSessionPrompts {
public:
    struct Sheet {
        QString message;
        bool up;
        bool operator==(const Sheet&) const = default;
    };

    explicit HeldSheets(FXSessionContext& session) : mSession(session), mBefore(session.Prompts()) {
        session.SetPrompts(this);
    }
    ~HeldSheets() override { mSession.SetPrompts(mBefore); }

    QList<Sheet> sheets;

protected:
    Withdrawal QuestionSheet(const FXQuestion& question, FXProgressMonitor*, Answered answered) override {
        const qsizetype at = sheets.size();
        sheets.append({question.message, true});
        mAnswered.push_back(std::move(answered));
        return [this, at] {
            if (std::exchange(sheets[at].up, false))
                std::exchange(mAnswered[at], {})(FXQuestion::Answer::Cancel);
        };
    }
    void ShowWebPage(const QString&) override {}

private:
    FXSessionContext& mSession;
    FXSessionPrompts* mBefore;
    std::vector<Answered> mAnswered;
};

// Holds a batch at the log entry, with the run lock handed over, until opened or for 20 s.
class BatchGate {
public:
    explicit BatchGate(TestServices& services, const QString& entry) : mServices(services) {
        services.SetLogHook([this, entry](const QString& message) {
            if (message != entry || held)
                return;
            const platform::RunLockReleaser released;
            held = true;
            std::unique_lock lock(mMutex);
            mOpened.wait_for(lock, std::chrono::seconds(20), [this] { return mOpen; });
        });
    }
    ~BatchGate() {
        Open();
        mServices.SetLogHook({});
    }
    void Open() {
        {
            std::lock_guard lock(mMutex);
            mOpen = true;
        }
        mOpened.notify_all();
    }

    std::atomic<bool> held = false;

private:
    TestServices& mServices;
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

} // namespace

// The user answers the delete's question only once the login's batch has sent the fax and filed
// it: the delete says that the fax went, deletes the rest of the selection and leaves the sent
// copy. A viewer's delete reports no success, so the viewer stays.
TEST_F(DeleteWhileSending, ADeleteAnsweredAfterTheBatchSentTheFaxSaysItWent) {
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), true);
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
        const auto sent = PendingFax(subject, {1});
        if (row.window == &browser)
            browser.items = {PendingFax(QStringLiteral("Other"), {1}), sent};
        viewer.fax = sent;
        prompts.questions.clear();
        prompts.answers = {FXQuestion::Answer::Action};
        FXDeleteAction deletion(row.window, session);
        // Its worker asks, and the answer waits for the UI thread's loop; the batch's calls alone
        // are served meanwhile.
        deletion.Run();
        FXSendThread batch(sent, &monitor, session);
        OnWorker([&] { batch.Run(); });
        ASSERT_TRUE(batch.Successful());
        ASSERT_TRUE(WaitFor([&] { return !deletion.Running(); })) << "the delete did not end";
        EXPECT_EQ(Asked(),
                  (QStringList{QLatin1String(row.question), QStringLiteral("sent meanwhile: ") + subject}));
        EXPECT_EQ(SendsOf(subject).size(), 1);
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().isEmpty()) << "the rest went";
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXSentFaxesFolder>().contains(subject));
    }
    EXPECT_FALSE(viewer.Closed()) << "the delete reported success";
}

// A fax being sent when the delete begins is left to its send with the note, as when the send
// begins while the delete asks: the question asks for the rest of the selection, which goes.
TEST_F(DeleteWhileSending, AFaxBeingSentWhenTheDeleteBeginsIsLeftAndTheRestIsDeleted) {
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), true);
    const auto sending = PendingFax(QStringLiteral("Sending"), {1});
    const auto other = PendingFax(QStringLiteral("Other"), {1});
    const QStringList otherFiles = other->StoredFiles();
    HostBrowser browser;
    browser.items = {sending, other};
    // The note's OK, then the question's Delete.
    prompts.answers = {FXQuestion::Answer::Action, FXQuestion::Answer::Action};
    simulator.SetFault(QStringLiteral("file:attachments"), {{QStringLiteral("silent"), true}});
    FXSendThread sender(sending, &monitor, session);
    EXPECT_THROW(OnWorkerSteps::Run(
                     [&] { sender.Run(); },
                     [&](platform::WorkerThread& worker) {
                         const bool uploading = WaitFor([&] {
                             const QList<QJsonObject> sends = SendsOf(QStringLiteral("Sending"));
                             return !sends.isEmpty() &&
                                    !sends.first().value(QStringLiteral("attachments")).toArray().isEmpty();
                         });
                         EXPECT_TRUE(uploading);
                         FXDeleteAction deletion(&browser, session);
                         deletion.Run();
                         EXPECT_TRUE(WaitFor([&] { return !deletion.Running(); }))
                             << "the delete did not end";
                         // The send ends as a closed window or the quit ends it.
                         worker.Cancel();
                         return worker.WaitForEnd(std::chrono::seconds(25));
                     }),
                 CancelledException);
    EXPECT_EQ(Asked(), (QStringList{QStringLiteral("being sent: Sending"), QStringLiteral("delete Other?")}));
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Sending")});
    for (const QString& file : otherFiles)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(sending->Attachment(0)->RenderedFile()));
}

// The note that a fax is being sent holds only while it is: once the send ends its sheet goes,
// and the note that the fax went follows when it did.
TEST_F(DeleteWhileSending, TheNoteThatAFaxIsBeingSentGoesWithItsSend) {
    preferences.SetSetting(QStringLiteral("ConfirmBeforeDeleting"), false);
    const struct {
        const char* name;
        bool refused;
        QStringList after;
    } cases[] = {
        {"sent", false, {QStringLiteral("being sent: sent"), QStringLiteral("sent meanwhile: sent")}},
        {"refused by the server", true, {QStringLiteral("being sent: refused by the server")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto fax = PendingFax(QLatin1String(row.name), {1});
        HostBrowser browser;
        browser.items = {fax};
        if (row.refused)
            simulator.SetFault(QStringLiteral("cmdSendFax"), {{QStringLiteral("result"), 5}});
        HeldSheets held(session);
        BatchGate gate(services, QStringLiteral("FXSendFaxCmd.Execute: 1"));
        FXSendThread sender(fax, &monitor, session);
        bool failed = false;
        try {
            OnWorkerSteps::Run(
                [&] { sender.Run(); },
                [&](platform::WorkerThread& worker) {
                    if (!WaitFor([&] { return gate.held.load(); }))
                        return false;
                    FXDeleteAction(&browser, session).Run();
                    EXPECT_EQ(held.sheets, (QList<HeldSheets::Sheet>{{row.after.first(), true}}));
                    gate.Open();
                    return WaitFor([&] { return worker.IsFinished(); });
                });
        } catch (const FXCommandException&) {
            failed = true;
        }
        simulator.ClearFaults();
        EXPECT_EQ(failed, row.refused);
        EXPECT_TRUE(WaitFor([&] { return !held.sheets.isEmpty() && !held.sheets.first().up; }, 10000))
            << "the note stayed after the send";
        QStringList shown;
        for (const HeldSheets::Sheet& sheet : std::as_const(held.sheets))
            shown << sheet.message;
        EXPECT_EQ(shown, row.after);
        EXPECT_TRUE(held.sheets.last().up || row.refused) << "the note that the fax went is gone";
        EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().contains(QLatin1String(row.name)),
                  row.refused);
    }
}
