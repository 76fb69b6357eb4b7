/*
 * Checks how a fax's running page numbers map to its cover page, its attachments and the pages
 * inside their files, first on FXViewerDocument alone and then through the viewer window's buttons
 * and popups. Pages and popup rows count from 0, while captions count from 1. The window tests
 * call the action methods directly, which also reaches steps whose buttons are disabled. The last
 * tests cover missing, empty and damaged files and a language change.
 */
#include "ViewerFixture.h"

#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/viewer/FXViewerDocument.h"

#include <QToolButton>

#include <vector>

namespace {

// The attachments list holds the page count of each attachment, whereas pageCount is the number
// the fax itself claims, which may differ from what its files hold.
struct MappingCase {
    const char* name;
    bool cover;
    QList<int> attachments;
    int pageCount;
    // From item 0 on, one past the last item included.
    std::vector<int> firstPages;
    // From page -1 on, to one past the page count.
    std::vector<int> items;
    // From page 0 on: the file's index (0 the cover page, then the attachments; -1 none) and
    // the page in it.
    std::vector<std::pair<int, int>> files;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MappingCase; failures then show the case's name.
void PrintTo(const MappingCase& c, std::ostream* out) {
    *out << c.name;
}

class PageMapping : public ViewerTest, public ::testing::WithParamInterface<MappingCase> {};

} // namespace

TEST_P(PageMapping, MapsPagesToItemsAndFiles) {
    const MappingCase c = GetParam();
    const auto fax = LocalFax(c.cover, c.attachments, c.pageCount);
    const FXViewerDocument document(fax, nullptr);
    // Without a cover page the attachments start at index 0 instead of 1, and the expected file
    // indexes shift with them.
    QStringList files;
    if (c.cover)
        files << fax->CoverPageFile();
    for (int index = 0; index < fax->AttachmentCount(); ++index)
        files << fax->Attachment(index)->RenderedFile();

    for (int item = 0; item < int(c.firstPages.size()); ++item)
        EXPECT_EQ(document.AttachmentToPage(item), c.firstPages[item]) << "item " << item;
    // The expected items start at page -1, hence the page + 1. The size is cast to int because a
    // comparison with an unsigned size would turn -1 into a huge number and skip the loop.
    for (int page = -1; page < int(c.items.size()) - 1; ++page)
        EXPECT_EQ(document.PageToAttachment(page), c.items[page + 1]) << "page " << page;
    for (int page = 0; page < int(c.files.size()); ++page) {
        // A marker no real page can have: when no file holds the page, PageToFile must return an
        // empty name and leave this variable untouched.
        int pageInFile = -7;
        const QString file = document.PageToFile(page, pageInFile);
        const auto [index, inFile] = c.files[page];
        EXPECT_EQ(file, index < 0 ? QString() : files[index]) << "page " << page;
        EXPECT_EQ(pageInFile, index < 0 ? -7 : inFile) << "page " << page;
    }
}

// In CoverAndTwo the cover is page 0, the first attachment holds pages 1 to 3 and the second pages
// 4 and 5, so the items begin at 0, 1 and 4, and page 4 is page 0 of file 2. In CountAboveFiles
// the fax claims 3 pages but its file has one, so pages 1 and 2 belong to no item and no file.
INSTANTIATE_TEST_SUITE_P(
    , PageMapping,
    ::testing::Values(
        MappingCase{"CoverAndTwo",
                    true,
                    {3, 2},
                    6,
                    {0, 1, 4, -1},
                    {-1, 0, 1, 1, 1, 2, 2, -1},
                    {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {-1, 0}}},
        MappingCase{"NoCover",
                    false,
                    {2, 3},
                    5,
                    {0, 2, -1},
                    {-1, 0, 0, 1, 1, 1, -1},
                    {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {-1, 0}}},
        MappingCase{"CoverOnly", true, {}, 1, {0, -1}, {-1, 0, -1}, {{0, 0}, {-1, 0}}},
        // An attachment without pages holds none: its item leads to the next one's first page.
        MappingCase{"EmptyAttachment",
                    true,
                    {0, 2},
                    3,
                    {0, 1, 1, -1},
                    {-1, 0, 2, 2, -1},
                    {{0, 0}, {2, 0}, {2, 1}, {-1, 0}}},
        MappingCase{
            "CountAboveFiles", false, {1}, 3, {0, -1}, {-1, 0, -1, -1, -1}, {{0, 0}, {-1, 0}, {-1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, StepsThroughCoverPageAndAttachmentsAndStopsAtBothEnds) {
    // The fax counts 5 pages, as a queue counts them without the cover page: its files hold 6.
    FXViewerWindow viewer(LocalFax(true, {3, 2}, 5), nullptr);
    Open(viewer);
    FXPopupButton* attachments = viewer.ViewerAttachmentsPopup();
    FXPopupButton* pages = viewer.ViewerPagesPopup();
    ASSERT_EQ(attachments->RowCount(), 3);
    EXPECT_EQ(attachments->Caption(), QStringLiteral("ViewerCoverPage"));
    // Six rows, one for each page in the files, and not the five the fax claims.
    EXPECT_EQ(pages->RowCount(), 6);
    EXPECT_EQ(pages->Caption(), QStringLiteral("Page 1"));
    EXPECT_FALSE(viewer.ViewPane()->Image().isNull());
    EXPECT_FALSE(viewer.ViewerPreviousPage()->isEnabled());

    // Stepping back from the first page must do nothing, even when the action runs despite the
    // disabled button.
    viewer.ViewerPreviousPage_Action();
    EXPECT_EQ(viewer.Page(), 0);
    // Captions for pages 1 to 5, so page 1 reads entry 0; the cover page was checked above.
    const char* const captions[] = {"A", "A", "A", "B", "B"};
    for (int page = 1; page < 6; ++page) {
        viewer.ViewerNextPage_Action();
        EXPECT_EQ(viewer.Page(), page);
        EXPECT_EQ(attachments->Caption(), QLatin1String(captions[page - 1]));
        EXPECT_EQ(pages->Caption(), QStringLiteral("Page %1").arg(page + 1));
    }
    EXPECT_FALSE(viewer.ViewerNextPage()->isEnabled());
    EXPECT_TRUE(viewer.ViewerPreviousPage()->isEnabled());
    viewer.ViewerNextPage_Action();
    EXPECT_EQ(viewer.Page(), 5);

    // A chosen item goes to its first page.
    viewer.ViewerAttachmentsPopup_Action(1);
    EXPECT_EQ(viewer.Page(), 1);
    EXPECT_EQ(pages->SelectedRow(), 1);
    EXPECT_EQ(pages->Caption(), QStringLiteral("Page 2"));
    // Page 4 is the first page of B, so choosing a page also moves the attachments popup to row 2.
    // One step back is page 3, the last of A.
    viewer.ViewerPagesPopup_Action(4);
    EXPECT_EQ(attachments->SelectedRow(), 2);
    EXPECT_EQ(attachments->Caption(), QStringLiteral("B"));
    viewer.ViewerPreviousPage_Action();
    EXPECT_EQ(attachments->Caption(), QStringLiteral("A"));
}

// Pages of an attachment whose file is gone say so, and the tools stay, so the user can step on.
TEST_F(ViewerTest, APageNoFileHoldsShowsThatItsFileIsMissing) {
    const auto fax = LocalFax(false, {1, 2});
    // Only the path is cleared. The attachment still counts two pages, so the pages popup keeps
    // three rows: page 0 for A, pages 1 and 2 for B.
    fax->Attachment(1)->SetRenderedFile(QString());
    FXViewerWindow viewer(fax, nullptr);
    Open(viewer);
    FXPopupButton* attachments = viewer.ViewerAttachmentsPopup();
    EXPECT_EQ(viewer.ViewerPagesPopup()->RowCount(), 3);
    viewer.ViewerNextPage_Action();
    EXPECT_EQ(viewer.ViewPane()->Message(), QStringLiteral("ViewerFileNotFoundMessage"));
    EXPECT_EQ(attachments->Caption(), QStringLiteral("B"));
    EXPECT_TRUE(viewer.ViewerNextPage()->isEnabled());
    viewer.ViewerPagesPopup_Action(2);
    EXPECT_EQ(viewer.ViewPane()->Message(), QStringLiteral("ViewerFileNotFoundMessage"));
    viewer.ViewerPreviousPage_Action();
    EXPECT_EQ(viewer.Page(), 1);
    viewer.ViewerPreviousPage_Action();
    // The message must give way to the picture again once a page with a file is reached.
    EXPECT_FALSE(viewer.ViewPane()->Image().isNull());
    EXPECT_EQ(attachments->Caption(), QStringLiteral("A"));
}

TEST_F(ViewerTest, AFaxWithoutPagesListsNoneAndKeepsThePagesCaption) {
    FXViewerWindow viewer(LocalFax(false, {}, 0), nullptr);
    Open(viewer);
    EXPECT_EQ(viewer.ViewerPagesPopup()->RowCount(), 0);
    EXPECT_EQ(viewer.ViewerPagesPopup()->Caption(), QStringLiteral("Pages"));
    // With no pages there is nowhere to go, so the page stays 0 instead of running past the end.
    viewer.ViewerNextPage_Action();
    EXPECT_EQ(viewer.Page(), 0);
    EXPECT_EQ(viewer.ViewPane()->Message(), QStringLiteral("ViewerFileNotFoundMessage"));
    EXPECT_FALSE(viewer.ViewerPagesPopup()->isEnabled());
}

// An item whose first page lies past the list selects no row past the pages popup's end.
TEST_F(ViewerTest, AnItemPastTheLastPageSelectsNoPageRow) {
    FXViewerWindow viewer(LocalFax(true, {2, 0}), nullptr);
    Open(viewer);
    // The cover and A fill pages 0 to 2, and B has none, so its first page works out as 3 while
    // the last row is 2. The window still goes to page 3, but no row is selected.
    viewer.ViewerAttachmentsPopup_Action(2);
    EXPECT_EQ(viewer.Page(), 3);
    EXPECT_EQ(viewer.ViewerPagesPopup()->SelectedRow(), -1);
    EXPECT_EQ(viewer.ViewerPagesPopup()->Caption(), QStringLiteral("Page 1"));
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->Caption(), QStringLiteral("B"));
}

// Any file the reader cannot read, and any page it cannot decode, shows one message.
TEST_F(ViewerTest, AFileThatIsNoFaxPageShowsThatThePageCannotBeRead) {
    const QString path = TemporaryHome::Path() + QStringLiteral("/damaged.nvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts with the four bytes of a little-endian TIFF header, followed by text. The explicit
    // length is needed because the zero byte would otherwise end the string after three bytes; 22
    // includes the closing zero.
    file.write("II*\0not a page at all", 22);
    file.close();
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetName(QStringLiteral("damaged"));
    attachment->SetRenderedFile(path);
    attachment->SetPageCount(1);
    // Here the window is given a bare attachment without a fax: the title is its name, with no
    // count, and it forms the only item.
    FXViewerWindow viewer(attachment);
    Open(viewer);
    EXPECT_EQ(viewer.ViewPane()->Message(), QStringLiteral("ViewerNotEnoughMemoryMessage"));
    EXPECT_TRUE(services.LogLines().filter(QStringLiteral("TIFF error: ")).size() > 0)
        << services.LogLines().join('\n').toStdString();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("damaged"));
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowCount(), 1);
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->Caption(), QStringLiteral("damaged"));
}

TEST_F(ViewerTest, ALanguageChangeKeepsThePageSelected) {
    FXViewerWindow viewer(LocalFax(true, {3}), nullptr);
    Open(viewer);
    // Row 2 is the third page: the cover is row 0, so this is the second page of the attachment,
    // which is item 1.
    viewer.ViewerPagesPopup_Action(2);
    // The ~1 takes the page number counted from 1, so row 2 becomes "Seite 3".
    services.SetText(QStringLiteral("ViewerPage"), QStringLiteral("Seite ~1"));
    services.SetText(QStringLiteral("ViewerCoverPage"), QStringLiteral("Deckblatt"));
    viewer.Localize();
    // Both popups get new texts for their rows, yet each must keep its selected row.
    EXPECT_EQ(viewer.ViewerPagesPopup()->SelectedRow(), 2);
    EXPECT_EQ(viewer.ViewerPagesPopup()->Caption(), QStringLiteral("Seite 3"));
    EXPECT_EQ(viewer.ViewerPagesPopup()->RowText(0), QStringLiteral("Seite 1"));
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->RowText(0), QStringLiteral("Deckblatt"));
    EXPECT_EQ(viewer.ViewerAttachmentsPopup()->SelectedRow(), 1);
}
