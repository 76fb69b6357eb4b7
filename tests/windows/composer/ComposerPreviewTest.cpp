/*
 * Drives a real composer window with mouse clicks, menu triggers and synthesized drag events, then
 * checks its attachments, picture pane, palette and cursors. The ComposerPreview fixture prepares
 * the session in its constructor, before a test makes a window; a test then gets its window from
 * Shown, gives it documents written into the temporary home, acts and compares. Job files attach
 * at once, while PDFs and pictures pass through a rendering queue, so the drop tests wait for
 * Settled together with a count of begun attaches taken from the log. The parameterized suites
 * derive from the same fixture, and the name in each case serves both as test name and as printed
 * value.
 */
#include "ComposerFiles.h"
#include "ComposerFixture.h"

#include "model/annotate/FXAnnotationToolsFile.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/resources/FXCursors.h"
#include "platform/SpecialFolders.h"
#include "platform/TiffFile.h"
#include "support/TestSession.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

using platform::TiffFile;

QImage Page(int width, int height) {
    QImage page(width, height, QImage::Format_Mono);
    // The pixels of a new QImage are uninitialized, so the fill gives each of them a defined value
    // before the page is written to a file.
    page.fill(Qt::white);
    // QImage keeps its resolution in dots per metre, and an inch is 0.0254 m: 204 dots per inch
    // become 8031 across, 196 become 7717 down. The two differ, so the pixels are not square.
    page.setDotsPerMeterX(qRound(204 / 0.0254));
    page.setDotsPerMeterY(qRound(196 / 0.0254));
    return page;
}

// A job file: attached at once, without rendering.
QString JobFile(const QString& name, int pages = 1) {
    const QString path = InHome(name);
    // The list holds the same page several times, so the pages of a job file differ in nothing but
    // their number; tests tell files apart by name or page count.
    TiffFile::Write(path, QList<QImage>(pages, Page(1728, 600)), TiffFile::Compression::CcittG4);
    return path;
}

// A PNG has to be rendered before it is attached, unlike a job file, so it can be used to keep a
// document waiting in the queue. The save is checked with EXPECT because ASSERT cannot be used in
// a function that returns a value.
QString Picture(const QString& name) {
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    const QString path = InHome(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// Hands out one and the same folder on each call. The tests read the public field to look at the
// directory that the window writes to through the session.
class PendingFolderRegistry : public FXUserFolderRegistry {
public:
    std::shared_ptr<FXPendingFaxesFolder> folder =
        std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path() + QStringLiteral("/User Data"));
    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return folder; }
};

// A shown composer with a pending faxes folder and the palette of a tools file of its own.
class ComposerPreview : public ComposerTest {
protected:
    // The members declared below are already built when this body runs, so the temporary folder's
    // path and the session can be used here.
    ComposerPreview() {
        QDir().mkpath(temp);
        // The root is added through a static call, not on an object of this fixture, so it would
        // outlast the test if the destructor did not take it back.
        FXFileConfinement::AddRoot(temp);
        session.SetTempFolder(temp);
        session.SetUserFolders(&folders);
        // The maker is stored now and runs when a composer asks for its palette. It passes the
        // composer as the palette's parent too, which lets a test find the palette with findChild.
        makers.palette = [this](FXComposerWindow& composer) {
            return new FXAnnotationPalette(composer, tools, toolsFile, &composer);
        };
    }

    ~ComposerPreview() override { FXFileConfinement::RemoveRoot(temp); }

    // Ownership of a composer passed in moves on to NewComposer; without one, NewComposer supplies
    // its own. The wait covers the filling of the form as well as the showing, so that a test does
    // not act on a half-filled window. A timeout is recorded as a failure, but the composer is
    // still returned.
    FXComposerWindow* Shown(std::unique_ptr<FXComposerWindow> made = {}) {
        FXComposerWindow* composer = NewComposer(std::move(made));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
        return composer;
    }

    static void Click(FXToolbarButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void Click(FXComposerWindow* composer, const char* button) {
        Click(composer->ToolbarButton(QLatin1String(button)));
    }

    // Names come in the window's order and without the file's extension: doc1.nvt is listed as
    // doc1.
    static QStringList Names(const FXComposerWindow* composer) {
        QStringList names;
        for (const auto& attachment : composer->Attachments())
            names << attachment->Name();
        return names;
    }

    // Nothing is queued and nothing is tentatively attached. This also holds before any attach has
    // begun, so after a drop it proves nothing by itself and is paired with AttachBegins.
    static bool Settled(const FXComposerWindow* composer) {
        return composer->RenderingQueue().isEmpty() && composer->TentativeAttachments().isEmpty();
    }

    // As a desktop drops the URLs; whether the window took the drag.
    static bool Drop(FXComposerWindow* composer, const QList<QUrl>& urls) {
        // The data lives on this stack frame. That is enough because sendEvent delivers both
        // events before it returns.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = composer->Widgets().ViewPane->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(composer, &enter);
        // A drag refused on entering gets no drop event, as on a desktop, so false here means that
        // the window's drop handling never ran.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(composer, &drop);
        return drop.isAccepted();
    }

    // Counts the attaches begun since the test started, including those that end without an
    // attachment, such as a folder's. Direct calls of Attach count as well as drops.
    int AttachBegins() const {
        return int(services.LogLines().filter(QStringLiteral("FXComposerWindow.Attach Begin")).size());
    }

    QString temp = InHome(QStringLiteral("tmp"));
    PendingFolderRegistry folders;
    // The session is given the address of the folders member, so it is declared after it and
    // destroyed before it.
    TestSession session;
    FXAnnotationToolList tools;
    FXAnnotationToolsFile toolsFile{InHome(QStringLiteral("Tools"))};
};

// Rows count from 0, and a selectedAfter of -1 means that nothing is selected. The length of
// namesAfter is also the expected number of popup rows and of files left on disk.
struct DeleteCase {
    const char* name;
    int attachments;
    int selected;
    int selectedAfter;
    QStringList namesAfter;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Without it a failure would print the raw bytes of the case.
void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class DeletedAttachments : public ComposerPreview, public ::testing::WithParamInterface<DeleteCase> {};

} // namespace

// The selection keeps its row, which now holds the next attachment, or moves to the new last
// one; the files of a fax never stored go at once, and the window counts as changed.
TEST_P(DeletedAttachments, LeaveTheNeighbourSelected) {
    const DeleteCase& c = GetParam();
    FXComposerWindow* composer = Shown();
    // Each document gets one page more than the one before, so the page count tells which
    // attachment is shown: doc1 has one page, doc2 two and doc3 three.
    for (int i = 0; i < c.attachments; ++i)
        composer->Attach(JobFile(QStringLiteral("doc%1.nvt").arg(i + 1), i + 1));
    ASSERT_EQ(composer->Attachments().size(), c.attachments);
    composer->Widgets().ComposerAttachmentsPopup->Menu()->actions().at(c.selected)->trigger();
    ASSERT_EQ(composer->Widgets().ComposerAttachmentsPopup->SelectedRow(), c.selected);
    // The attachment and its path are taken before the click, because the window no longer lists
    // them afterwards.
    const std::shared_ptr<FXAttachment> deleted = composer->Attachments()[c.selected];
    const QString file = deleted->RenderedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    // A mark on the page in view, which a page switch would store.
    composer->SetMode(FXAnnotationPaletteOwner::kPencil);
    // Press, move and release draw a pencil stroke from the middle of the pane. The ink check that
    // follows makes sure there really is a mark; without one, the file count at the end would
    // prove nothing about marks.
    FXPicturePane* pane = composer->Widgets().ViewPane;
    QTest::mousePress(pane, Qt::LeftButton, {}, pane->rect().center());
    QTest::mouseMove(pane, pane->rect().center() + QPoint(40, 30));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, pane->rect().center() + QPoint(40, 30));
    ASSERT_TRUE(HasInk(pane->AnnotationLayer().convertToFormat(QImage::Format_ARGB32)));
    // Attaching and drawing are edits too. Clearing the flag here makes the later check show that
    // the deletion itself marks the window as changed.
    composer->SetDocumentModified(false);

    Click(composer, "ComposerDeleteAttachment");

    EXPECT_EQ(Names(composer), c.namesAfter);
    EXPECT_EQ(composer->Widgets().ComposerAttachmentsPopup->RowCount(), c.namesAfter.size());
    EXPECT_EQ(composer->Widgets().ComposerAttachmentsPopup->SelectedRow(), c.selectedAfter);
    EXPECT_FALSE(QFileInfo::exists(file)) << "a fax never stored keeps nothing of it";
    EXPECT_TRUE(composer->DocumentModified());
    // With no attachment left, the pane, the page list and the delete button must all fall back to
    // their empty state, not just the attachment list.
    if (c.selectedAfter < 0) {
        EXPECT_EQ(composer->SelectedAttachment(), nullptr);
        EXPECT_TRUE(composer->Widgets().ViewPane->Image().isNull());
        EXPECT_FALSE(composer->ToolbarButton(QStringLiteral("ComposerDeleteAttachment"))->isEnabled());
        EXPECT_EQ(composer->Widgets().ComposerPagesPopup->RowCount(), 0);
    } else {
        const auto shown = composer->Attachments()[c.selectedAfter];
        EXPECT_EQ(composer->SelectedAttachment(), shown);
        // The page count ties the page list to the neighbour: after the third of three is deleted,
        // row 1 is doc2 and the list must have two rows.
        EXPECT_EQ(composer->Widgets().ComposerPagesPopup->RowCount(), shown->PageCount());
        EXPECT_FALSE(composer->Widgets().ViewPane->Image().isNull());
    }
    // The marks of the page that was in view go with it.
    const QStringList left = QDir(folders.folder->Folder()).entryList(QDir::Files);
    // One file is expected for each remaining attachment. A page of marks stored during the switch
    // to the neighbour would show up here as one file too many.
    EXPECT_EQ(left.size(), c.namesAfter.size()) << left.join(QLatin1Char(' ')).toStdString();
}

// The expected row is the smaller of the old row and the new last row: min(2, 1) = 1 for the third
// of three, min(0, 1) = 0 for the first, min(0, -1) = -1 for the only one.
INSTANTIATE_TEST_SUITE_P(, DeletedAttachments,
                         ::testing::Values(DeleteCase{"TheThirdOfThree", 3, 2, 1, {"doc1", "doc2"}},
                                           DeleteCase{"TheFirstOfThree", 3, 0, 0, {"doc2", "doc3"}},
                                           DeleteCase{"TheOnlyOne", 1, 0, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pending fax's index still names the attachment's files: they stay until a save drops them.
TEST_F(ComposerPreview, AStoredFaxKeepsTheFilesOfADeletedAttachment) {
    auto fax = std::make_shared<FXOutgoingFax>(QStringLiteral("Fax"));
    for (const char* name : {"kept", "dropped"}) {
        auto attachment = std::make_shared<FXAttachment>();
        const QString file =
            folders.folder->Folder() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".nvt");
        // The folder has to exist before the page file is written into it.
        QDir().mkpath(folders.folder->Folder());
        TiffFile::Write(file, {Page(1728, 600)}, TiffFile::Compression::CcittG4);
        attachment->SetName(QLatin1String(name));
        attachment->SetRenderedFile(file);
        attachment->SetOriginalFile(file);
        attachment->SetPageCount(1);
        attachment->SetType(QStringLiteral("image/tiff"));
        fax->AppendAttachment(attachment);
    }
    // Appending gives the fax its parent. The assertion makes sure that the composer opens a
    // stored fax, in contrast to the new faxes of the deletion cases above.
    folders.folder->Append(fax);
    ASSERT_TRUE(fax->Parent());
    FXComposerWindow* composer =
        Shown(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax, makers));
    // The window must start unchanged, or the check after the click could not be credited to the
    // deletion.
    ASSERT_FALSE(composer->DocumentModified());
    // Index 1 is the attachment named "dropped", the second one appended; the same index picks its
    // row in the popup.
    const QString file = fax->Attachment(1)->RenderedFile();
    composer->Widgets().ComposerAttachmentsPopup->Menu()->actions().at(1)->trigger();

    Click(composer, "ComposerDeleteAttachment");

    EXPECT_EQ(Names(composer), QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(composer->DocumentModified()) << "closing offers to save the change";
    EXPECT_EQ(fax->AttachmentCount(), 2) << "the fax changes with the save only";
}

// The palette opens beside the pane, toggles where it is, follows the window and, once
// closed, comes back new at its first place.
TEST_F(ComposerPreview, ThePaletteTogglesFollowsTheWindowAndComesBackAfterAClose) {
    FXComposerWindow* composer = Shown();
    composer->Attach(JobFile(QStringLiteral("page.nvt")));
    FXToolbarButton* annotate = composer->ToolbarButton(QStringLiteral("ComposerAnnotate"));
    // Computed anew at each call, so it follows the window. A client area at (100, 100) with the
    // pane at (0, 80) inside it gives (104, 230) on the screen.
    const auto start = [&] {
        return composer->geometry().topLeft() + composer->Widgets().ViewPane->mapTo(composer, QPoint(0, 0)) +
               QPoint(4, 50);
    };
    const auto palette = [&] {
        return composer->findChild<FXAnnotationPalette*>();
    };

    Click(annotate);
    // The QPointer turns null when the palette is destroyed, which lets the test tell a hidden
    // palette from a deleted one.
    QPointer<FXAnnotationPalette> first = palette();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), start());
    first->PencilButton()->click();
    EXPECT_EQ(composer->Widgets().ViewPane->Mode(), FXPicturePane::Pencil);

    Click(annotate);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(composer->Widgets().ViewPane->Mode(), FXPicturePane::Pencil) << "hiding keeps the tool";
    // Moved while hidden, so that showing it again at its first place would be noticed.
    first->move(first->pos() + QPoint(15, 5));
    // Read back rather than calculated, so the later comparisons start from the place the palette
    // really has.
    const QPoint moved = first->pos();
    Click(annotate);
    // The same object must come back: hiding keeps the palette, while the close further down
    // destroys it.
    EXPECT_EQ(palette(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), moved) << "shown again where it was";

    const QPoint from = composer->geometry().topLeft();
    composer->move(composer->pos() + QPoint(30, 20));
    ASSERT_TRUE(WaitFor([&] { return composer->geometry().topLeft() != from; }, 10000));
    // Taken from the geometry the window really reached, since a window system need not grant
    // exactly the 30 and 20 pixels asked for.
    const QPoint shift = composer->geometry().topLeft() - from;
    // The direct call brings the palette to its place before the check. It gives the same result
    // whether or not the window's own move was already followed, because a repeated call adds no
    // further shift.
    composer->MovePaletteWithWindow();
    EXPECT_EQ(first->pos(), moved + shift);
    composer->MovePaletteWithWindow();
    EXPECT_EQ(first->pos(), moved + shift) << "following twice moves it once";

    // Unlike hiding, closing gives up the tool: the pane returns from the pencil to panning.
    first->close();
    EXPECT_EQ(composer->Widgets().ViewPane->Mode(), FXPicturePane::Pan);
    // The close came from this level, which alone delivers its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the old palette is gone, the one found after the next click must be new. Its expected
    // place is worked out from the window's present position, not from the one before the move.
    ASSERT_TRUE(WaitFor([&] { return first.isNull(); }, 10000));
    Click(annotate);
    ASSERT_TRUE(palette());
    EXPECT_TRUE(palette()->isVisible());
    EXPECT_EQ(palette()->pos(), start());
}

namespace {

// The cursor is given as a function because the cases are built before any fixture exists, while
// the cursors are made in the fixture's constructor. The number in pasteNum picks the custom tool
// in mode 7.
struct CursorCase {
    const char* name;
    int mode;
    int pasteNum;
    bool pressed;
    const QCursor* (*cursor)(); // none: the pane's default
};

void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.name;
}

class PaneCursors : public ComposerPreview, public ::testing::WithParamInterface<CursorCase> {
protected:
    // The cursors sit in a shared object, so they are made anew for each test and released after
    // it instead of being left to the next one.
    PaneCursors() { FXCursors::Shared().Make(platform::SpecialFolders::ResourcesFolder()); }
    ~PaneCursors() override { FXCursors::Shared().Release(); }
};

// A null expected cursor stands for the plain arrow. All cursors made from a picture share the
// shape BitmapCursor, so for these the pictures are compared too; otherwise the pencil would pass
// for the eraser. For system cursors the shape is enough.
bool SameCursor(const QCursor& shown, const QCursor* expected) {
    if (!expected)
        return shown.shape() == Qt::ArrowCursor;
    if (shown.shape() != expected->shape())
        return false;
    return shown.shape() != Qt::BitmapCursor || shown.pixmap().toImage() == expected->pixmap().toImage();
}

} // namespace

TEST_P(PaneCursors, FollowTheTool) {
    const CursorCase& c = GetParam();
    FXComposerWindow* composer = Shown();
    // A page larger than the pane at 200 %, so that the pan tool has somewhere to go.
    composer->Attach(JobFile(QStringLiteral("page.nvt")));
    // Rows are counted with the separator: 0 to 2 are the fits, 3 is the separator, 4 is 25%, and
    // so 9 is 200%. The scale is asserted next, so a changed menu stops the test here.
    composer->Widgets().ComposerZoomPopup->Menu()->actions().at(9)->trigger();
    ASSERT_EQ(composer->Widgets().ViewPane->Scale(), 2.0);
    FXPicturePane* pane = composer->Widgets().ViewPane;
    // In the palette's order: the number, then the mode.
    composer->SetPasteNum(c.pasteNum);
    composer->SetMode(c.mode);
    // The page at its new scale, as the next paint shows it.
    pane->grab();
    // The button stays down through the comparison, because the grabbing hand is expected while
    // panning is held; the release follows the check.
    if (c.pressed)
        QTest::mousePress(pane, Qt::LeftButton, {}, pane->rect().center());
    const QCursor* expected = c.cursor ? c.cursor() : nullptr;
    // A null function means that the arrow is expected; a function that returns null means that
    // its picture could not be loaded. Without this assertion the second would be taken for the
    // first.
    ASSERT_EQ(expected != nullptr, c.cursor != nullptr) << "the cursor's picture reads";
    EXPECT_TRUE(SameCursor(pane->cursor(), expected)) << pane->cursor().shape();
    if (c.pressed)
        QTest::mouseRelease(pane, Qt::LeftButton, {}, pane->rect().center());
}

// Custom tools 1, 3 and 5 have cursors of their own. Number 6 and the date stamp have none, and
// the pane must then show its default instead of keeping an earlier tool's cursor.
INSTANTIATE_TEST_SUITE_P(, PaneCursors,
                         ::testing::Values(CursorCase{"Pan", 1, 0, false, PanCursor},
                                           CursorCase{"PanHeld", 1, 0, true, GrabCursor},
                                           CursorCase{"Pencil", 3, 0, false, PencilCursor},
                                           CursorCase{"Text", 4, 0, false, TextCursor},
                                           CursorCase{"Whiteout", 5, 0, false, WhiteoutCursor},
                                           CursorCase{"Eraser", 6, 0, false, EraseCursor},
                                           CursorCase{"CustomTool1", 7, 1, false, Stamp1Cursor},
                                           CursorCase{"CustomTool3", 7, 3, false, Stamp3Cursor},
                                           CursorCase{"CustomTool5", 7, 5, false, Stamp5Cursor},
                                           CursorCase{"CustomToolBeyondFive", 7, 6, false, nullptr},
                                           CursorCase{"DateStamp", 8, 0, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The URLs come from a function so that their files are written during the test, when the
// temporary home is in place. Whether the drag is taken is separate from what it attaches: a
// folder is taken and yet attaches nothing.
struct DropCase {
    const char* name;
    std::function<QList<QUrl>()> urls;
    bool taken;
    QStringList attached;
};

void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

class Drops : public ComposerPreview, public ::testing::WithParamInterface<DropCase> {};

QUrl Local(const QString& path) {
    return QUrl::fromLocalFile(path);
}

} // namespace

// Local files attach in the drag's order; a folder attaches nothing, a web address is refused.
TEST_P(Drops, AttachTheLocalFilesInOrder) {
    const DropCase& c = GetParam();
    FXComposerWindow* composer = Shown();
    const QList<QUrl> urls = c.urls();
    // The number of attaches to wait for. A web address beside a file gives 1 of 2 URLs; a
    // folder's URL is local too and gives 1, although no name is expected; a lone web address
    // gives 0, so there is nothing to wait for.
    const int files =
        int(std::count_if(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }));
    EXPECT_EQ(Drop(composer, urls), c.taken);
    ASSERT_TRUE(WaitFor([&] { return AttachBegins() == files && Settled(composer); }, 20000));
    EXPECT_EQ(Names(composer), c.attached);
    // A drop that attaches nothing must leave the window unmodified, even if it was accepted.
    EXPECT_EQ(composer->DocumentModified(), !c.attached.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , Drops,
    ::testing::Values(DropCase{"ThreeFiles",
                               [] {
                                   // The names are in neither ascending nor descending order, so a
                                   // list sorted along the way would not match.
                                   return QList<QUrl>{Local(JobFile(QStringLiteral("zulu.nvt"))),
                                                      Local(JobFile(QStringLiteral("alpha.nvt"))),
                                                      Local(JobFile(QStringLiteral("mike.nvt")))};
                               },
                               true,
                               {"zulu", "alpha", "mike"}},
                      DropCase{"AFolder",
                               [] {
                                   // Created first, so that the URL names a real folder and not a
                                   // missing file.
                                   QDir().mkpath(InHome(QStringLiteral("drawer")));
                                   return QList<QUrl>{Local(InHome(QStringLiteral("drawer")))};
                               },
                               true,
                               {}},
                      DropCase{"AWebAddress",
                               [] { return QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.pdf"))}; },
                               false,
                               {}},
                      DropCase{"AWebAddressBesideAFile",
                               [] {
                                   return QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.pdf")),
                                                      Local(JobFile(QStringLiteral("memo.nvt")))};
                               },
                               true,
                               {"memo"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Documents waiting to render when more arrive by a drop still render, and the newcomers follow.
TEST_F(ComposerPreview, ADropWhileRenderingKeepsTheWaitingDocuments) {
    FXComposerWindow* composer = Shown();
    // Eight pages keep the first document rendering for a while. Attach returns before that is
    // done, so both documents are still queued at the assertion and the drop really meets waiting
    // ones.
    composer->Attach(
        MakePdf(QStringLiteral("first.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 8));
    composer->Attach(Picture(QStringLiteral("second.png")));
    ASSERT_EQ(composer->RenderingQueue().size(), 2);
    ASSERT_TRUE(Drop(composer, {Local(Picture(QStringLiteral("third.png")))}));
    // Three begins are expected: the two direct attaches and the dropped picture.
    ASSERT_TRUE(WaitFor([&] { return AttachBegins() == 3 && Settled(composer); }, 20000));
    EXPECT_EQ(Names(composer),
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

// Each drop attaches its own files once, also when the next comes before the first has ended.
TEST_F(ComposerPreview, DropsInQuickSuccessionEachAttachTheirOwnFiles) {
    FXComposerWindow* composer = Shown();
    // Both drops are sent back to back, with no wait between them. Were the first file taken up
    // again by the second drop, there would be more than two begins or a repeated name.
    ASSERT_TRUE(Drop(composer, {Local(JobFile(QStringLiteral("first.nvt"), 1))}));
    ASSERT_TRUE(Drop(composer, {Local(JobFile(QStringLiteral("second.nvt"), 2))}));
    ASSERT_TRUE(WaitFor([&] { return AttachBegins() == 2 && Settled(composer); }, 20000));
    EXPECT_EQ(Names(composer), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// The user picks the file in a sheet of the window; the answer attaches it, a cancel nothing.
TEST_F(ComposerPreview, AddAttachmentAsksInASheetAndAttachesTheChosenFile) {
    services.SetText(QStringLiteral("AttachTitle"), QStringLiteral("Attach a Document"));
    FXComposerWindow* composer = Shown();
    const QString file = JobFile(QStringLiteral("chosen.nvt"), 2);
    // Cancelling comes first, on the same window: the list must still be empty then, and the
    // accepted round must add exactly one name.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "attach" : "cancel");
        Click(composer, "ComposerAddAttachment");
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                // A dialog from the cancelled round may still be a hidden child of the window, so
                // the search takes a visible one.
                for (QFileDialog* shown : composer->findChildren<QFileDialog*>())
                    if (shown->isVisible())
                        dialog = shown;
                return dialog != nullptr;
            },
            10000));
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attach a Document"));
        EXPECT_EQ(dialog->nameFilters().size(), 1);
        if (accept) {
            dialog->setDirectory(TemporaryHome::Path());
            dialog->selectFile(QStringLiteral("chosen.nvt"));
            // QFileDialog declares accept as protected, while QDialog has it public. The call goes
            // through the base class, and virtual dispatch still runs the file dialog's own
            // version.
            static_cast<QDialog*>(dialog)->accept();
        } else {
            static_cast<QDialog*>(dialog)->reject();
        }
        // Compared without waiting, since the chosen file is a job file and needs no rendering.
        EXPECT_EQ(Names(composer), accept ? QStringList{QStringLiteral("chosen")} : QStringList());
    }
    EXPECT_EQ(composer->Attachments().first()->PageCount(), 2);
}

// The zoom rows are made after the window was localized: they come with their texts.
TEST_F(ComposerPreview, TheZoomRowsShowTheirTexts) {
    // The texts have to be set before the window is made, because its rows take them while it is
    // being built and shown.
    services.SetShippedTexts();
    FXComposerWindow* composer = Shown();
    FXPopupButton* zoom = composer->Widgets().ComposerZoomPopup;
    QStringList texts;
    for (const QAction* row : zoom->Menu()->actions())
        texts << (row->isSeparator() ? QStringLiteral("-") : row->text());
    EXPECT_EQ(texts, (QStringList{"Fit Page", "Fit Width", "Fit Height", "-", "25%", "50%", "100%", "125%",
                                  "150%", "200%"}));
    // Row 6 is 100%, with the separator counted as row 3. Choosing a row must also put its text on
    // the button.
    composer->Widgets().ComposerZoomPopup->Menu()->actions().at(6)->trigger();
    EXPECT_EQ(zoom->Caption(), QStringLiteral("100%"));
}
