#include "QueueFixture.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXTiffPicture.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The demo data's queues as the demo user lists them: what a newcomer meets in scripts/run.
using DemoFaxes = QueueTest;

int Dpi(int dotsPerMetre) {
    return qRound(dotsPerMetre * 0.0254);
}

// Every page of a fax file, decoded as the viewer decodes it.
QList<QImage> Pages(const QString& file) {
    QList<QImage> pages;
    FXTiffPicture reader;
    if (!reader.Open(file))
        return pages;
    for (int i = 0; i < reader.ImageCount() && reader.SetImageIndex(i, false); ++i)
        pages << reader.ReadAsPicture(false);
    return pages;
}

struct Ink {
    double share = 0; // of all dots
    int inkedRows = 0;
    int fullRows = 0; // rows that are ink from edge to edge
};

Ink InkOf(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    Ink ink;
    qint64 dots = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        int inRow = 0;
        for (int x = 0; x < grey.width(); ++x)
            inRow += row[x] < 128;
        dots += inRow;
        ink.inkedRows += inRow > 0;
        ink.fullRows += inRow == grey.width();
    }
    ink.share = double(dots) / (double(grey.width()) * grey.height());
    return ink;
}

} // namespace

// Pages of print on white, as a letter or a form: a little ink on many rows, no bars.
TEST_F(DemoFaxes, PagesDecodeAsFaxSizedPrintedPagesThatDifferFromFaxToFax) {
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    ASSERT_GE(account->IncomingQueue()->Count(), 4);
    QList<QImage> firstPages;
    for (int i = 0; i < 4; ++i) {
        const std::shared_ptr<FXIncomingFax> fax = account->IncomingQueue()->Fax(i);
        OnWorker([&] { FXAccountRequests(account).GetFax(fax, nullptr); });
        OnWorker([&] { FXAccountRequests(account).GetFaxPreview(fax); });
        QList<std::pair<QString, int>> files{{fax->PreviewFile(), 1}};
        if (!fax->CoverPageFile().isEmpty())
            files.append({fax->CoverPageFile(), 1});
        ASSERT_GT(fax->AttachmentCount(), 0) << fax->Subject().toStdString();
        for (int a = 0; a < fax->AttachmentCount(); ++a)
            files.append({fax->Attachment(a)->RenderedFile(), fax->Attachment(a)->PageCount()});
        for (const auto& [file, pageCount] : files) {
            const std::string name = QFileInfo(file).fileName().toStdString();
            const QList<QImage> pages = Pages(file);
            ASSERT_EQ(pages.size(), pageCount) << name;
            for (const QImage& page : pages) {
                EXPECT_EQ(page.width(), 1728) << name;
                EXPECT_EQ(Dpi(page.dotsPerMeterX()), 204) << name;
                EXPECT_EQ(Dpi(page.dotsPerMeterY()), 98) << name;
                const Ink ink = InkOf(page);
                EXPECT_GT(ink.share, 0.005) << name;
                EXPECT_LT(ink.share, 0.2) << name;
                EXPECT_GT(ink.inkedRows, page.height() / 5) << name << ": lines of text";
                EXPECT_EQ(ink.fullRows, 0) << name << ": margins on every row";
            }
        }
        firstPages << Pages(fax->Attachment(0)->RenderedFile()).value(0);
    }
    for (int a = 0; a < firstPages.size(); ++a)
        for (int b = a + 1; b < firstPages.size(); ++b)
            EXPECT_NE(firstPages[a], firstPages[b]) << "faxes " << a << " and " << b;
}

// A failed fax carries the failed state bit, so that a newcomer can try Resend on it.
TEST_F(DemoFaxes, TheUsersFailedOutgoingFaxesAndOnlyThoseCanBeResent) {
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    int failed = 0;
    for (int i = 0; i < account->OutgoingQueue()->Count(); ++i) {
        const auto fax = account->OutgoingQueue()->Fax(i);
        const bool isFailed = fax->Status() == QLatin1String("Failed");
        failed += isFailed;
        EXPECT_EQ(fax->Resendable(), isFailed) << fax->Subject().toStdString();
    }
    EXPECT_GT(failed, 0);
}
