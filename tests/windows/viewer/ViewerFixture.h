#pragma once

#include "model/FXPreferences.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "windows/viewer/FXViewerWindow.h"

#include <QFile>
#include <QList>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <memory>

// A fax file of blank pages of that size and resolution under the test's home, written with
// libtiff as a fax server writes them (one bit, CCITT group 4, white is zero).
inline QString WriteTiff(const QString& name, int pages, int width = 64, int height = 32, float dpiX = 204,
                         float dpiY = 98) {
    const QString path = TemporaryHome::Path() + QStringLiteral("/") + name;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    EXPECT_NE(tiff, nullptr) << path.toStdString();
    if (!tiff)
        return path;
    QByteArray row((width + 7) / 8, '\0');
    for (int page = 0; page < pages; ++page) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dpiX);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dpiY);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pages);
        for (int y = 0; y < height; ++y)
            TIFFWriteScanline(tiff, row.data(), y, 0);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return path;
}

// The program around a viewer: fresh preferences (defaults only), the application object and
// texts that name their keys where a test reads them.
class ViewerTest : public ::testing::Test {
protected:
    ViewerTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        for (const char* key :
             {"ViewerCoverPage", "NoSubject", "ViewerFileNotFoundMessage", "ViewerNotEnoughMemoryMessage",
              "ViewerZoomFitPage", "ViewerZoomFitWidth", "ViewerZoomFitHeight", "ViewerZoom25%",
              "ViewerZoom50%", "ViewerZoom100%", "ViewerZoom125%", "ViewerZoom150%", "ViewerZoom200%",
              "MenuHold", "MenuRelease", "ViewerHold", "ViewerRelease", "ViewerHoldHelp",
              "ViewerReleaseHelp"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("ViewerPage"), QStringLiteral("Page ~1"));
    }

    // Gives the fax a cover page when asked and attachments "A", "B", ... of those page counts,
    // their files written; its page count is given, or theirs.
    static void AddPages(FXFax& fax, bool cover, const QList<int>& attachmentPages, int pageCount = -1) {
        int pages = 0;
        if (cover) {
            fax.SetCoverPageFile(WriteTiff(QStringLiteral("cover.tif"), 1));
            pages = 1;
        }
        for (int index = 0; index < attachmentPages.size(); ++index) {
            auto attachment = std::make_shared<FXAttachment>();
            const QString name = QString(QChar('A' + index));
            attachment->SetName(name);
            attachment->SetPageCount(attachmentPages[index]);
            if (attachmentPages[index] > 0)
                attachment->SetRenderedFile(WriteTiff(name + QStringLiteral(".tif"), attachmentPages[index]));
            fax.AppendAttachment(attachment);
            pages += attachmentPages[index];
        }
        fax.SetPageCount(pageCount < 0 ? pages : pageCount);
    }

    // A fax in no folder with those pages.
    static std::shared_ptr<FXIncomingFax> LocalFax(bool cover, const QList<int>& attachmentPages,
                                                   int pageCount = -1) {
        auto fax = std::make_shared<FXIncomingFax>();
        AddPages(*fax, cover, attachmentPages, pageCount);
        return fax;
    }

    // Shows the viewer and waits until its content is in.
    static void Open(FXViewerWindow& viewer) {
        viewer.Show();
        ASSERT_TRUE(WaitFor([&] { return !viewer.Downloading(); }, 20000));
    }

    TestServices services;
    FXPreferences preferences;
    TestApplication application;
};
