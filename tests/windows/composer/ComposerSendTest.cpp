#include "ComposerFiles.h"

#include "actions/FXSendAction.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXCoverPage.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/TiffFile.h"
#include "platform/UiThread.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/SendFolders.h"
#include "support/SendableFax.h"
#include "support/TestApplication.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/composer/FXComposerWindow.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {

std::shared_ptr<FXContact> Contact(const char* name, const char* number, const char* email) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), QLatin1String(name));
    contact->SetValue(QStringLiteral("FaxNumber"), QLatin1String(number));
    contact->SetValue(QStringLiteral("Email"), QLatin1String(email));
    return contact;
}

class ComposerSend : public QueueTest {
protected:
    ComposerSend() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        FXFileConfinement::AddRoot(tempFolder);
        registry.accounts << account;
        makers.sendAction = [this](FXComposerWindow& composer) {
            return std::make_unique<FXSendAction>(&composer, session);
        };
    }

    ~ComposerSend() override {
        if (composer) {
            composer->EndWork();
            delete composer;
        }
        FXFileConfinement::RemoveRoot(tempFolder);
    }

    QJsonObject LastSend() const {
        const QJsonArray sends = ServerQueues().value(QStringLiteral("sends")).toArray();
        return sends.isEmpty() ? QJsonObject() : sends.last().toObject();
    }

    FXPreferences preferences;
    TestApplication application;
    SendFolders folders{session};
    FXComposerMakers makers;
    FXComposerWindow* composer = nullptr;
};

} // namespace

// The fax a composer hands to the send action reaches the server as the form shows it, its
// marks stored with the page they were drawn on.
TEST_F(ComposerSend, TheComposedFaxReachesTheServerAsTheFormShowsIt) {
    composer = new FXComposerWindow(
        FXSessionContext::Current(),
        QList<std::shared_ptr<FXAddressBookItem>>{Contact("Ada Lovelace", "555-0101", "ada@example.com"),
                                                  Contact("Alan Turing", "555-0102", "")},
        makers);
    ASSERT_EQ(composer->Account(), account) << "the online account sends";
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
    composer->Widgets().SubjectField->setText(QStringLiteral("Quarterly figures"));

    composer->Attach(
        MakePdf(QStringLiteral("figures.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3));
    ASSERT_TRUE(WaitFor(
        [&] { return composer->Attachments().size() == 1 && composer->RenderingQueue().isEmpty(); }, 20000));
    const std::shared_ptr<FXAttachment> attachment = composer->Attachments().first();
    EXPECT_EQ(attachment->PageCount(), 3);

    // A mark on page 2, still in view when the form is applied.
    composer->Widgets().ComposerNextPage->click();
    ASSERT_EQ(composer->SelectedPage(), 1);
    DrawMark(*composer);

    ASSERT_TRUE(composer->Sendable());
    const int inkBefore = InkOnPage(attachment->RenderedFile(), 1);
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
    EXPECT_TRUE(composer->Sending());
    ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));

    // The page in view keeps its marks: they went onto the page that the server received, whose
    // copy the sent folder keeps.
    EXPECT_TRUE(attachment->AnnotationFile(1).isEmpty()) << "the marks are in the page now";
    EXPECT_TRUE(composer->Closed()) << "a fax that went leaves no composer";
    ASSERT_EQ(folders.sent->Count(), 1);
    const QString filed = folders.sent->Fax(0)->Attachment(0)->RenderedFile();
    EXPECT_GT(InkOnPage(filed, 1), inkBefore);

    const QJsonObject send = LastSend();
    const QJsonObject request = send.value(QStringLiteral("request")).toObject();
    EXPECT_EQ(request.value(QStringLiteral("Subject")).toString(), QStringLiteral("Quarterly figures"));
    EXPECT_EQ(request.value(QStringLiteral("NumAttachments")).toInt(), 1);
    const QJsonArray rows =
        send.value(QStringLiteral("recipients")).toObject().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2);
    const char* const names[] = {"Ada Lovelace", "Alan Turing"};
    const char* const numbers[] = {"555-0101", "555-0102"};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject row = rows[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(row.value(QStringLiteral("FullName")).toString(), QLatin1String(names[i]));
        EXPECT_EQ(row.value(QStringLiteral("Number")).toString(), QLatin1String(numbers[i]));
        EXPECT_EQ(row.value(QStringLiteral("CommType")).toString(), QStringLiteral("1")) << "sent as a fax";
    }
    const QJsonArray attachments = send.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("sha256")).toString(), Sha256Of(filed));
    platform::TiffFile::Reader pages(filed);
    EXPECT_EQ(pages.PageCount(), 3);
}

// A stored fax goes with the marks it was saved with and those drawn since, whatever pages were
// turned before Send: each onto its page, and no layer file stays behind in the pending faxes to
// be taken for another fax's marks.
TEST_F(ComposerSend, AStoredFaxGoesWithItsMarksAndLeavesNoLayerBehind) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "a mark drawn on page 2" : "pages only turned");
        auto fax = SendableFax(
            account, drawn ? QStringLiteral("Drawn") : QStringLiteral("Turned"), folders.pending->Folder(),
            {3},
            {Recipient({{"FullName", QStringLiteral("Ada")}, {"FaxNumber", QStringLiteral("555-0101")}})});
        const QString rendered = fax->Attachment(0)->RenderedFile();
        fax->Attachment(0)->SaveAnnotations(MarkLayer(), 0);
        folders.pending->Append(fax);
        folders.pending->Save();
        composer = new FXComposerWindow(FXSessionContext::Current(), fax, makers);
        composer->Show();
        ASSERT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
        composer->Widgets().ComposerNextPage->click();
        if (drawn)
            DrawMark(*composer);
        composer->Widgets().ComposerNextPage->click();
        ASSERT_EQ(composer->SelectedPage(), 2);

        const int sent = folders.sent->Count();
        ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
        ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
        ASSERT_TRUE(composer->Closed());
        ASSERT_EQ(folders.sent->Count(), sent + 1);
        const QString filed = folders.sent->Fax(sent)->Attachment(0)->RenderedFile();
        EXPECT_GT(InkOnPage(filed, 0), 0);
        EXPECT_EQ(InkOnPage(filed, 1) > 0, drawn);
        EXPECT_EQ(InkOnPage(filed, 2), 0);
        EXPECT_TRUE(FXAttachment::AnnotationFilesFrom(rendered, 0).isEmpty());
        composer->EndWork();
        delete composer;
        composer = nullptr;
    }
}

// The scheduled moment reaches the server as the form shows it: at the minute set, with no
// seconds of the moment the composer opened or Send Later was chosen.
TEST_F(ComposerSend, AScheduledFaxGoesOutAtTheMinuteSet) {
    auto coverPage = std::make_shared<FXCoverPage>();
    coverPage->SetName(QStringLiteral("Standard"));
    account->Server()->CoverPages() << coverPage;
    composer = new FXComposerWindow(
        FXSessionContext::Current(),
        QList<std::shared_ptr<FXAddressBookItem>>{Contact("Ada Lovelace", "555-0101", "ada@example.com")},
        makers);
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
    composer->Widgets().CoverPage->setCurrentIndex(1);
    const QDate tomorrow = QDate::currentDate().addDays(1);
    composer->Widgets().ComposerSendLater->click();
    // 9:30 PM as the field shows it, which holds seconds it does not show.
    composer->Widgets().ScheduledTimeField->setTime(QTime(21, 30, 26));
    composer->Widgets().ScheduledDateField->setSelectedDate(tomorrow);
    ASSERT_TRUE(composer->Sendable());
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
    ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
    ASSERT_TRUE(composer->Closed());

    const QJsonObject request = LastSend().value(QStringLiteral("request")).toObject();
    // The server's fields are Greenwich time.
    EXPECT_EQ(request.value(QStringLiteral("SendDateTime")).toString(),
              QDateTime(tomorrow, QTime(21, 30)).toUTC().toString(QStringLiteral("yyyyMMdd'T'HH:mm:ss")));
}

// A document still turning into pages, or waiting behind another, would be left out of a fax
// sent now: Send waits, disabled in the toolbar and the menu, until the last of them is
// attached, and the fax then goes with every one.
TEST_F(ComposerSend, SendWaitsForEveryDocumentStillTurningIntoPages) {
    services.SetText(QStringLiteral("AttachRenderingMessage"), QStringLiteral("rendering ~1, Send waits"));
    composer = new FXComposerWindow(
        FXSessionContext::Current(),
        QList<std::shared_ptr<FXAddressBookItem>>{Contact("Ada Lovelace", "555-0101", "ada@example.com")},
        makers);
    composer->Show();
    // The server's answers to the opening end first: their message would take the progress text.
    ASSERT_TRUE(WaitFor(
        [&] { return composer->isVisible() && !composer->Populating() && !composer->AwaitingServer(); },
        10000));
    composer->Attach(MakePdf(QStringLiteral("three.pdf"), StripPage(), QPageLayout::Portrait, 3));
    composer->Attach(MakeLongPdf());
    FXToolbarButton* send = composer->ToolbarButton(QStringLiteral("ComposerSend"));
    ASSERT_TRUE(send);
    EXPECT_EQ(composer->ProgressMessage(), QStringLiteral("rendering three.pdf, Send waits"));
    // Once the first document is attached the fax could go, but the second still renders.
    bool heldThroughout = true;
    bool triedBetween = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (composer->RenderingQueue().isEmpty())
                return true;
            FXMenuBar::Instance()->UpdateMenus(composer);
            heldThroughout = heldThroughout && !composer->Sendable() && !send->isEnabled() &&
                             !composer->MenuEntry(QStringLiteral("MenuSend"))->Enabled();
            if (composer->Attachments().size() == 1 && !triedBetween) {
                triedBetween = true;
                EXPECT_EQ(composer->ProgressMessage(), QStringLiteral("rendering long.pdf, Send waits"));
                composer->MenuHandlers().Run(QStringLiteral("MenuSend"));
                heldThroughout = heldThroughout && !composer->Sending() && !composer->Closed();
            }
            return false;
        },
        18000));
    EXPECT_TRUE(heldThroughout) << "Send was open while a document rendered";
    EXPECT_TRUE(triedBetween);
    ASSERT_EQ(composer->Attachments().size(), 2);
    EXPECT_TRUE(composer->Sendable());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(composer->ProgressMessage().isEmpty());

    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
    ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 8000));
    ASSERT_TRUE(composer->Closed());
    EXPECT_EQ(LastSend().value(QStringLiteral("attachments")).toArray().size(), 2);
}

namespace {

struct KeptWithoutPages {
    const char* name;
    // The document the render was cut short on still lies in the pending faxes folder.
    bool documentKept;
};

void PrintTo(const KeptWithoutPages& k, std::ostream* out) {
    *out << k.name;
}

class ComposerSendKept : public ComposerSend, public ::testing::WithParamInterface<KeptWithoutPages> {};

} // namespace

// A fax the program's end kept without the pages of a document still rendering: reopened, the
// document turns into pages in the attachment's place and the fax goes whole; with the document
// gone, Send is refused with a sheet that names it, and nothing reaches the server.
TEST_P(ComposerSendKept, AReopenRendersTheDocumentOrSendIsRefusedNamingIt) {
    services.SetText(QStringLiteral("SendAttachmentWithoutPages"), QStringLiteral("without pages: ~1"));
    const std::shared_ptr<FXOutgoingFax> fax = SendableFax(
        account, QStringLiteral("Offer"), folders.pending->Folder(), {1},
        {Recipient({{"FullName", QStringLiteral("Ada")}, {"FaxNumber", QStringLiteral("555-0101")}})});
    const QString document = MakePdf(QStringLiteral("report.pdf"), StripPage(), QPageLayout::Portrait, 3);
    const QString kept = QDir(folders.pending->Folder()).filePath(QStringLiteral("report.pdf"));
    if (GetParam().documentKept) {
        ASSERT_TRUE(QFile::rename(document, kept));
    }
    auto unrendered = std::make_shared<FXAttachment>();
    unrendered->SetName(QStringLiteral("report"));
    unrendered->SetOriginalFile(kept);
    unrendered->SetType(QStringLiteral("image/tiff"));
    fax->AppendAttachment(unrendered);
    // One after it, whose place the pages must not take.
    const QString afterPages = QDir(folders.pending->Folder()).filePath(QStringLiteral("after.tif"));
    platform::TiffFile::Write(afterPages, {WhiteFaxPage()}, platform::TiffFile::Compression::CcittG4);
    auto after = std::make_shared<FXAttachment>();
    after->SetName(QStringLiteral("after"));
    after->SetRenderedFile(afterPages);
    after->SetPageCount(1);
    after->SetType(QStringLiteral("image/tiff"));
    fax->AppendAttachment(after);
    folders.pending->Append(fax);
    folders.pending->Save();
    const int sendsBefore = ServerQueues().value(QStringLiteral("sends")).toArray().size();

    composer = new FXComposerWindow(FXSessionContext::Current(), fax, makers);
    composer->Show();
    ASSERT_TRUE(WaitFor(
        [&] { return composer->isVisible() && !composer->Populating() && !composer->AwaitingServer(); },
        10000));
    if (GetParam().documentKept) {
        ASSERT_TRUE(WaitFor([&] { return composer->RenderingQueue().isEmpty(); }, 20000))
            << "the kept document does not turn into pages";
        ASSERT_EQ(composer->Attachments().size(), 3);
        const std::shared_ptr<FXAttachment> rendered = composer->Attachments().at(1);
        EXPECT_EQ(rendered, unrendered) << "the pages came apart from the attachment kept for them";
        EXPECT_EQ(rendered->PageCount(), 3);
        EXPECT_TRUE(QFileInfo(rendered->RenderedFile()).isFile());
    }
    const int questions = int(prompts.questions.size());
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
    ASSERT_TRUE(WaitFor([&] { return !composer->Sending(); }, 20000));
    const int sends = ServerQueues().value(QStringLiteral("sends")).toArray().size();
    if (GetParam().documentKept) {
        EXPECT_TRUE(composer->Closed());
        ASSERT_EQ(sends, sendsBefore + 1);
        EXPECT_EQ(LastSend().value(QStringLiteral("attachments")).toArray().size(), 3);
        EXPECT_FALSE(QFileInfo::exists(kept)) << "the kept document stays once its pages are stored";
        return;
    }
    EXPECT_EQ(sends, sendsBefore) << "a fax went without the pages of a document";
    EXPECT_FALSE(composer->Closed());
    ASSERT_EQ(prompts.questions.size(), questions + 1) << "the refusal told the user nothing";
    EXPECT_EQ(prompts.questions.last().message, QStringLiteral("without pages: report"));
}

INSTANTIATE_TEST_SUITE_P(, ComposerSendKept,
                         ::testing::Values(KeptWithoutPages{"DocumentKept", true},
                                           KeptWithoutPages{"DocumentGone", false}),
                         [](const auto& info) { return std::string(info.param.name); });
