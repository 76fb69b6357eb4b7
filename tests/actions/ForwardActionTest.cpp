/*
 * Tests FXForwardAction, which opens a composer with a new outgoing fax for each selected one. A
 * run goes through the selection in order, downloads a fax if it is not cached, copies its pages
 * into the pending faxes folder and hands the new fax to the opener. The action works
 * asynchronously while a download is under way, so tests use RunToEnd or Finish before they read
 * the opener, the simulator's call counts or the reported errors. Preferences supply the priority
 * and resolution, and the account comes from the fax's queue or, for filed faxes, from the browser
 * or the registry.
 */
#include "QueueActionFixture.h"
#include "actions/FXForwardAction.h"
#include "model/FXPreferences.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "support/PendingFolder.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace {

// Received fax 1 and queued faxes 7, 8 and 9 on the server, listed; the three queued ones
// selected in the main window's outgoing queue.
class Forwards : public QueueActions {
protected:
    Forwards() {
        services.SetText(QStringLiteral("ForwardProgress"), QStringLiteral("ForwardProgress"));
        services.SetPreferences(&preferences);
        SetQueues({Incoming(1, QStringLiteral("Invoice"))},
                  {Outgoing(7, QStringLiteral("Quote")), Outgoing(8, QStringLiteral("Offer")),
                   Outgoing(9, QStringLiteral("Bid"))});
        // The queues are set on the server first and then listed, so that Out(0), Out(1) and
        // Out(2) are the faxes "Quote", "Offer" and "Bid". Only the listing is fetched here, not
        // the pages, so the faxes start out not cached.
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        browser.folder = account->OutgoingQueue();
        browser.items = {Out(0), Out(1), Out(2)};
    }
    // The preferences belong to this class and are destroyed before the base class's services,
    // which would otherwise keep a pointer to a dead object.
    ~Forwards() override { services.SetPreferences(nullptr); }

    // Caches a fax ahead of a run, so that the action has no reason to fetch it. The calls have to
    // be reset after this when a test counts downloads.
    void Download(const std::shared_ptr<FXFax>& fax) {
        OnWorker([&] { FXAccountRequests(account).GetFax(fax, nullptr); });
        ASSERT_TRUE(fax->Cached());
    }

    static void RunToEnd(FXAction& action) {
        action.Run();
        Finish(action);
    }

    FXPreferences preferences;
    PendingFolder folders{session};
    RecordingOpener opener;
};

} // namespace

TEST_F(Forwards, AreEnabledForSelectedFaxesOfTheFaxFoldersButNotForConfidentialQueuedOnes) {
    Out(2)->SetConfidential(true);
    const auto confidentialSent = std::make_shared<FXOutgoingFax>();
    confidentialSent->SetConfidential(true);
    const auto userFolder = std::make_shared<FXLocalIncomingFolder>();
    const auto filed = std::make_shared<FXIncomingFax>();
    const auto pendingFax = std::make_shared<FXOutgoingFax>();
    struct Row {
        const char* name;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        bool enabled;
    };
    // One confidential fax disables the whole selection, but only in the outgoing queue: a
    // confidential sent fax can be forwarded. The last row has a received fax selected and is
    // still disabled, because an account is not a fax folder.
    const Row rows[] = {
        {"a received fax", account->IncomingQueue(), {In(0)}, true},
        {"queued faxes", account->OutgoingQueue(), {Out(0), Out(1)}, true},
        {"with a confidential one", account->OutgoingQueue(), {Out(0), Out(2)}, false},
        {"a confidential sent fax",
         std::make_shared<FXSentFaxesFolder>(TemporaryHome::Path()),
         {confidentialSent},
         true},
        {"a filed fax", userFolder, {filed}, true},
        {"a fax folder with nothing selected", account->IncomingQueue(), {}, false},
        {"the pending folder", folders.pending, {pendingFax}, false},
        {"the account's row", account, {In(0)}, false},
    };
    for (const Row& row : rows) {
        browser.folder = row.folder;
        browser.items = row.items;
        EXPECT_EQ(FXForwardAction(&browser, session).Enabled(), row.enabled) << row.name;
    }

    // In a viewer it is the fax that counts: without one the action is disabled, and setting one
    // is enough to enable it.
    HostViewer viewer;
    EXPECT_FALSE(FXForwardAction(&viewer, session).Enabled()) << "a viewer without a fax";
    viewer.fax = In(0);
    EXPECT_TRUE(FXForwardAction(&viewer, session).Enabled());
    HostComposer composer;
    EXPECT_FALSE(FXForwardAction(&composer, session).Enabled());
}

TEST_F(Forwards, OpenAComposerPerFaxInOrderWithANewFaxAndDownloadOnlyWhatIsMissing) {
    Download(Out(1));
    // Makes sure that the original has recipients, so that a count of 0 on the forward means they
    // were left out and not that there were none to copy.
    ASSERT_GT(Out(0)->RecipientCount(), 0);
    // A queued fax goes out through its queue's account, whatever the window has selected.
    browser.account = NewAccount(QStringLiteral("other"));
    simulator.ResetCalls();

    FXForwardAction action(&browser, session);
    ASSERT_TRUE(action.Enabled());
    RunToEnd(action);

    // Three faxes are selected and Out(1) is cached, which leaves two downloads.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdRetrieveFax")), 2)
        << "the cached fax is not fetched again";
    ASSERT_EQ(opener.composers.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::shared_ptr<FXOutgoingFax> forward = opener.composers.at(i);
        EXPECT_TRUE(Out(i)->Cached());
        EXPECT_NE(forward, Out(i)) << "a new fax";
        EXPECT_EQ(forward->Subject(), Out(i)->Subject()) << "in selection order";
        EXPECT_EQ(forward->RecipientCount(), 0);
        // Account picks the fax's account from the given list. The browser's account stands first
        // there, so getting the queue's account shows that the fax itself refers to it.
        EXPECT_EQ(forward->Account({browser.account, account}), account);
        ASSERT_EQ(forward->AttachmentCount(), 1);
        // The slash after the folder keeps a sibling folder whose name merely begins the same from
        // matching.
        EXPECT_TRUE(
            forward->Attachment(0)->RenderedFile().startsWith(folders.pending->Folder() + QLatin1Char('/')))
            << "its pages copied into the pending faxes folder";
    }
    EXPECT_EQ(browser.ProgressMessages().value(0), QStringLiteral("ForwardProgress"));
    EXPECT_TRUE(browser.ProgressMessage().isEmpty()) << "progress reset";
}

TEST_F(Forwards, AFiledFaxGoesOutThroughTheSelectedAccountElseTheFirstOneElseNone) {
    const auto other = NewAccount(QStringLiteral("other"));
    const auto filed = std::make_shared<FXIncomingFax>();
    filed->SetSubject(QStringLiteral("Filed"));
    browser.folder = std::make_shared<FXLocalIncomingFolder>();
    browser.items = {filed};
    struct Row {
        const char* name;
        std::shared_ptr<FXAccount> selected;
        QList<std::shared_ptr<FXAccount>> accounts;
        std::shared_ptr<FXAccount> expected;
    };
    // A filed fax is in no account's queue, so the browser's selected account comes first, even
    // when the registry lists only another one, and then the first registered. With neither, the
    // composer still opens and the fax has no account.
    const Row rows[] = {
        {"the selected account", account, {other}, account},
        {"the first account", nullptr, {other, account}, other},
        {"no account at all", nullptr, {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        browser.account = row.selected;
        registry.accounts = row.accounts;
        // Cleared for each row so that the count of one and the first entry belong to this run.
        opener.composers.clear();
        FXForwardAction action(&browser, session);
        RunToEnd(action);
        ASSERT_EQ(opener.composers.size(), 1);
        EXPECT_EQ(opener.composers.first()->Subject(), QStringLiteral("Filed"));
        EXPECT_EQ(opener.composers.first()->Account({account, other}), row.expected);
    }
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdRetrieveFax")), 0);
}

TEST_F(Forwards, TakeTheComposersDefaultPriorityAndResolution) {
    const auto filed = std::make_shared<FXIncomingFax>();
    browser.folder = std::make_shared<FXLocalIncomingFolder>();
    browser.items = {filed};
    struct Row {
        const char* priorityText;
        bool fine;
        int priority;
    };
    // The priority is stored as text and compared without regard to case: "Urgent" and "urgent"
    // both give 100. A text that is not known, such as "Soon", or an empty one gives 0. The fine
    // setting varies independently of it.
    const Row rows[] = {
        {"Urgent", true, 100}, {"ASAP", false, 75}, {"Important", true, 50}, {"Normal", false, 25},
        {"urgent", true, 100}, {"Soon", false, 0},  {"", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.priorityText);
        preferences.SetSetting(QStringLiteral("ComposerDefaultPriority"), row.priorityText);
        preferences.SetSetting(QStringLiteral("ComposerFineCoverPageResolution"), row.fine);
        FXForwardAction action(&browser, session);
        RunToEnd(action);
        ASSERT_FALSE(opener.composers.isEmpty());
        // The composers pile up over the rows, so the last one is the fax made with this row's
        // settings.
        EXPECT_EQ(opener.composers.last()->Priority(), row.priority);
        EXPECT_EQ(opener.composers.last()->FineResolution(), row.fine);
    }
}

TEST_F(Forwards, ASecondForwardWhileOneDownloadsIsRefusedAndTheServerSeesOneRequest) {
    browser.items = {Out(0)};
    // The delay holds the first download open long enough for the second Run to arrive while it is
    // still in progress.
    simulator.SetFault(QStringLiteral("cmdRetrieveFax"), {{QStringLiteral("delay"), 1}});
    simulator.ResetCalls();

    FXForwardAction action(&browser, session);
    action.Run();
    // Run returns before the download is done. Waiting until the server has seen the request makes
    // sure that the second Run meets an action at work.
    ASSERT_TRUE(WaitFor([&] { return simulator.CallCount(QStringLiteral("cmdRetrieveFax")) == 1; }, 10000));
    action.Run();
    EXPECT_TRUE(services.LogLines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Action already running, returning")));
    Finish(action);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdRetrieveFax")), 1);
    EXPECT_EQ(opener.composers.size(), 1);
}

TEST_F(Forwards, AFailedDownloadEndsTheWalkKeepsTheOpenComposersAndReportsTheError) {
    services.ExpectErrors();
    // With Out(0) cached, the first forward needs no download and the single fault hits Out(1).
    // The walk stops there, so one request is counted and Out(2) is not asked for.
    Download(Out(0));
    simulator.SetFault(QStringLiteral("cmdRetrieveFax"),
                       {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
    simulator.ResetCalls();
    // Errors are counted from here, so that only those of the runs below matter.
    const int errorsBefore = int(services.ReportedErrors().size());

    FXForwardAction action(&browser, session);
    RunToEnd(action);

    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdRetrieveFax")), 1) << "the third fax is not fetched";
    ASSERT_EQ(opener.composers.size(), 1);
    EXPECT_EQ(opener.composers.first()->Subject(), QStringLiteral("Quote"));
    EXPECT_TRUE(browser.ProgressMessage().isEmpty()) << "progress reset";
    const auto errors = services.ReportedErrors();
    ASSERT_EQ(int(errors.size()) - errorsBefore, 1);
    EXPECT_EQ(errors.last().message, QStringLiteral("CmdRetrieveFaxFailedMessage"));

    RunToEnd(action);
    // One composer from the failed run plus three from this one. The fault applied only once, so
    // both missing faxes now download, and the walk starts again from the first fax instead of
    // resuming after it.
    EXPECT_EQ(opener.composers.size(), 4) << "a later forward works";
    EXPECT_EQ(int(services.ReportedErrors().size()) - errorsBefore, 1);
}
