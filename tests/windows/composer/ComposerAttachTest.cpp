/*
 * Attaches files to a composer window and checks what becomes of them, from rendering into fax
 * pages through saving and closing to paging, marking and zooming. The fixture supplies a
 * temporary folder for files in the making, a pending faxes folder where finished pages end up,
 * and prompts that answer the window's questions. A worker renders while the UI thread goes on, so
 * tests wait until Settled holds before they read results. A readable job file (.nvt) attaches
 * within the call to Attach itself, and the paging and zoom tests rely on that to have a page at
 * once.
 */
#include "ComposerFiles.h"
#include "ComposerFixture.h"

#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/TiffFile.h"
#include "rpc/FXSessionPrompts.h"
#include "support/ChildProcess.h"
#include "support/HeldDrawing.h"
#include "support/PendingFolder.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using platform::TiffFile;

// The default format has one bit for each pixel, as the CCITT compressions need; the colour case
// asks for RGB32 instead.
QImage Page(int width, int height, int dpi, QImage::Format format = QImage::Format_Mono) {
    QImage page(width, height, format);
    page.fill(Qt::white);
    // Qt keeps the resolution in dots per metre, and an inch is 0.0254 m: 204 dpi gives 8031.5 and
    // is stored as 8031, 72 dpi becomes 2835.
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    return page;
}

QString MakeTiff(const QString& name, const QList<QImage>& pages, TiffFile::Compression compression) {
    const QString path = InHome(name);
    TiffFile::Write(path, pages, compression);
    return path;
}

// The questions the window asks, answered at once: with the next of the answers given, or
// with their action.
class RecordingPrompts : public FXSessionPrompts {
public:
    QStringList messages;
    QList<FXQuestion::Answer> answers;

protected:
    FXQuestion::Answer Question(const FXQuestion& question, FXProgressMonitor*) override {
        // Noted before the answer is picked, so the list tells how many questions came and in what
        // order, whatever was answered.
        messages << question.message;
        return answers.isEmpty() ? FXQuestion::Answer::Action : answers.takeFirst();
    }
    void ShowWebPage(const QString&) override {}
};

// A shown composer in a session with a temporary folder, a pending faxes folder and prompts.
class ComposerAttach : public ComposerTest {
protected:
    ComposerAttach() {
        QDir().mkpath(temp);
        // The list of roots lies outside this fixture, so the destructor takes the folder out
        // again; otherwise it would stay for the tests that follow.
        FXFileConfinement::AddRoot(temp);
        session.SetTempFolder(temp);
        session.SetPrompts(&prompts);
        services.SetText(QStringLiteral("AttachCantRenderFile"), QStringLiteral("cannot render ~1"));
        services.SetText(QStringLiteral("AttachCantGetAttachmentPageCount"),
                         QStringLiteral("cannot count ~1"));
        services.SetText(QStringLiteral("ViewerPage"), QStringLiteral("Page ~1"));
        services.SetText(QStringLiteral("ComposerNoPages"), QStringLiteral("No Pages"));
        services.SetText(QStringLiteral("ComposerNoAttachments"), QStringLiteral("No Attachments"));
    }

    ~ComposerAttach() override {
        // The session holds a plain pointer to the prompts, which belong to this fixture.
        session.SetPrompts(nullptr);
        FXFileConfinement::RemoveRoot(temp);
    }

    // Waits until the window is visible but not until its form is filled; ShownOfAnAccount below
    // waits for both.
    FXComposerWindow* Shown() {
        FXComposerWindow* composer = NewComposer();
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return composer->isVisible(); }, 10000));
        return composer;
    }

    // A shown composer of a new fax of an account, which Save stores in Pending Faxes.
    FXComposerWindow* ShownOfAnAccount(const std::shared_ptr<FXOutgoingFax>& fax) {
        registry.accounts << FXAccount::New();
        session.SetAccounts(&registry);
        // The account is set before the composer is built around the fax, so the window finds it
        // from the start.
        fax->SetAccount(registry.accounts.first());
        FXComposerWindow* composer =
            NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
        return composer;
    }

    // True when no document is queued and none is half attached. That also holds before anything
    // has been attached, so a test whose files attach later must check the number of attachments
    // as well.
    static bool Settled(const FXComposerWindow* composer) {
        return composer->RenderingQueue().isEmpty() && composer->TentativeAttachments().isEmpty();
    }

    // The job files and partial files still in the temporary folder.
    QStringList TempFiles() const { return QDir(temp).entryList(QDir::Files); }

    QString temp = InHome(QStringLiteral("tmp"));
    RecordingPrompts prompts;
    TestAccountRegistry registry;
    TestSession session;
    // Built from the session, so it must stay declared after it.
    PendingFolder folders{session};
};

// One file to attach and what must come of it. An empty message together with -1 pages means that
// the file is passed over without a word.
struct AttachCase {
    const char* name;
    // Called inside the test, so the file is written when its case runs and not when the table of
    // cases is built.
    std::function<QString()> make;
    int pages; // -1: not attached
    const char* message = "";
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// bytes.
void PrintTo(const AttachCase& c, std::ostream* out) {
    *out << c.name;
}

class AttachedFiles : public ComposerAttach, public ::testing::WithParamInterface<AttachCase> {};

} // namespace

// Every file the user picks ends as fax pages in the pending folder or as a message naming
// it; nothing stays behind in the temporary folder either way.
TEST_P(AttachedFiles, BecomeFaxPagesOrAMessage) {
    const AttachCase& c = GetParam();
    FXComposerWindow* composer = Shown();
    const QString file = c.make();
    composer->Attach(file);
    // The wait also ends for a file that fails, since a failed document leaves the queue too. Both
    // outcomes are told apart below.
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
    if (c.pages < 0) {
        EXPECT_TRUE(composer->Attachments().isEmpty());
        EXPECT_FALSE(composer->DocumentModified());
        // A first character of zero means an empty message, and then the window must have asked
        // nothing at all.
        EXPECT_EQ(prompts.messages, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        return;
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(composer->Attachments().size(), 1);
    const auto attachment = composer->Attachments().first();
    EXPECT_EQ(attachment->PageCount(), c.pages);
    EXPECT_EQ(attachment->Type(), QStringLiteral("image/tiff"));
    // The pages are counted in the file itself too, so an attachment that merely claims the right
    // number would not pass.
    EXPECT_EQ(TiffFile::PageCount(attachment->RenderedFile()), c.pages);
    // The rendered file has left the temporary folder for the folder of pending faxes.
    EXPECT_TRUE(attachment->RenderedFile().startsWith(folders.pending->Folder()));
    // The caption drops the last extension: report.pdf shows as "report".
    EXPECT_EQ(composer->Widgets().ComposerAttachmentsPopup->Caption(), QFileInfo(file).completeBaseName());
    EXPECT_EQ(composer->Widgets().ComposerPagesPopup->RowCount(), c.pages);
    // The label counts from 1, whereas SelectedPage counts from 0.
    EXPECT_EQ(composer->Widgets().ComposerPagesPopup->Caption(), QStringLiteral("Page 1"));
    EXPECT_EQ(composer->SelectedAttachment(), attachment);
    EXPECT_FALSE(composer->Widgets().ViewPane->Image().isNull());
    EXPECT_TRUE(composer->DocumentModified());
}

// A quick fax attaches its files as the composer opens: the form's fillings, the first one and
// the one with the server's answers, keep the edit, so that closing the window still asks to
// save them.
TEST_F(ComposerAttach, AFileAttachedWhileTheWindowOpensStaysAnEdit) {
    // Taken from NewComposer and not from Shown, because the file has to be attached before the
    // window has had a turn to fill its form.
    FXComposerWindow* composer = NewComposer();
    composer->Show();
    composer->Attach(
        MakeTiff(QStringLiteral("early.nvt"), {Page(1728, 300, 204)}, TiffFile::Compression::CcittG4));
    ASSERT_EQ(composer->Attachments().size(), 1);
    // Both fillings must be over before the check, since either of them could reset the window to
    // unmodified.
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating() && !composer->AwaitingServer(); }, 10000));
    EXPECT_TRUE(composer->DocumentModified());
}

// The cases cover files that are already fax pages, documents and pictures that have to be
// rendered, and files that cannot become pages. The last function makes each case's name part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    , AttachedFiles,
    ::testing::Values(
        AttachCase{"ViewerFile",
                   [] {
                       return MakeTiff(QStringLiteral("scan.nvx"),
                                       {Page(1728, 300, 204), Page(1728, 300, 204)},
                                       TiffFile::Compression::CcittG4);
                   },
                   2},
        AttachCase{"JobFile",
                   [] {
                       return MakeTiff(QStringLiteral("memo.nvt"), QList<QImage>(3, Page(1728, 300, 204)),
                                       TiffFile::Compression::CcittG4);
                   },
                   3},
        AttachCase{"JobFileThatIsNoTiff", [] { return WriteBytes(QStringLiteral("bad.nvt"), "not a tiff"); },
                   -1, "cannot count bad.nvt"},
        AttachCase{"ThreePagePdf",
                   [] {
                       return MakePdf(QStringLiteral("report.pdf"), QPageSize(QPageSize::A4),
                                      QPageLayout::Portrait, 3);
                   },
                   3},
        AttachCase{"LandscapePdf",
                   [] {
                       return MakePdf(QStringLiteral("wide.pdf"), QPageSize(QPageSize::A4),
                                      QPageLayout::Landscape, 1);
                   },
                   1},
        AttachCase{"PdfPage200InchesTall",
                   [] {
                       // A very tall page still counts as one fax page and is not cut into
                       // several; the picture of 100,000 lines below checks the same for images.
                       return MakePdf(QStringLiteral("long.pdf"),
                                      QPageSize(QSizeF(8.5, 200), QPageSize::Inch), QPageLayout::Portrait, 1);
                   },
                   1},
        AttachCase{"Png", [] { return MakePicture(QStringLiteral("chart.png"), 300, 150, "PNG"); }, 1},
        AttachCase{"PngOfAHundredThousandLines",
                   [] { return MakePicture(QStringLiteral("strip.png"), 100, 100'000, "PNG"); }, 1},
        AttachCase{"Photo", [] { return MakePicture(QStringLiteral("photo.jpg"), 640, 480, "JPEG"); }, 1},
        AttachCase{"ColourTiff",
                   [] {
                       // Two colour pages at 100 dpi, which is not fax form, must come out as two
                       // pages.
                       return MakeTiff(QStringLiteral("colour.tif"),
                                       QList<QImage>(2, Page(200, 100, 100, QImage::Format_RGB32)),
                                       TiffFile::Compression::Lzw);
                   },
                   2},
        AttachCase{"FaxTiff",
                   [] {
                       return MakeTiff(QStringLiteral("fax.tif"), {Page(1728, 600, 204)},
                                       TiffFile::Compression::CcittG3);
                   },
                   1},
        AttachCase{"TextFile", [] { return WriteBytes(QStringLiteral("notes.txt"), "Dear sir,\n"); }, -1,
                   "cannot render notes.txt"},
        AttachCase{"LockedPdf", MakeEncryptedPdf, -1, "cannot render locked.pdf"},
        AttachCase{"CutPdf",
                   [] {
                       // A PDF keeps its cross-reference table and trailer at the end. The first
                       // third therefore still starts like a PDF but lacks what a reader needs to
                       // find the pages.
                       const QByteArray whole = ReadBytes(MakePdf(
                           QStringLiteral("whole.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3));
                       return WriteBytes(QStringLiteral("cut.pdf"), whole.left(whole.size() / 3));
                   },
                   -1, "cannot render cut.pdf"},
        AttachCase{"Folder",
                   [] {
                       // A folder whose name ends in .pdf: the ending alone must not make it a
                       // document, and no message is expected.
                       QDir().mkpath(InHome(QStringLiteral("folder.pdf")));
                       return InHome(QStringLiteral("folder.pdf"));
                   },
                   -1}),
    [](const auto& info) { return std::string(info.param.name); });

// What a fax machine reads: G4 pages at the fax resolutions across the fax width.
TEST_F(ComposerAttach, RenderedDocumentsAreG4FaxPages) {
    FXComposerWindow* composer = Shown();
    composer->Attach(
        MakePdf(QStringLiteral("letter.pdf"), QPageSize(QPageSize::Letter), QPageLayout::Portrait, 1));
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    ASSERT_EQ(composer->Attachments().size(), 1);
    // An outside program reads the file, so the check does not rest on the code that wrote it. The
    // tiffinfo tool must be installed where the tests run.
    ChildProcess tiffinfo(QStringLiteral("tiffinfo"), {composer->Attachments().first()->RenderedFile()},
                          ChildProcess::Output::Capture);
    QByteArray report;
    while (const std::optional<QByteArray> line = tiffinfo.ReadLine(10000))
        report += *line;
    // The output is read to its end before the exit is awaited, so the program cannot block on a
    // full pipe.
    ASSERT_EQ(tiffinfo.WaitForExit(10000), 0) << report.toStdString();
    // Letter paper is 8.5 inches wide, which is 1734 pixels at 204 to the inch, yet the page must
    // have the fax width of 1728.
    for (const char* expected : {"Image Width: 1728", "Resolution: 204, 196 pixels/inch", "CCITT Group 4"})
        EXPECT_TRUE(report.contains(expected)) << expected << "\n" << report.toStdString();
}

// Documents render one at a time in the order they came, and the window answers meanwhile.
TEST_F(ComposerAttach, DocumentsRenderOldestFirstWhileTheWindowTakesInput) {
    FXComposerWindow* composer = Shown();
    // The first document has twelve pages so that it is still rendering when the UI thread gets
    // its next turn.
    const QStringList documents = {
        MakePdf(QStringLiteral("first.pdf"), StripPage(), QPageLayout::Portrait, 12),
        MakePicture(QStringLiteral("second.png"), 300, 150, "PNG"),
        MakePdf(QStringLiteral("third.pdf"), StripPage(), QPageLayout::Portrait, 2),
    };
    for (const QString& document : documents)
        composer->Attach(document);
    // The queue lists the newest document first, so the one being rendered stands at its end.
    EXPECT_EQ(composer->RenderingQueue(), (QStringList{documents[2], documents[1], documents[0]}));
    // Three documents are waiting, but just the one in work has a tentative attachment.
    ASSERT_EQ(composer->TentativeAttachments().size(), 1);
    EXPECT_EQ(composer->TentativeAttachments().first()->Name(), QStringLiteral("first"));
    bool answered = false;
    // Starts at -1, a size no list can have, so a timer that never fired cannot pass for an empty
    // list.
    int tentativeMeanwhile = -1;
    // A timer of zero length fires once control is back in the event loop, which happens inside
    // the wait below. It records what a user's input would meet at that moment.
    QTimer::singleShot(0, composer, [&] {
        answered = true;
        tentativeMeanwhile = int(composer->TentativeAttachments().size());
    });
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    EXPECT_TRUE(answered);
    EXPECT_EQ(tentativeMeanwhile, 1) << "the first document was still rendering";
    QStringList names;
    for (const auto& attachment : composer->Attachments())
        names << attachment->Name();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    // Rows count from 0, so row 2 is the third document: the one attached last stays selected.
    EXPECT_EQ(composer->Widgets().ComposerAttachmentsPopup->SelectedRow(), 2);
    EXPECT_TRUE(TempFiles().isEmpty());
}

// The render's partial job file lives from its first page to its last: a turn of the UI thread
// that sees it is a turn taken while the worker renders.
TEST_F(ComposerAttach, TheUiThreadTakesTurnsWhileADocumentRenders) {
    FXComposerWindow* composer = Shown();
    const QString document = MakeLongPdf();
    int turnsWhileRendering = 0;
    // An interval of zero makes the timer fire on each turn of the event loop, so the handler
    // samples the folder as often as the UI thread is free.
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (!QDir(temp).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty())
            ++turnsWhileRendering;
    });
    turns.start(0);
    composer->Attach(document);
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    // How many turns there are depends on the machine, so the test asks for at least one.
    EXPECT_GT(turnsWhileRendering, 0);
    ASSERT_EQ(composer->Attachments().size(), 1);
    EXPECT_EQ(composer->Attachments().first()->PageCount(), kLongPdfPages);
}

// While a document renders the wheel turns and the status line names the document; both go
// once it is attached.
TEST_F(ComposerAttach, TheWheelTurnsWhileADocumentRenders) {
    // Attaching long.pdf puts its name in place of "~1", and the status line reads "rendering
    // long.pdf".
    services.SetText(QStringLiteral("AttachRenderingMessage"), QStringLiteral("rendering ~1"));
    FXComposerWindow* composer = Shown();
    composer->Attach(MakeLongPdf());
    // Wheel and text must agree at the same moment; one of them changing alone does not satisfy
    // the wait.
    const auto shows = [&](bool wheel, const QString& text) {
        return composer->Widgets().ProgressWheel1->isVisible() == wheel &&
               composer->Widgets().ProgressText->text() == text;
    };
    EXPECT_TRUE(WaitFor([&] { return shows(true, QStringLiteral("rendering long.pdf")); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return Settled(composer); }, 20000));
    // Waited for rather than checked at once, as the wheel and text may be put away a turn after
    // the last document is attached.
    EXPECT_TRUE(WaitFor([&] { return shows(false, {}); }, 5000));
    EXPECT_EQ(composer->Attachments().size(), 1);
}

namespace {

// The prompts also give this answer when their list has run out.
constexpr auto kSave = FXQuestion::Answer::Action;
constexpr auto kCancel = FXQuestion::Answer::Cancel;
constexpr auto kDontSave = FXQuestion::Answer::Alternate;

// One run of closing a window whose documents still render. The number of answers decides whether
// the test closes the window once or twice.
struct CloseWhileRendering {
    const char* name;
    // The answers to the close question, one close each.
    QList<FXQuestion::Answer> answers;
    // Whether the window is gone at the end, and then whether the fax lies in Pending Faxes. The
    // two are separate: Don't Save closes without storing.
    bool closes;
    bool stored;
    // A document that cannot be turned into pages comes last.
    bool lastFails = false;
};

void PrintTo(const CloseWhileRendering& c, std::ostream* out) {
    *out << c.name;
}

class ClosedWhileRendering : public ComposerAttach,
                             public ::testing::WithParamInterface<CloseWhileRendering> {};

} // namespace

// Save at the close keeps the fax with every document: the window waits, its wheel turning,
// until the last one is attached, and then saves and closes. A second close asks again, and
// its Cancel or Don't Save still counts.
TEST_P(ClosedWhileRendering, SaveWaitsForTheDocumentsStillTurningIntoPages) {
    const CloseWhileRendering& c = GetParam();
    services.SetText(QStringLiteral("AttachRenderingBeforeCloseMessage"), QStringLiteral("saving after ~1"));
    auto fax = std::make_shared<FXOutgoingFax>();
    FXComposerWindow* composer = ShownOfAnAccount(fax);
    // The helper's EXPECT records a failure but does not stop the test, so it is stopped here
    // before it works on a window that never got ready.
    ASSERT_FALSE(HasFailure());
    // Two documents, the second of them long, so that rendering is still going on when the close
    // comes.
    composer->Attach(MakePdf(QStringLiteral("three.pdf"), StripPage(), QPageLayout::Portrait, 3));
    composer->Attach(MakeLongPdf());
    if (c.lastFails)
        composer->Attach(WriteBytes(QStringLiteral("notes.txt"), "Dear sir,\n"));

    // Set after the documents are attached and before the first close, so the answers go to the
    // close questions in order.
    prompts.answers = c.answers;
    // Also true once the window has closed, so that a window which closes too early ends the wait
    // at once and then fails the visibility check instead of running into the time limit.
    const auto saysItWaits = [&] {
        return composer->ProgressMessage().startsWith(QStringLiteral("saving after ")) || composer->Closed();
    };
    composer->close();
    ASSERT_TRUE(WaitFor(saysItWaits, 10000));
    EXPECT_TRUE(composer->isVisible());
    EXPECT_TRUE(composer->Widgets().ProgressWheel1->isVisible());
    if (c.answers.size() > 1) {
        composer->close();
        // Since a closed window counts as waiting above, this ends in one of two ways: Cancel
        // clears the message and leaves the window open, or Don't Save closes it.
        ASSERT_TRUE(WaitFor([&] { return !saysItWaits() || composer->Closed(); }, 10000));
        EXPECT_EQ(prompts.messages.size(), 2);
    }
    // Open for as long as a document renders.
    bool openWhileRendering = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Looked at on each poll while a document is unfinished. A window already closed is
            // left out, because Don't Save may close it in the middle of a render.
            if (!Settled(composer) && !composer->Closed())
                openWhileRendering = openWhileRendering && composer->isVisible();
            // Without a close, the end is reached when no document is left and the window has
            // stopped saying that it waits.
            return composer->Closed() || (Settled(composer) && composer->ProgressMessage().isEmpty());
        },
        20000));
    EXPECT_TRUE(openWhileRendering) << "closed before the renders ended";
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible() != c.closes; }, 10000));
    // A negative index means that the folder does not hold the fax.
    const int index = folders.pending->IndexOf(fax.get());
    ASSERT_EQ(index >= 0, c.stored);
    if (c.stored) {
        EXPECT_EQ(fax->AttachmentCount(), 2) << "the fax went without a document";
        // Three pages from three.pdf and the rest from the long document: both were attached
        // before the fax was stored.
        EXPECT_EQ(fax->PageCount(), 3 + kLongPdfPages);
    }
    // The failure is shown, and the window stays for the user to decide again.
    if (c.lastFails) {
        // The document that failed does not take the two good ones with it.
        EXPECT_EQ(composer->Attachments().size(), 2);
        EXPECT_TRUE(prompts.messages.contains(QStringLiteral("cannot render notes.txt")));
    }
}

// A lone Save closes and stores. A Cancel after it takes the waiting Save back, so neither
// happens, and Don't Save closes without storing. A document that fails also calls the Save off
// and leaves the window open.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClosedWhileRendering,
    ::testing::Values(CloseWhileRendering{"Save", {kSave}, true, true},
                      CloseWhileRendering{"SaveThenCancel", {kSave, kCancel}, false, false},
                      CloseWhileRendering{"SaveThenDontSave", {kSave, kDontSave}, true, false},
                      CloseWhileRendering{"SaveWithADocumentThatFails", {kSave}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Save while documents still turn into pages waits for them as the close's Save does: the
// window stays changed and says why, and the fax is stored with every document. Closed without
// saving later, the window takes along the pages it attached since, which no index names.
TEST_F(ComposerAttach, SaveWaitsForTheDocumentsStillTurningIntoPages) {
    services.SetText(QStringLiteral("AttachRenderingBeforeSaveMessage"),
                     QStringLiteral("saving once ~1 is ready"));
    auto fax = std::make_shared<FXOutgoingFax>();
    FXComposerWindow* composer = ShownOfAnAccount(fax);
    ASSERT_FALSE(HasFailure());
    // The documents wait for their drawing until the close is taken back, however fast the machine.
    HeldDrawing held;
    composer->Attach(MakePdf(QStringLiteral("three.pdf"), StripPage(), QPageLayout::Portrait, 3));
    composer->Attach(MakeLongPdf());
    // Lists the page files in the pending folder. Names that begin with "Pending Faxes" are left
    // out, as they are not pages.
    const auto pageFiles = [&] {
        QStringList files;
        for (const QFileInfo& entry : QDir(folders.pending->Folder()).entryInfoList(QDir::Files))
            if (!entry.fileName().startsWith(QStringLiteral("Pending Faxes")))
                files << entry.absoluteFilePath();
        return files;
    };
    // Reads the folder again from disk into an object of its own, so it tells what was really
    // stored and not what the shown folder has in memory. The sorting makes the two lists
    // comparable.
    const auto namedOnDisk = [] {
        FXPendingFaxesFolder reread(TemporaryHome::Path());
        reread.Load();
        QStringList files;
        for (int i = 0; i < reread.Count(); ++i)
            files += reread.Fax(i)->StoredFiles();
        files.sort();
        return files.join(QLatin1Char('\n')).toStdString();
    };

    // A document still turning into pages is an edit Save waits for.
    FXMenuBar::Instance()->UpdateMenus(composer);
    EXPECT_TRUE(composer->MenuEntry(QStringLiteral("MenuSave"))->Enabled());
    composer->Widgets().SubjectField->setText(QStringLiteral("Figures"));
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSave")));
    const auto saysItWaits = [&] {
        return composer->ProgressMessage().startsWith(QStringLiteral("saving once "));
    };
    // Checked directly after the command: the waiting message must be there without a turn of the
    // event loop.
    EXPECT_TRUE(saysItWaits()) << composer->ProgressMessage().toStdString();
    // A close the user takes back leaves the Save waiting.
    prompts.answers = {kCancel};
    composer->close();
    bool answered = false;
    // Context of the timer below. It is declared after the flag and so destroyed before it: if the
    // test returns early, Qt drops the shot, which would otherwise write to a variable that is
    // gone.
    const QObject turn;
    QTimer::singleShot(0, &turn, [&] { answered = true; });
    ASSERT_TRUE(WaitFor([&] { return answered; }, 10000));
    // One question in all: the close asked, while the Save chosen from the menu did not.
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.answers.isEmpty());
    EXPECT_TRUE(composer->isVisible());
    // Stay tells this waiting Save from one that closes the window afterwards; the cancelled close
    // must not have changed it.
    EXPECT_EQ(composer->SaveWaiting(), FXComposerWindow::AfterSave::Stay);
    EXPECT_TRUE(saysItWaits()) << composer->ProgressMessage().toStdString();
    // Nothing could finish before this point, so the checks above did not race the renders.
    held.Release();
    bool heldThroughout = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            // While a document is unfinished, the window must still count as changed and the fax
            // must not be in the folder. Once false, the flag stays false, so a single bad poll is
            // enough to fail.
            if (!Settled(composer))
                heldThroughout =
                    heldThroughout && composer->DocumentModified() && folders.pending->IndexOf(fax.get()) < 0;
            return Settled(composer);
        },
        15000));
    EXPECT_TRUE(heldThroughout) << "stored, or shown saved, while a document rendered";
    EXPECT_FALSE(composer->DocumentModified());
    EXPECT_TRUE(composer->isVisible());
    EXPECT_TRUE(composer->ProgressMessage().isEmpty()) << composer->ProgressMessage().toStdString();
    // A second folder object loads what is on disk, which shows that the Save wrote the fax out
    // and did not merely change the one in memory.
    FXPendingFaxesFolder reread(TemporaryHome::Path());
    reread.Load();
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.Fax(0)->AttachmentCount(), 2) << "the fax went without a document";
    EXPECT_EQ(fax->PageCount(), 3 + kLongPdfPages);

    // Attached after the Save, so the stored fax does not name its page file, although that file
    // already lies in the pending folder.
    composer->Attach(MakePdf(QStringLiteral("late.pdf"), StripPage(), QPageLayout::Portrait, 1));
    // The count is part of the wait: it is 2 from the saved documents and must reach 3.
    ASSERT_TRUE(WaitFor([&] { return Settled(composer) && composer->Attachments().size() == 3; }, 5000));
    prompts.answers = {kDontSave};
    composer->close();
    ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
    QStringList left = pageFiles();
    left.sort();
    // The page file of late.pdf must be gone and those of the two saved documents must remain, for
    // the lists to match.
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), namedOnDisk()) << "a page file that no index names";
}

TEST_F(ComposerAttach, AClosedWindowLeavesNoJobFile) {
    FXComposerWindow* composer = Shown();
    composer->Attach(MakeLongPdf());
    // Waits for a file to appear in the temporary folder, so that the window closes with a render
    // under way and there is something to clear up.
    ASSERT_TRUE(WaitFor([&] { return !TempFiles().isEmpty(); }, 20000));
    composer->Close();
    // The folder is read after the workers have ended, since a running one may still hold its
    // partial file.
    ASSERT_TRUE(WaitFor([&] { return !composer->WorkersRunning(); }, 20000));
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(composer->Attachments().isEmpty());
}

// A drop starts afresh: the files attach in their order once the drop is over.
TEST_F(ComposerAttach, DroppedFilesAttachOnceTheDropIsOver) {
    FXComposerWindow* composer = Shown();
    // Three entries, of which the middle one is a folder; it must be passed over, so two
    // attachments are expected below.
    const QList<QUrl> files = {
        QUrl::fromLocalFile(
            MakeTiff(QStringLiteral("cover.nvt"), {Page(1728, 300, 204)}, TiffFile::Compression::CcittG4)),
        QUrl::fromLocalFile(TemporaryHome::Path()),
        QUrl::fromLocalFile(MakePicture(QStringLiteral("plan.png"), 300, 150, "PNG")),
    };
    QMimeData data;
    data.setUrls(files);
    const QPoint at = composer->Widgets().ViewPane->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(composer, &enter);
    // A drop follows an accepted entry, so the test stops here if the window turned the files
    // down.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(composer, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The first file is a job file, which Attach would have attached within the call. An empty
    // list therefore shows that the window put the work off until after the drop.
    EXPECT_TRUE(composer->Attachments().isEmpty()) << "attached before the drop was over";
    // The count comes first for a reason: before the put-off work starts, the window looks settled
    // with nothing attached.
    ASSERT_TRUE(WaitFor([&] { return composer->Attachments().size() == 2 && Settled(composer); }, 20000));
    EXPECT_EQ(composer->Attachments()[0]->Name(), QStringLiteral("cover"));
    EXPECT_EQ(composer->Attachments()[1]->Name(), QStringLiteral("plan"));
}

// Marks belong to their page: they are stored when another page shows and come back with it.
TEST_F(ComposerAttach, MarksOnAPageSurviveAPageSwitch) {
    FXComposerWindow* composer = Shown();
    // The three pages are alike, so differences between them can come from the marks alone.
    composer->Attach(MakeTiff(QStringLiteral("three.nvt"), QList<QImage>(3, Page(1728, 1200, 204)),
                              TiffFile::Compression::CcittG4));
    ASSERT_EQ(composer->Attachments().size(), 1);
    composer->Widgets().ComposerNextPage->click();
    ASSERT_EQ(composer->SelectedPage(), 1);
    DrawMark(*composer);
    FXPicturePane* pane = composer->Widgets().ViewPane;
    // Both images are brought to the same format, here and in the comparison below, because QImage
    // treats images of different formats as unequal.
    const QImage marks = pane->AnnotationLayer().convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(HasInk(marks));

    composer->Widgets().ComposerNextPage->click();
    ASSERT_EQ(composer->SelectedPage(), 2);
    EXPECT_FALSE(HasInk(pane->AnnotationLayer())) << "the next page has marks of its own";
    composer->Widgets().ComposerPreviousPage->click();
    ASSERT_EQ(composer->SelectedPage(), 1);
    EXPECT_EQ(pane->AnnotationLayer().convertToFormat(QImage::Format_ARGB32), marks);
    // The marks are also filed under the index of their page, 1 for the second page.
    EXPECT_FALSE(composer->Attachments().first()->AnnotationFile(1).isEmpty());
}

namespace {

// A composer showing a 72 dpi page sized so that each fit resolves to the scale the test wants.
class ComposerZoom : public ComposerAttach {
protected:
    FXComposerWindow* OnPage(double fitScale, int pages = 1) {
        FXComposerWindow* composer = Shown();
        // Ten pixels less than the pane in each direction: the room the test reckons with for the
        // fitted page.
        const QSize room = composer->Widgets().ViewPane->size() - QSize(10, 10);
        // Dividing the room by the scale gives a page that fits at that scale: a room 600 pixels
        // wide and a scale of 0.6 give a page of 1000. Adding 0.5 before the cut to int rounds to
        // the nearest pixel. Width and height use the same scale, so all three fits agree.
        const QImage page = Page(int(room.width() / fitScale + 0.5), int(room.height() / fitScale + 0.5), 72);
        composer->Attach(
            MakeTiff(QStringLiteral("page.nvt"), QList<QImage>(pages, page), TiffFile::Compression::CcittG4));
        EXPECT_FALSE(composer->Widgets().ViewPane->Image().isNull());
        return composer;
    }

    // As the user picks the row; the separator, which the user cannot pick, only selected.
    static void Choose(FXComposerWindow* composer, int row) {
        // Triggering the menu's action takes the same path as a user's pick. The separator has
        // nothing to trigger, so it is set directly.
        if (row == 3)
            composer->Widgets().ComposerZoomPopup->SetSelectedRow(row);
        else
            composer->Widgets().ComposerZoomPopup->Menu()->actions().at(row)->trigger();
    }

    static int Row(FXComposerWindow* composer) {
        return composer->Widgets().ComposerZoomPopup->SelectedRow();
    }
};

// A starting row, the scale its fit resolves to, and the rows that one step in and one step out
// must lead to. Rows 0 to 2 fit the page, the width and the height, row 3 is the separator, and
// rows 4 to 9 are fixed scales from 25 to 200 percent, with 100 percent at row 6.
struct ZoomCase {
    const char* name;
    double fit;
    int from;
    int zoomIn;  // the row after zoom in from row from
    int zoomOut; // and after zoom out
};

void PrintTo(const ZoomCase& c, std::ostream* out) {
    *out << c.name;
}

class ZoomSteps : public ComposerZoom, public ::testing::WithParamInterface<ZoomCase> {};

} // namespace

TEST_P(ZoomSteps, GoToTheNextStepOfTheTable) {
    const ZoomCase& c = GetParam();
    FXComposerWindow* composer = OnPage(c.fit);
    // Each button starts from the same row, which is chosen again on every pass, so the second
    // step does not build on the first.
    for (auto [button, expected] : {std::pair{composer->Widgets().ComposerZoomIn, c.zoomIn},
                                    std::pair{composer->Widgets().ComposerZoomOut, c.zoomOut}}) {
        Choose(composer, c.from);
        // The step itself, also where the enabling would stop the user.
        button->setEnabled(true);
        button->click();
        EXPECT_EQ(Row(composer), expected) << (button == composer->Widgets().ComposerZoomIn ? "in" : "out");
    }
}

// From a fit, the step goes by the scale it resolves to: at 0.6 zooming in reaches row 6 and
// zooming out row 5. A fit at 2.5 is past the last step, so zooming in stays and zooming out drops
// to row 9. From row 4 zooming out skips the separator and lands on row 2.
INSTANTIATE_TEST_SUITE_P(
    , ZoomSteps,
    ::testing::Values(ZoomCase{"FitWidthAt06", 0.6, 1, 6, 5}, ZoomCase{"FitHeightAt06", 0.6, 2, 6, 5},
                      ZoomCase{"FitPageAt06", 0.6, 0, 6, 5}, ZoomCase{"FitWidthAt1", 1, 1, 7, 5},
                      ZoomCase{"FitWidthBeyond200", 2.5, 1, 1, 9},
                      ZoomCase{"FitHeightAtAQuarter", 0.25, 2, 5, 2}, ZoomCase{"At200", 0.6, 9, 9, 8},
                      ZoomCase{"At25", 0.6, 4, 5, 2}, ZoomCase{"AtTheSeparator", 0.6, 3, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComposerZoom, TheFitsShowTheirIconAndTheStepsTheirText) {
    FXComposerWindow* composer = OnPage(0.6);
    Choose(composer, 6);
    EXPECT_EQ(composer->Widgets().ViewPane->Scale(), 1.0);
    EXPECT_TRUE(composer->Widgets().ComposerZoomPopup->icon().isNull());
    Choose(composer, 3);
    composer->Widgets().ComposerZoomOut->click();
    EXPECT_EQ(Row(composer), 2);
    // A fit keeps its own marker as the pane's scale, not the 0.6 it works out to.
    EXPECT_EQ(composer->Widgets().ViewPane->Scale(), FXPicturePane::FitHeight);
    EXPECT_TRUE(composer->Widgets().ComposerZoomPopup->Caption().isEmpty());
    EXPECT_FALSE(composer->Widgets().ComposerZoomPopup->icon().isNull());
    Choose(composer, 9);
    // Row 9 is the last step, so there is nothing left to zoom in to.
    EXPECT_FALSE(composer->Widgets().ComposerZoomIn->isEnabled());
    EXPECT_TRUE(composer->Widgets().ComposerZoomOut->isEnabled());
}

// The page buttons keep to the pages; without a page the zoom and rotation tools rest.
TEST_F(ComposerZoom, ToolsFollowThePageShown) {
    FXComposerWindow* composer = Shown();
    for (QWidget* control : std::initializer_list<QWidget*>{
             composer->Widgets().ComposerAttachmentsPopup, composer->Widgets().ComposerPagesPopup,
             composer->Widgets().ComposerNextPage, composer->Widgets().ComposerPreviousPage,
             composer->Widgets().ComposerZoomPopup, composer->Widgets().ComposerZoomIn,
             composer->Widgets().ComposerZoomOut, composer->Widgets().ComposerRotateLeft,
             composer->Widgets().ComposerRotate180})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(composer->Widgets().ComposerAttachmentsPopup->Caption(), QStringLiteral("No Attachments"));
    EXPECT_EQ(composer->Widgets().ComposerPagesPopup->Caption(), QStringLiteral("No Pages"));

    composer->Attach(MakeTiff(QStringLiteral("pages.nvt"), QList<QImage>(3, Page(400, 300, 72)),
                              TiffFile::Compression::CcittG4));
    // Each entry lies at most one page from the one before, so a single click is enough to reach
    // it, and the first needs none. The last entry goes back from the final page to see that the
    // next button is enabled again.
    const struct {
        int page;
        bool previous;
        bool next;
    } steps[] = {{0, false, true}, {1, true, true}, {2, true, false}, {1, true, true}};
    for (const auto& step : steps) {
        if (step.page > composer->SelectedPage())
            composer->Widgets().ComposerNextPage->click();
        else if (step.page < composer->SelectedPage())
            composer->Widgets().ComposerPreviousPage->click();
        EXPECT_EQ(composer->SelectedPage(), step.page);
        EXPECT_EQ(composer->Widgets().ComposerPreviousPage->isEnabled(), step.previous) << step.page;
        EXPECT_EQ(composer->Widgets().ComposerNextPage->isEnabled(), step.next) << step.page;
    }
    EXPECT_TRUE(composer->Widgets().ComposerRotateLeft->isEnabled());
    composer->Widgets().ComposerRotateLeft->click();
    // The rotation is kept as a positive angle: a quarter turn to the left from 0 gives 270 and
    // not -90.
    EXPECT_EQ(composer->Widgets().ViewPane->Rotation(), 270);
}
