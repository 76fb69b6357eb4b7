#include "HostWindows.h"

#include "actions/FXSendThread.h"
#include "base/FXExceptions.h"
#include "model/FXPreferences.h"
#include "model/fax/FXFileConfinement.h"
#include "platform/UiThread.h"
#include "rpc/QueueFixture.h"
#include "support/OnWorker.h"
#include "support/SendFolders.h"
#include "support/SendableFax.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

class SendThread : public QueueTest {
protected:
    SendThread() {
        services.SetPreferences(&preferences);
        FXFileConfinement::AddRoot(tempFolder);
        registry.accounts << account;
        for (const char* key : {"SendSendingFax", "SendMergingAnnotations", "SendAttachmentTooLarge",
                                "OKButton", "CancelButton", "SendMergingAnnotationsFailed"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("SendAttachmentTooLargeMessage"), QStringLiteral("too large: ~1"));
    }
    ~SendThread() override { FXFileConfinement::RemoveRoot(tempFolder); }

    // The fax kept among the pending faxes, as the composer leaves it.
    std::shared_ptr<FXOutgoingFax> PendingFax(const QString& subject, std::initializer_list<int> pages) {
        auto fax = SendableFax(account, subject, tempFolder, pages,
                               {Recipient({{"FullName", "Ada"}, {"FaxNumber", "555-0101"}})});
        folders.pending->Append(fax);
        folders.pending->Save();
        return fax;
    }

    QJsonArray Sends() const { return ServerQueues().value(QStringLiteral("sends")).toArray(); }

    FXPreferences preferences;
    SendFolders folders{session};
    RecordingWindow monitor;
};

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

        FXSendThread sender(fax, &monitor);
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
            const QString merged = annotated->RenderedFile();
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

        FXSendThread sender(batch, &monitor);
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
    FXSendThread sender(fax, &monitor);
    try {
        OnWorker([&] { sender.Run(); });
        ADD_FAILURE() << "the send succeeded";
    } catch (const FXHTTPException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("sent Paged without Paged 1.tif"));
    }
    EXPECT_FALSE(sender.Successful());
    EXPECT_EQ(SendFolders::SubjectsOnDisk<FXPendingFaxesFolder>(), QStringList{QStringLiteral("Paged")});
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

// An empty batch counts as sent, and the progress still starts and stops.
TEST_F(SendThread, AnEmptyBatchSendsNothingAndSucceeds) {
    FXSendThread sender(QList<std::shared_ptr<FXOutgoingFax>>{}, &monitor);
    OnWorker([&] { sender.Run(); });
    EXPECT_TRUE(sender.Successful());
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), 0);
    EXPECT_EQ(monitor.ProgressMessages(), QStringList{QString()});
}
