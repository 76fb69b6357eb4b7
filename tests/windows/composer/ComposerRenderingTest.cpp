#include "ComposerFiles.h"
#include "ComposerFixture.h"

#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXStationeryFile.h"
#include "platform/DrawingProcesses.h"
#include "platform/WorkerThread.h"
#include "rpc/SessionFixture.h"
#include "support/HeldDrawing.h"
#include "support/PendingFolder.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QTimer>

#include <csignal>
#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr auto kSave = FXQuestion::Answer::Action;
constexpr auto kCancel = FXQuestion::Answer::Cancel;

// A composer in a session with a temporary folder, a pending faxes folder and the test's
// answers, while its documents turn into pages.
class ComposerRendering : public ComposerTest {
protected:
    ComposerRendering() {
        QDir().mkpath(temp);
        FXFileConfinement::AddRoot(temp);
        session.SetTempFolder(temp);
        for (const char* key : {"AttachCantRenderFile", "AttachRenderingFailed", "SaveAsWhileRendering",
                                "AttachRenderingBeforeSaveMessage"})
            services.SetText(QLatin1String(key), QLatin1String(key) + QStringLiteral(" ~1"));
    }
    ~ComposerRendering() override { FXFileConfinement::RemoveRoot(temp); }

    // A shown composer of a new fax of an account, which Save stores in Pending Faxes.
    FXComposerWindow* ShownOfAnAccount() {
        registry.accounts << FXAccount::New();
        session.SetAccounts(&registry);
        fax->SetAccount(registry.accounts.first());
        FXComposerWindow* composer =
            NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
        return composer;
    }

    static bool Settled(const FXComposerWindow* composer) {
        return composer->RenderingQueue().isEmpty() && composer->TentativeAttachments().isEmpty();
    }

    // Every turn posted so far has been taken: a close's answer has been dealt with.
    static bool TurnsTaken() {
        bool taken = false;
        const QObject turn;
        QTimer::singleShot(0, &turn, [&] { taken = true; });
        return WaitFor([&] { return taken; }, 10000);
    }

    QStringList Messages() const {
        QStringList messages;
        for (const FXQuestion& question : prompts.questions)
            messages << question.message;
        return messages;
    }

    QString temp = InHome(QStringLiteral("tmp"));
    TestSession session;
    TestPrompts prompts{session};
    TestAccountRegistry registry;
    PendingFolder folders{session};
    std::shared_ptr<FXOutgoingFax> fax = std::make_shared<FXOutgoingFax>();
};

} // namespace

// A document is an edit from its attach on: the title marks it while it still turns into pages,
// through the opening's fillings of the form, and once attached. One that cannot be attached
// leaves no mark of its own.
TEST_F(ComposerRendering, TheTitleMarksADocumentFromItsAttachOn) {
    FXComposerWindow* unreadable = NewComposer();
    unreadable->Show();
    unreadable->Attach(WriteBytes(QStringLiteral("notes.txt"), "Dear sir,\n"));
    ASSERT_TRUE(WaitFor([&] { return Settled(unreadable) && !unreadable->Populating(); }, 10000));
    EXPECT_FALSE(unreadable->isWindowModified());

    HeldDrawing held;
    ASSERT_GT(held.Held(), 0);
    FXComposerWindow* composer = NewComposer();
    composer->Show();
    composer->Attach(MakeLongPdf());
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating() && !composer->AwaitingServer(); }, 10000));
    ASSERT_FALSE(Settled(composer));
    EXPECT_TRUE(composer->isWindowModified()) << "no mark while the document turns into pages";
    held.Release();
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    ASSERT_EQ(composer->Attachments().size(), 1);
    EXPECT_TRUE(composer->isWindowModified());
}

// Save As while a document still turns into pages writes no stationery without it: asked
// before the dialog or answered in it, it is refused with a message; after the render it holds
// every document.
TEST_F(ComposerRendering, SaveAsDuringARenderIsRefusedAndAfterItHoldsEveryDocument) {
    FXComposerWindow* composer = ShownOfAnAccount();
    ASSERT_FALSE(HasFailure());
    composer->Attach(MakePdf(QStringLiteral("three.pdf"), StripPage(), QPageLayout::Portrait, 3));
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    FXViewerSaver::Chosen chosen;
    composer->SetSaveDialog([&](QWidget*, const QString&, const QString&, FXViewerSaver::Chosen answer) {
        chosen = std::move(answer);
    });
    const QString file = InHome(QStringLiteral("offer.nvc"));
    const QString refused = QStringLiteral("SaveAsWhileRendering ~1");

    // The dialog is up when a printed job comes, say.
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSaveAs")));
    ASSERT_TRUE(chosen);
    HeldDrawing held;
    composer->Attach(MakeLongPdf());
    std::exchange(chosen, nullptr)(file);
    EXPECT_FALSE(QFileInfo::exists(file)) << "a stationery without the document still rendering";
    EXPECT_EQ(Messages(), QStringList{refused});
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSaveAs")));
    EXPECT_FALSE(chosen) << "the dialog asked for a stationery that cannot be saved";
    EXPECT_EQ(Messages(), (QStringList{refused, refused}));

    held.Release();
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSaveAs")));
    ASSERT_TRUE(chosen);
    chosen(file);
    const std::shared_ptr<FXOutgoingFax> stationery = FXStationeryFile::Read(file);
    ASSERT_TRUE(stationery);
    EXPECT_EQ(stationery->AttachmentCount(), 2);
    EXPECT_EQ(Messages().size(), 2);
}

namespace {

struct SaveAndCloses {
    const char* name;
    // Save, or a close with its answer.
    QList<std::optional<FXQuestion::Answer>> steps;
};

void PrintTo(const SaveAndCloses& c, std::ostream* out) {
    *out << c.name;
}

class SavedWhileRendering : public ComposerRendering, public ::testing::WithParamInterface<SaveAndCloses> {};

} // namespace

// A Save the user chose while a document turned into pages stores the fax once it is attached,
// whatever closes were asked and taken back meanwhile; the window stays open.
TEST_P(SavedWhileRendering, StoresTheFaxOnceTheRenderEnds) {
    FXComposerWindow* composer = ShownOfAnAccount();
    ASSERT_FALSE(HasFailure());
    HeldDrawing held;
    composer->Attach(MakeLongPdf());
    for (const std::optional<FXQuestion::Answer>& step : GetParam().steps) {
        if (!step) {
            ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSave")));
            continue;
        }
        prompts.answers = {*step};
        composer->close();
        ASSERT_TRUE(TurnsTaken());
        ASSERT_TRUE(prompts.answers.empty());
        ASSERT_TRUE(composer->isVisible());
    }
    ASSERT_FALSE(Settled(composer));
    EXPECT_EQ(composer->SaveWaiting(), FXComposerWindow::AfterSave::Stay);
    EXPECT_TRUE(composer->ProgressMessage().startsWith(QStringLiteral("AttachRenderingBeforeSaveMessage")))
        << composer->ProgressMessage().toStdString();
    held.Release();
    ASSERT_TRUE(WaitFor([&] { return Settled(composer) && !composer->DocumentModified(); }, 20000));
    EXPECT_TRUE(composer->isVisible());
    FXPendingFaxesFolder reread(TemporaryHome::Path());
    reread.Load();
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.Fax(0)->AttachmentCount(), 1);
    EXPECT_EQ(reread.Fax(0)->Attachment(0)->PageCount(), kLongPdfPages);
}

INSTANTIATE_TEST_SUITE_P(
    , SavedWhileRendering,
    ::testing::Values(SaveAndCloses{"SaveThenCloseSaveThenCloseCancel", {std::nullopt, kSave, kCancel}},
                      SaveAndCloses{"CloseSaveThenSaveThenCloseCancel", {kSave, std::nullopt, kCancel}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RenderFailure {
    const char* name;
    const char* message;
    // Makes the document and what fails its render, which waits for the drawing meanwhile.
    std::function<QString()> fail;
    const char* reason;
};

void PrintTo(const RenderFailure& c, std::ostream* out) {
    *out << c.name;
}

class FailedRenders : public ComposerRendering, public ::testing::WithParamInterface<RenderFailure> {};

} // namespace

// Whatever ends a render short, the user is told which document was not attached and why, and
// so is the log; the window goes on.
TEST_P(FailedRenders, TellWhichDocumentWasNotAttachedAndWhy) {
    const RenderFailure& c = GetParam();
    FXComposerWindow* composer = NewComposer();
    composer->Show();
    const HeldDrawing held;
    const QString document = c.fail();
    composer->Attach(document);
    ASSERT_TRUE(WaitFor([&] { return Settled(composer) && !prompts.questions.isEmpty(); }, 20000));
    const QString name = QFileInfo(document).fileName();
    ASSERT_EQ(Messages(), QStringList{QLatin1String(c.message) + QStringLiteral(" ") + name});
    EXPECT_TRUE(prompts.questions.first().explanation.contains(QLatin1String(c.reason)))
        << prompts.questions.first().explanation.toStdString();
    const QStringList logged = services.LogLines().filter(QStringLiteral("cannot render ") + document);
    ASSERT_EQ(logged.size(), 1) << services.LogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged.first().contains(QLatin1String(c.reason))) << logged.first().toStdString();
    EXPECT_TRUE(composer->Attachments().isEmpty());
    EXPECT_TRUE(composer->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    , FailedRenders,
    ::testing::Values(RenderFailure{"UnreadableDocument", "AttachCantRenderFile",
                                    [] { return WriteBytes(QStringLiteral("notes.txt"), "Dear sir,\n"); },
                                    "Cannot read"},
                      RenderFailure{"NoTemporaryFolder", "AttachRenderingFailed",
                                    [] {
                                        QDir(InHome(QStringLiteral("tmp"))).removeRecursively();
                                        return MakePdf(QStringLiteral("offer.pdf"), StripPage(),
                                                       QPageLayout::Portrait, 1);
                                    },
                                    "Cannot create a job file"},
                      // As the client's end cancels every worker: the render stops while it waits for the
                      // drawing, the window knowing nothing of it.
                      RenderFailure{"CancelledFromOutside", "AttachRenderingFailed",
                                    [] {
                                        QTimer::singleShot(0, [] { platform::WorkerThread::CancelAll(); });
                                        return MakeLongPdf();
                                    },
                                    "CancelledException"}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawing program that ends during its page (the kernel's out-of-memory killer ends it, say)
// leaves no unreadable document: the user and the log are told that the drawing program ended,
// at which page and by what.
TEST_F(ComposerRendering, ADrawingProgramKilledDuringARenderIsToldAsSuch) {
    services.SetShippedTexts();
    FXComposerWindow* composer = NewComposer();
    composer->Show();
    const QString document = InHome(QStringLiteral("nested.pdf"));
    ASSERT_TRUE(QFile::copy(kNestedForms, document));
    composer->Attach(document);
    // The program, this process's child, draws the page without an end.
    pid_t program = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& [process, parent] : DrawingProcesses(document))
                if (parent == ::getpid())
                    program = process;
            return program > 0;
        },
        10000));
    ASSERT_EQ(::kill(program, SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return Settled(composer) && !prompts.questions.isEmpty(); }, 15000));
    ASSERT_EQ(Messages(),
              QStringList{QStringLiteral("The document \"nested.pdf\" was not attached: turning it "
                                         "into fax pages failed. Attach it again.")});
    const QString why = QStringLiteral(
        "The drawing program ended while drawing page 1 of \"nested.pdf\": signal 9 (Killed).");
    EXPECT_TRUE(prompts.questions.first().explanation.contains(why))
        << prompts.questions.first().explanation.toStdString();
    const QStringList logged = services.LogLines().filter(QStringLiteral("cannot render ") + document);
    ASSERT_EQ(logged.size(), 1) << services.LogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged.first().contains(why)) << logged.first().toStdString();
    EXPECT_TRUE(composer->Attachments().isEmpty());
}
