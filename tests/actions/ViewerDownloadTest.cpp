/*
 * Runs the viewer's download and load workers against a simulated fax server and checks what they
 * leave on the fax and on the viewer. Download() gives one fax to both the viewer and a new thread
 * object and calls its Run() through OnWorker; the tests then read page counts, names, messages
 * and the viewer's counters. Faxes come either from the simulator's queue, where the number of
 * server calls matters, or from TIFF files written into the temporary home, where the counted
 * pages matter. The viewer and the log last for a whole test, so a test with several runs has to
 * allow for what earlier runs left.
 */
#include "QueueActionFixture.h"
#include "actions/FXViewerDownloadThread.h"
#include "actions/FXViewerLoadThread.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXTiffPicture.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <atomic>

#include <tiffio.h>

namespace {

// A viewer whose progress wheel a test reads.
class WatchedViewer : public HostViewer {
public:
    void SetProgressAnimated(bool value) override {
        animated = value;
        HostViewer::SetProgressAnimated(value);
    }
    // Atomic because Run() is called through OnWorker while the test reads the flag itself. It
    // keeps the last value set, so false after a run means the wheel was not left turning.
    std::atomic<bool> animated{false};
};

// A fax file of that many pages under the test's home.
QString WritePages(const QString& name, int pages) {
    const QString path = TemporaryHome::Path() + QStringLiteral("/") + name;
    FXTiffPicture writer;
    EXPECT_TRUE(writer.Create(path));
    for (int page = 0; page < pages; ++page) {
        // Create() leaves the writer on a first page, so AddImage() is called for the later ones
        // alone: three pages take two calls.
        if (page > 0) {
            EXPECT_TRUE(writer.AddImage());
        }
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(page % 2 ? Qt::black : Qt::white);
        writer.SetPict(picture);
        writer.SetCompression(COMPRESSION_CCITTFAX4);
        writer.SetHorizontalResolution(204);
        writer.SetVerticalResolution(98);
        EXPECT_TRUE(writer.WriteBW());
    }
    // Closed before the path is handed out, since the tests let the workers read the file by that
    // path.
    writer.Close();
    return path;
}

class ViewerDownloads : public QueueActions {
protected:
    ViewerDownloads() {
        // An attachment without a name is named from this text, with ~1 replaced by its position
        // counted from one: index 1 becomes "Attachment 2".
        services.SetText(QStringLiteral("FilenameAttachment"), QStringLiteral("Attachment ~1"));
        services.SetText(QStringLiteral("ViewerDownloadingFaxStatus"), QStringLiteral("downloading"));
        viewer.account = account;
    }

    void Download(const std::shared_ptr<FXFax>& fax) {
        viewer.fax = fax;
        // Each call builds a new thread object, so a second download can know of the first only
        // through what lasts longer, such as the fax. The lambda borrows this local, so the run
        // has to be over before the function returns.
        FXViewerDownloadThread thread(account, fax, &viewer);
        OnWorker([&] { thread.Run(); });
    }

    WatchedViewer viewer;
};

} // namespace

TEST_F(ViewerDownloads, AFaxKnownOnlyFromItsQueueIsDownloadedOnce) {
    const auto fax = In(0);
    // Calls made while the fax was obtained must not count towards the single calls expected
    // below.
    simulator.ResetCalls();
    Download(fax);
    Download(fax);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdRetrieveFax")), 1);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/in/1/cover.tif")), 1);
    ASSERT_EQ(fax->AttachmentCount(), 2);
    EXPECT_EQ(fax->Attachment(0)->Name(), QStringLiteral("Attachment 1"));
    EXPECT_EQ(fax->Attachment(1)->Name(), QStringLiteral("Attachment 2"));
    // Both runs populate the viewer, though the second finds the attachments in place and sends no
    // request.
    EXPECT_EQ(viewer.populated, 2);
    EXPECT_EQ(viewer.ProgressMessages().count(QStringLiteral("downloading")), 1);
    EXPECT_FALSE(viewer.animated);
    EXPECT_TRUE(viewer.ProgressMessage().isEmpty());
    EXPECT_TRUE(viewer.viewMessage.isEmpty());
}

TEST_F(ViewerDownloads, AFailedDownloadIsShownInPlaceOfThePages) {
    // The fault holds for one call, so the first download fails and the second one gets through.
    simulator.SetFault(QStringLiteral("cmdRetrieveFax"),
                       {{QStringLiteral("result"), 3}, {QStringLiteral("times"), 1}});
    const auto fax = In(0);
    Download(fax);
    EXPECT_FALSE(viewer.animated);
    EXPECT_TRUE(viewer.ProgressMessage().isEmpty());
    EXPECT_TRUE(viewer.viewMessage.contains(QStringLiteral("CmdRetrieveFaxFailedMessage")))
        << viewer.viewMessage.toStdString();
    EXPECT_EQ(viewer.populated, 0);
    // The failed run must leave no attachments behind, or the next one could take the fax for
    // downloaded.
    EXPECT_EQ(fax->AttachmentCount(), 0);
    viewer.viewMessage.clear();
    Download(fax);
    EXPECT_EQ(fax->AttachmentCount(), 2) << "showing it again retries";
    EXPECT_EQ(viewer.populated, 1);
}

TEST_F(ViewerDownloads, NamesAndCountsTheAttachmentsOfALocalFax) {
    const QString cover = WritePages(QStringLiteral("cover.tif"), 1);
    const QString three = WritePages(QStringLiteral("three.tif"), 3);
    const QString two = WritePages(QStringLiteral("two.tif"), 2);
    const QString broken = TemporaryHome::Path() + QStringLiteral("/broken.tif");
    {
        // The inner block ends the life of this file object, which closes it and puts the bytes on
        // disk before a worker reads them.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a fax");
    }
    struct Part {
        QString name;
        QString file;
        int pages; // as listed before the run
    };
    struct Row {
        const char* name;
        QString cover;
        QList<Part> attachments;
        // Set on the fax before the run. Zero has the pages counted; in the last row the listed 4
        // stays, and so does the attachment's 1 although its file holds three pages.
        int listedPages;
        // The expected total, cover included: 1 + 3 + 2 = 6 in the first row. A missing or
        // unreadable file adds nothing, so the third row gives 0 + 3 = 3.
        int pages;
        // Names are compared only as far as this list goes; an empty list leaves them unchecked.
        QStringList names;
        QList<int> attachmentPages;
        bool tiffError;
    };
    const Row rows[] = {
        {"a cover page and attachments of three and two pages",
         cover,
         {{{}, three, 0}, {QStringLiteral("Contract"), two, 0}},
         0,
         6,
         {QStringLiteral("Attachment 1"), QStringLiteral("Contract")},
         {3, 2},
         false},
        {"an attachment without a file",
         {},
         {{QStringLiteral("Letter"), two, 0}, {{}, {}, 0}},
         0,
         2,
         {QStringLiteral("Letter"), QStringLiteral("Attachment 2")},
         {2, 0},
         false},
        {"an unreadable file", {}, {{{}, broken, 0}, {{}, three, 0}}, 0, 3, {}, {0, 3}, true},
        {"pages counted already", cover, {{{}, three, 1}}, 4, 4, {}, {1}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetCoverPageFile(row.cover);
        fax->SetPageCount(row.listedPages);
        for (const Part& part : row.attachments) {
            auto attachment = std::make_shared<FXAttachment>();
            attachment->SetName(part.name);
            attachment->SetRenderedFile(part.file);
            attachment->SetPageCount(part.pages);
            fax->AppendAttachment(attachment);
        }
        // The log grows across the rows, so its length is noted here and only the lines added by
        // this row are searched for TIFF errors.
        const int logged = int(services.LogLines().size());
        viewer.populated = 0;
        Download(fax);
        EXPECT_EQ(fax->PageCount(), row.pages);
        for (int index = 0; index < fax->AttachmentCount(); ++index) {
            EXPECT_EQ(fax->Attachment(index)->PageCount(), row.attachmentPages.value(index)) << index;
            if (index < row.names.size()) {
                EXPECT_EQ(fax->Attachment(index)->Name(), row.names[index]);
            }
        }
        EXPECT_EQ(services.LogLines().mid(logged).filter(QStringLiteral("TIFF error: ")).size(),
                  row.tiffError ? 1 : 0);
        EXPECT_EQ(viewer.populated, 1);
        EXPECT_FALSE(viewer.animated);
    }
    // The calls are not reset between rows, so this zero covers the whole table.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdRetrieveFax")), 0) << "local faxes are never fetched";
}

TEST_F(ViewerDownloads, AViewerOfOneAttachmentCountsItsPages) {
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetRenderedFile(WritePages(QStringLiteral("single.tif"), 3));
    // Built here without Download(), because the thread is given a lone attachment in place of a
    // fax.
    FXViewerDownloadThread thread(account, attachment, &viewer);
    OnWorker([&] { thread.Run(); });
    EXPECT_EQ(attachment->PageCount(), 3);
    EXPECT_EQ(viewer.populated, 1);
    EXPECT_FALSE(viewer.animated);
}

TEST_F(ViewerDownloads, TheLoadWorkerLoadsTheSelectedPageOfAViewerOrAComposer) {
    HostComposer composer;
    RecordingWindow plain;
    FXViewerLoadThread(&viewer).Run();
    FXViewerLoadThread(&composer).Run();
    // A window that is neither viewer nor composer: nothing is asserted about it, the run just has
    // to come back.
    FXViewerLoadThread(&plain).Run();
    EXPECT_EQ(viewer.pagesLoaded, 1);
    EXPECT_EQ(composer.pagesLoaded, 1);
}
