/*
 * Sends faxes from composer windows against a server simulator while a step fails, stalls or is
 * cut off by killing the process, and checks what is left on disk, on screen and on the server.
 * The fixture wires the real send action and annotation palette into the windows it opens, and its
 * helpers open a fax either already pending or new. A test sets its fault after the window is
 * open, starts the send through the menu, then polls the window, as sending goes on after the menu
 * call returns. Later tests hand the remaining fax to the next batch, which must ask before
 * sending. The last pair runs a second process: a disabled test sends as the child, and a
 * parameterised test kills it at a given step and inspects the folder it left.
 */
#include "ComposerFiles.h"

#include "actions/KilledSender.h"

#include "actions/FXSendAction.h"
#include "model/FXPreferences.h"
#include "model/annotate/FXAnnotationToolsFile.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/TiffFile.h"
#include "platform/UiThread.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/SendFolders.h"
#include "support/SendableFax.h"
#include "support/TestApplication.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXToolbarButton.h"
#include "windows/composer/FXComposerWindow.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>

namespace {

// Replaces the whole content of a file; the bytes are flushed when the local QFile is destroyed.
// The assertion returns from this helper alone, so after a failed open the test is marked failed
// but its body runs on.
void OverwriteWith(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A composer that sends through the program's send action, on a pending fax of the logged-in
// account of the simulator.
class ComposerSendFaults : public QueueTest {
protected:
    ComposerSendFaults() {
        // The services are handed a pointer to a member of this fixture, not a copy made here.
        services.SetPreferences(&preferences);
        // The attachments of the test faxes live under this folder. The destructor takes the root
        // out again, so the two calls must stay paired.
        FXFileConfinement::AddRoot(tempFolder);
        registry.accounts << account;
        // Runs when a composer needs its send action, with the session of the fixture, so the real
        // sending code talks to the simulator.
        makers.sendAction = [this](FXComposerWindow& composer) {
            return std::make_unique<FXSendAction>(&composer, session);
        };
        // The composer is passed as the last argument and so owns the palette as a Qt child, which
        // is what lets PaletteShown find it with findChildren.
        makers.palette = [this](FXComposerWindow& composer) {
            return new FXAnnotationPalette(composer, tools, toolsFile, &composer);
        };
        // Gives these texts their own key as wording, so a test can compare a question or progress
        // message with the key. A text with placeholders is set by the tests that need it.
        for (const char* key : {"SendSendingFax", "SendMergingAnnotations", "SendAttachmentTooLarge",
                                "SendMergingAnnotationsFailed", "SendNotConnectedToServer", "OKButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
    }

    // The body runs before the members are destroyed, so the windows go while the tools, makers
    // and preferences they use still exist. Work is ended before the delete, and the file root is
    // removed after the last window is gone.
    ~ComposerSendFaults() override {
        for (FXComposerWindow* composer : std::as_const(composers)) {
            composer->EndWork();
            delete composer;
        }
        FXFileConfinement::RemoveRoot(tempFolder);
    }

    // A fax of two attachments of 2 and 1 pages, a mark on the second page of the first.
    std::shared_ptr<FXOutgoingFax> NewFax(const std::shared_ptr<FXAccount>& from, const QString& subject) {
        // The list gives the pages of each attachment. Tests rely on it when they expect 2 - i
        // pages: attachment 0 has 2 and attachment 1 has 1.
        auto fax = SendableFax(from, subject, tempFolder, {2, 1},
                               {Recipient({{"FullName", "Ada Lovelace"}, {"FaxNumber", "555-0101"}})});
        // Page indexes start at 0, so 1 is the second page. The mark gives the send something to
        // merge, and its layer file is what the merge failure case spoils.
        fax->Attachment(0)->SaveAnnotations(MarkLayer(), 1);
        return fax;
    }

    // Shows a composer on the fax and waits until it has filled itself. A fax passed straight from
    // NewFax is in no folder yet, which is how the tests get a new one. The wait uses EXPECT
    // because ASSERT needs a void function, so the pointer is returned even after a timeout.
    FXComposerWindow* Open(const std::shared_ptr<FXOutgoingFax>& fax) {
        auto* composer = new FXComposerWindow(FXSessionContext::Current(), fax, makers);
        // Recorded before the window is shown, so the destructor deletes it however the test ends.
        // Tests also read Closed() after closing, so the object has to outlive its window.
        composers << composer;
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
        return composer;
    }

    // Stores the fax in the pending folder and on disk before the composer opens, so the send
    // starts from a fax already kept.
    FXComposerWindow* OpenPending(const QString& subject) {
        const auto fax = NewFax(account, subject);
        folders.pending->Append(fax);
        folders.pending->Save();
        return Open(fax);
    }

    // Tells whether the menu command was handled, not whether a fax went: a second call during a
    // running send returns true as well. Callers wait on Sending() or Closed() for the outcome.
    static bool Send(FXComposerWindow* composer) {
        return composer->MenuHandlers().Run(QStringLiteral("MenuSend"));
    }

    static bool ButtonEnabled(FXComposerWindow* composer, const char* name) {
        return composer->ToolbarButton(QLatin1String(name))->isEnabled();
    }

    // Whether a document dragged over the window would be taken.
    static bool TakesDrops(FXComposerWindow* composer) {
        // Only the address of a document is offered; no file is created for it. The data can live
        // on the stack because sendEvent delivers the event before it returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/offer.pdf"))});
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts from a refused event, so an accepted one afterwards is the window's own doing.
        event.ignore();
        QCoreApplication::sendEvent(composer, &event);
        return event.isAccepted();
    }

    // False both when no palette was made yet and when the one made is hidden.
    static bool PaletteShown(FXComposerWindow* composer) {
        for (const FXAnnotationPalette* palette : composer->findChildren<FXAnnotationPalette*>())
            if (palette->isVisible())
                return true;
        return false;
    }

    FXPreferences preferences;
    TestApplication application;
    SendFolders folders{session};
    FXAnnotationToolList tools;
    FXAnnotationToolsFile toolsFile{TemporaryHome::Path() + QStringLiteral("/Tools")};
    FXComposerMakers makers;
    // The windows opened by this test, owned here and deleted in the destructor.
    QList<FXComposerWindow*> composers;
};

// The parameter is an index into kSendSteps, the step at which the child process is killed.
class KilledComposers : public ComposerSendFaults, public ::testing::WithParamInterface<int> {};

} // namespace

// Whatever step fails, the fax stays pending and whole on disk, its composer stays open for
// another try, the user is told why, and the server saw the send command once at most.
TEST_F(ComposerSendFaults, EveryFailedStepLeavesTheFaxPendingAndTheComposerOpen) {
    services.ExpectErrors();
    const struct {
        const char* name;
        const char* faultKey;
        QJsonObject fault;
        // A question's message, or else the start of the reported failure's message.
        QString question;
        QString failure;
        // Set where the account is expected to be offline after the send.
        bool unreachable = false;
    } cases[] = {
        {"send command refused",
         "cmdSendFax",
         {{QStringLiteral("result"), 5}},
         {},
         QStringLiteral("CmdSendFaxFailed")},
        {"recipients 500",
         "file:recipients",
         {{QStringLiteral("http_status"), 500}},
         {},
         QStringLiteral("sent ")},
        {"attachment 413",
         "file:attachments",
         {{QStringLiteral("http_status"), 413}},
         QStringLiteral("SendAttachmentTooLarge"),
         {}},
        {"attachment dropped",
         "file:attachments",
         {{QStringLiteral("drop"), true}},
         {},
         QStringLiteral("sent ")},
        {"merge failure", nullptr, {}, QStringLiteral("SendMergingAnnotationsFailed"), {}},
        // Last, as the account is offline after it; the failure's number names it, with no text.
        {"send reply dropped", "cmdSendFax", {{QStringLiteral("drop"), true}}, {}, QString(), true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString subject = QLatin1String(row.name);
        FXComposerWindow* composer = OpenPending(subject);
        const std::shared_ptr<FXOutgoingFax> fax = composer->OutgoingFax();
        const QString layer = fax->Attachment(0)->AnnotationFile(1);
        // A row without a fault key fails on this machine instead of at the server: its annotation
        // layer is replaced by bytes that are no picture, after the composer has loaded the fax.
        if (row.faultKey)
            simulator.SetFault(QLatin1String(row.faultKey), row.fault);
        else
            OverwriteWith(layer, "not a picture");
        // Read before the send, so the merge row can show that a failed merge left the rendered
        // pages untouched.
        const QByteArray renderedBefore = ReadBytes(fax->Attachment(0)->RenderedFile());
        // The rows share one simulator and one list of prompts and errors, whose counts keep
        // growing. Taking them here lets each row check its own increase.
        const int calls = simulator.CallCount(QStringLiteral("cmdSendFax"));
        const int questions = int(prompts.questions.size());
        const int failures = int(services.ReportedErrors().size());

        ASSERT_TRUE(Send(composer));
        ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
        // The fault is lifted before the next row opens its fax.
        simulator.ClearFaults();

        // A row may fail before or after the command reaches the server, so 0 and 1 are both
        // right; 2 would mean the fax was announced twice.
        EXPECT_LE(simulator.CallCount(QStringLiteral("cmdSendFax")) - calls, 1);
        EXPECT_TRUE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().contains(subject));
        EXPECT_TRUE(composer->isVisible() && !composer->Closed());
        // The rendered files must still hold all their pages: 2 - 0 = 2 for the first attachment
        // and 2 - 1 = 1 for the second.
        for (int i = 0; i < fax->AttachmentCount(); ++i)
            EXPECT_EQ(platform::TiffFile::PageCount(fax->Attachment(i)->RenderedFile()), 2 - i);
        // A row names either a question or a reported failure. The count must grow by exactly one,
        // so telling the user twice fails as well as telling nothing.
        if (!row.question.isEmpty()) {
            ASSERT_EQ(prompts.questions.size(), questions + 1);
            EXPECT_EQ(prompts.questions.last().message, row.question);
            EXPECT_TRUE(prompts.questions.last().cancelButton.isEmpty()) << "one fax: nothing to stop";
        } else {
            ASSERT_EQ(services.ReportedErrors().size(), failures + 1);
            EXPECT_TRUE(services.ReportedErrors().last().message.startsWith(row.failure))
                << services.ReportedErrors().last().message.toStdString();
        }
        EXPECT_EQ(account->Online(), !row.unreachable);
        // In the merge row both inputs must be byte for byte what they were: no half merged pages,
        // and no rewritten layer.
        if (!row.faultKey) {
            EXPECT_EQ(ReadBytes(fax->Attachment(0)->RenderedFile()), renderedBefore);
            EXPECT_EQ(ReadBytes(layer), QByteArray("not a picture")) << "the layer stays as it was";
        }
    }
}

// A second Send while the first waits for the server is refused: the fax goes once.
TEST_F(ComposerSendFaults, ASecondSendWhileTheServerWaitsSendsNothingMore) {
    FXComposerWindow* composer = OpenPending(QStringLiteral("Once"));
    // The delay holds back the answer to the first send, so the second one arrives while it is
    // still running.
    simulator.SetFault(QStringLiteral("cmdSendFax"), {{QStringLiteral("delay"), 1}});
    ASSERT_TRUE(Send(composer));
    // The composer has to count as sending as soon as the menu call returns; otherwise the next
    // call would test a second send rather than a refused one.
    ASSERT_TRUE(composer->Sending());
    ASSERT_TRUE(Send(composer));
    // Closing marks success here, so the call count below covers the whole send, and the fax must
    // have left the pending folder.
    ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 20000));
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), 1);
    EXPECT_TRUE(services.LogLines().contains(QStringLiteral("Action already running, returning")));
    EXPECT_FALSE(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().contains(QStringLiteral("Once")));
}

// While the fax goes out its attachments, annotations and Send wait; a failed send gives them
// back.
TEST_F(ComposerSendFaults, DuringASendAttachmentsAndAnnotationsWaitUntilItFailed) {
    services.ExpectErrors();
    FXComposerWindow* composer = OpenPending(QStringLiteral("Waits"));
    // The palette is opened first so that its disappearance during the send can be seen; without
    // this the later check would pass on a palette that was never there.
    QTest::mouseClick(composer->ToolbarButton(QStringLiteral("ComposerAnnotate")), Qt::LeftButton);
    ASSERT_TRUE(PaletteShown(composer));
    // The two parts work together: the delay leaves time to look at the disabled window, and the
    // status then makes the send fail so that the controls come back.
    simulator.SetFault(QStringLiteral("file:attachments"),
                       {{QStringLiteral("delay"), 1.5}, {QStringLiteral("http_status"), 500}});
    ASSERT_TRUE(Send(composer));
    // This progress text shows that the send has reached its sending stage, so the checks below
    // don't run too early.
    ASSERT_TRUE(
        WaitFor([&] { return composer->ProgressMessage() == QStringLiteral("SendSendingFax"); }, 10000));
    EXPECT_FALSE(ButtonEnabled(composer, "ComposerDeleteAttachment"));
    EXPECT_FALSE(ButtonEnabled(composer, "ComposerAnnotate"));
    EXPECT_FALSE(ButtonEnabled(composer, "ComposerSend")) << "a second press would do nothing";
    EXPECT_FALSE(PaletteShown(composer));
    EXPECT_FALSE(composer->Widgets().ComposerTabs->isEnabled());
    EXPECT_FALSE(TakesDrops(composer));

    ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
    EXPECT_TRUE(ButtonEnabled(composer, "ComposerDeleteAttachment"));
    EXPECT_TRUE(ButtonEnabled(composer, "ComposerAnnotate"));
    EXPECT_TRUE(ButtonEnabled(composer, "ComposerSend"));
    EXPECT_TRUE(composer->Widgets().ComposerTabs->isEnabled());
    EXPECT_TRUE(TakesDrops(composer));
}

// Offline, a fax the user never changed is kept among the pending faxes all the same, and
// only then does its composer close.
TEST_F(ComposerSendFaults, OfflineAnUnchangedFaxIsKeptAndItsComposerCloses) {
    const std::shared_ptr<FXAccount> offline = NewAccount();
    offline->SetName(QStringLiteral("Not logged in"));
    registry.accounts << offline;
    FXComposerWindow* composer = Open(NewFax(offline, QStringLiteral("Waiting")));
    ASSERT_EQ(composer->Account(), offline);
    // The premise of the test: with nothing modified, keeping the fax can't depend on the window
    // having edits to save.
    ASSERT_FALSE(composer->DocumentModified());
    // Prompts are answered from this list, so the answer has to be in place before the send asks
    // its question.
    prompts.answers = {FXQuestion::Answer::Action};

    ASSERT_TRUE(Send(composer));
    ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
    ASSERT_FALSE(prompts.questions.isEmpty());
    EXPECT_EQ(prompts.questions.last().message, QStringLiteral("SendNotConnectedToServer"));
    // Compares the whole list, so a fax stored twice fails just as a lost one does.
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Waiting")});
    const std::shared_ptr<FXOutgoingFax> fax = composer->OutgoingFax();
    for (int i = 0; i < fax->AttachmentCount(); ++i)
        EXPECT_EQ(platform::TiffFile::PageCount(fax->Attachment(i)->RenderedFile()), 2 - i);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), 0);
}

// A fax new in its composer fails to go: the composer kept it among the pending faxes before
// its first request, where the sender marked it and claimed it while it went; the composer stays
// on the pending fax, whose edits since the send go into it when saved and Don't Save drops,
// never the fax. The next batch asks before it sends the fax again.
TEST_F(ComposerSendFaults, AFailedSendOfANewFaxLeavesItPendingMarkedAndAskedAbout) {
    services.ExpectErrors();
    // The placeholders take the subject and the recipient, so a fax called Composed gives
    // "Composed to Ada Lovelace may be there".
    services.SetText(QStringLiteral("SendFaxMayHaveReachedServer"), QStringLiteral("~1 to ~2 may be there"));
    TestProgress monitor;
    const struct {
        const char* name;
        const char* faultKey;
        const char* fault;
        // Whether the edit made after the failed send is saved or dropped when the composer
        // closes.
        bool saveEdit;
    } cases[] = {
        {"an HTML page for an attachment", "file:attachments", R"({"delay": 1.5, "non_xml": true})", false},
        // Last: a send without an answer leaves the account offline.
        {"no answer to the announcement", "cmdSendFax", R"({"drop": true})", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString subject = QLatin1String(row.name);
        // Opened without a pending folder entry, unlike OpenPending, so the composer itself has to
        // store the fax.
        FXComposerWindow* composer = Open(NewFax(account, subject));
        const std::shared_ptr<FXOutgoingFax> fax = composer->OutgoingFax();
        simulator.SetFault(QLatin1String(row.faultKey),
                           QJsonDocument::fromJson(QByteArray(row.fault)).object());
        ASSERT_TRUE(Send(composer));
        // Stops at the claim or at the end of the send, since a quick failure may be over before a
        // poll sees the fax claimed. The check that follows therefore looks at the disk only if
        // the send is still running.
        ASSERT_TRUE(WaitFor([&] { return fax->Claimed() || !composer->Sending(); }, 10000));
        EXPECT_TRUE(!composer->Sending() ||
                    SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>().contains(subject))
            << "kept before its first request";
        ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
        simulator.ClearFaults();
        EXPECT_FALSE(fax->Claimed());
        EXPECT_TRUE(composer->isVisible() && !composer->Closed());
        // Looked up by pointer, so the folder must hold the very object the composer shows and not
        // a copy. Index 0 holds because each row empties the folder at its end.
        EXPECT_EQ(folders.pending->IndexOf(fax.get()), 0) << "the composer is on the pending fax";

        const QString edited = subject + QStringLiteral(" edited");
        composer->Widgets().SubjectField->setText(edited);
        ASSERT_TRUE(composer->DocumentModified());
        // Action saves the edit and Alternate drops it. The answer must be set before close()
        // asks.
        prompts.answers = {row.saveEdit ? FXQuestion::Answer::Action : FXQuestion::Answer::Alternate};
        composer->close();
        ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
        // The question must name what is now stored: the edited subject after saving, the subject
        // as sent after dropping. Either way the fax has to be there, still marked.
        ExpectTheNextBatchToAskFirst(
            folders, prompts, monitor, session,
            [&] { return int(SendsOfSubject(ServerQueues(), subject).size()); },
            (row.saveEdit ? edited : subject) + QStringLiteral(" to Ada Lovelace may be there"));
        folders.pending->Empty();
        folders.pending->Save();
    }
}

// A later run opens a pending fax still marked from a send cut short: changed and saved, or sent
// from the composer, changed or not, it stays marked and goes again only on the user's word.
TEST_F(ComposerSendFaults, AMarkedFaxStaysMarkedThroughItsComposer) {
    services.SetText(QStringLiteral("SendFaxMayHaveReachedServer"), QStringLiteral("~1 to ~2 may be there"));
    TestProgress monitor;
    const struct {
        const char* name;
        bool change;
        bool send;
    } cases[] = {
        {"changed and saved", true, false},
        {"sent untouched", false, true},
        {"changed and sent", true, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString subject = QLatin1String(row.name);
        folders.pending->Append(NewFax(account, subject));
        folders.pending->Save();
        // Leaves the fax as a send that never finished would, without running one. It is at index
        // 0 because the folder is empty when a row starts.
        folders.pending->MarkBeingSent(folders.pending->Fax(0));

        // The later run.
        folders.pending = std::make_shared<FXPendingFaxesFolder>(SendFolders::Parent());
        // The folder is now a new object filled from disk, so a mark that existed only in memory
        // would be lost here and the row would fail.
        folders.pending->Load();
        FXComposerWindow* composer = Open(folders.pending->Fax(0));
        const QString shown = row.change ? subject + QStringLiteral(" again") : subject;
        // In the untouched row this sets the text already shown, so the three rows can share the
        // step.
        composer->Widgets().SubjectField->setText(shown);
        const int calls = simulator.CallCount(QStringLiteral("cmdSendFax"));
        // Cleared so that index 0 below is the first question of this row. Cancel then refuses the
        // repeated send, which is why the call count must not move.
        prompts.questions.clear();
        prompts.answers = {FXQuestion::Answer::Cancel};
        if (row.send) {
            ASSERT_TRUE(Send(composer));
            ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
            // value(0) yields an empty question when none was asked, so a missing question fails
            // the comparison instead of reading past the list. The text carries the subject as
            // edited in the window, even though it was not saved first.
            EXPECT_EQ(prompts.questions.value(0).message,
                      shown + QStringLiteral(" to Ada Lovelace may be there"));
        } else {
            ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSave")));
        }
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), calls) << "sent again unasked";
        composer->close();
        ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
        // The question is expected with the subject shown in the composer, so this also checks
        // that the edit reached the stored fax, in the row whose send was cancelled too.
        ExpectTheNextBatchToAskFirst(
            folders, prompts, monitor, session,
            [&] { return int(SendsOfSubject(ServerQueues(), shown).size()); },
            shown + QStringLiteral(" to Ada Lovelace may be there"));
        folders.pending->Empty();
        folders.pending->Save();
    }
}

// The child's side of the kill test: sends a fax new in its composer until killed at the step.
// Run only as the child of the test below.
TEST(ComposerSendChild, DISABLED_SendsANewFaxFromItsComposerUntilKilled) {
    // Declared first and so destroyed last: the composer and its send action use the child's
    // session and account until they are gone. Given() fails when the test is started by hand,
    // without the parent's data.
    ChildSender child;
    ASSERT_TRUE(child.Given()) << "run by the kill test only";
    FXPreferences preferences;
    child.services.SetPreferences(&preferences);
    TestApplication application;
    const QString pages = QDir(child.Home()).filePath(QStringLiteral("Composed"));
    QDir().mkpath(pages);
    // No palette maker is set, as the child sends without annotating.
    FXComposerMakers makers;
    makers.sendAction = [&](FXComposerWindow& composer) {
        return std::make_unique<FXSendAction>(&composer, child.session);
    };
    FXComposerWindow composer(
        child.session,
        SendableFax(child.account, child.Subject(), pages, {2, 1},
                    {Recipient({{"FullName", "Ada Lovelace"}, {"FaxNumber", "555-0101"}})}),
        makers);
    composer.Show();
    ASSERT_TRUE(WaitFor([&] { return !composer.Populating(); }, 10000));
    ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSend")));
    // The parent's kill normally lands during this wait, so its result is not asserted.
    WaitFor([&] { return composer.Closed(); }, 60000);
    std::printf("sent\n");
}

// A composer killed at any step of its send leaves the fax among the pending faxes, whole and
// marked, with no page file beside it: the next batch asks before it sends it again.
TEST_P(KilledComposers, LeaveTheFaxPendingAndMarked) {
    const SendStep& step = kSendSteps[GetParam()];
    services.SetText(QStringLiteral("SendFaxMayHaveReachedServer"), QStringLiteral("~1 to ~2 may be there"));
    TestProgress monitor;
    const QString subject = QStringLiteral("Composed");
    // The child is selected by its test name and sends to this test's simulator. The callback
    // looks into the server queues to tell whether the server's side of the step has been reached
    // for this subject.
    ASSERT_TRUE(KillChildSenderAt(step, QStringLiteral("ComposerSendChild.*"), simulator, *account, subject,
                                  [&] { return ServerHoldsStep(ServerQueues(), subject, step); }))
        << "the child never reached its step";
    // Runs the batch in this process on what the dead one left on disk, and hands back the fax
    // found there for the file check below.
    const std::shared_ptr<FXOutgoingFax> left = ExpectTheNextBatchToAskFirst(
        folders, prompts, monitor, session,
        [&] { return int(SendsOfSubject(ServerQueues(), subject).size()); },
        subject + QStringLiteral(" to Ada Lovelace may be there"));
    ASSERT_TRUE(left);
    // Gathers the files of the folder except those whose names begin like the folder's own list,
    // which leaves the page files.
    QStringList pageFiles;
    for (const QFileInfo& entry : QDir(folders.pending->Folder()).entryInfoList(QDir::Files))
        if (!entry.fileName().startsWith(QStringLiteral("Pending Faxes")))
            pageFiles << entry.absoluteFilePath();
    QStringList stored = left->StoredFiles();
    // QDir lists by name, so the stored paths are sorted before comparing. Equal lists rule out
    // both a leftover file and a page file the fax names but has lost.
    stored.sort();
    EXPECT_EQ(pageFiles, stored) << "no orphan beside the fax";
}

// Makes one test for each index from SendStepIndexes(), named by SendStepName so that a failure
// shows its step.
INSTANTIATE_TEST_SUITE_P(ComposerSendFaults, KilledComposers, SendStepIndexes(), SendStepName);
