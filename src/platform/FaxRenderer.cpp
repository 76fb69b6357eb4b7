#include "FaxRenderer.h"

#include "CancelToken.h"
#include "PlatformExceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

namespace platform {

namespace {

constexpr double MetresPerInch = 0.0254;
// As the page view reads pictures: a picture that would take more decoded is refused.
constexpr int PictureAllocationLimitMB = 128;

QImage Blank(int width, int height) {
    QImage page(width, height, QImage::Format_Grayscale8);
    if (page.isNull())
        throw UnsupportedFormatException(
            QStringLiteral("No memory for a page of %1 x %2").arg(width).arg(height));
    page.fill(255);
    return page;
}

// A page of only pure black and white as 1-bit, or a null image when it holds any grey.
// Error diffusion carries no error from such pixels, so this is what dithering makes of it,
// without dithering's cost on every page of typed text.
QImage PackedBilevel(const QImage& grey) {
    const int width = grey.width();
    QImage page(width, grey.height(), QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* from = grey.constScanLine(y);
        // 0 and 255 are the values whose successor has no bit of 0xfe set.
        uchar shades = 0;
        for (int x = 0; x < width; ++x)
            shades |= uchar((from[x] + 1) & 0xfe);
        if (shades)
            return {};
        uchar* to = page.scanLine(y);
        for (int x = 0; x < width; x += 8) {
            uchar byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                byte = uchar(byte << 1 | (x + bit < width && from[x + bit] == 0));
            to[x >> 3] = byte;
        }
    }
    return page;
}

// Grey and colour to black and white by error diffusion, which keeps the shades of photographs;
// pages already black and white come through unchanged.
QImage ToJobPage(const QImage& grey) {
    QImage page = PackedBilevel(grey);
    if (page.isNull())
        page = grey.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither | Qt::MonoOnly);
    page.setDotsPerMeterX(qRound(FaxRenderer::HorizontalDpi / MetresPerInch));
    page.setDotsPerMeterY(qRound(FaxRenderer::VerticalDpi / MetresPerInch));
    return page;
}

// The picture centred across the job's width on white, transparent parts white.
QImage Centred(const QImage& content) {
    QImage page = Blank(FaxRenderer::PageWidth, content.height());
    const int left = (FaxRenderer::PageWidth - content.width()) / 2;
    // Grey and opaque pictures (all that the PDF pages are) skip the conversion to ARGB.
    if (content.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < content.height(); ++y)
            std::memcpy(page.scanLine(y) + left, content.constScanLine(y), size_t(content.width()));
        return page;
    }
    const bool opaque = content.format() == QImage::Format_RGB32;
    const QImage source = opaque ? content : content.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* to = page.scanLine(y) + left;
        if (opaque) {
            for (int x = 0; x < width; ++x)
                to[x] = uchar(qGray(from[x]));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(from[x]);
            to[x] = uchar((qGray(from[x]) * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    return page;
}

bool IsJobForm(const QImage& page) {
    const auto dpi = [](int dotsPerMetre) {
        return dotsPerMetre * MetresPerInch;
    };
    return page.depth() == 1 && page.width() == FaxRenderer::PageWidth &&
           std::abs(dpi(page.dotsPerMeterX()) - FaxRenderer::HorizontalDpi) < 1 &&
           std::abs(dpi(page.dotsPerMeterY()) - FaxRenderer::VerticalDpi) < 1;
}

void CheckCancelled() {
    CancelToken::Current().ThrowIfCancelled();
}

} // namespace

FaxRenderer::FaxRenderer(double pageLengthInches) : mPageLengthInches(pageLengthInches) {}

int FaxRenderer::Render(const QString& document, const QString& target) const {
    const Kind kind = KindOf(document);
    TiffFile::Writer writer(target, TiffFile::Compression::CcittG4);
    int pages = 0;
    switch (kind) {
    case Kind::Pdf:
        pages = RenderPdf(document, writer);
        break;
    case Kind::Tiff:
        pages = RenderTiff(document, writer);
        break;
    case Kind::Picture:
        pages = RenderPicture(document, writer);
        break;
    }
    CheckCancelled();
    writer.Finish();
    return pages;
}

FaxRenderer::Kind FaxRenderer::KindOf(const QString& document) {
    QFile file(document);
    if (!QFileInfo(document).isFile() || !file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(document, file.errorString()));
    const QByteArray start = file.read(1024);
    // PDF readers take the header anywhere in the first kilobyte, after a mail header say.
    if (start.contains("%PDF-"))
        return Kind::Pdf;
    // Classic and big TIFF in either byte order; the signatures hold a zero byte.
    for (const char* signature : {"II*\0", "MM\0*", "II+\0", "MM\0+"})
        if (start.startsWith(QByteArrayView(signature, 4)))
            return Kind::Tiff;
    return Kind::Picture;
}

double FaxRenderer::FitScale(double widthInches, double heightInches) const {
    double scale = 1;
    if (widthInches * HorizontalDpi > PageWidth)
        scale = PageWidth / (widthInches * HorizontalDpi);
    if (heightInches * scale > mPageLengthInches)
        scale = mPageLengthInches / heightInches;
    return scale;
}

QImage FaxRenderer::JobPage(const QImage& picture) const {
    const double widthInches = picture.width() / (picture.dotsPerMeterX() * MetresPerInch);
    const double heightInches = picture.height() / (picture.dotsPerMeterY() * MetresPerInch);
    const double scale = FitScale(widthInches, heightInches);
    const int width = std::clamp(int(std::lround(widthInches * HorizontalDpi * scale)), 1, PageWidth);
    const int height = std::max(1, int(std::lround(heightInches * VerticalDpi * scale)));
    // Bilevel pictures scale in grey, so that thin lines keep their weight when shrunk.
    const QImage source = picture.depth() == 1 ? picture.convertToFormat(QImage::Format_Grayscale8) : picture;
    return ToJobPage(Centred(source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

int FaxRenderer::RenderPdf(const QString& document, TiffFile::Writer& writer) const {
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(document);
    if (!pdf)
        throw UnsupportedFormatException(QStringLiteral("%1 is not a readable PDF document").arg(document));
    if (pdf->isLocked())
        throw UnsupportedFormatException(QStringLiteral("%1 is protected by a password").arg(document));
    // Fax pages are black and white: smoothed edges would only turn into dither noise.
    pdf->setRenderHint(Poppler::Document::Antialiasing, false);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing, false);
    pdf->setRenderHint(Poppler::Document::ThinLineSolid, true);
    const int count = pdf->numPages();
    if (count < 1)
        throw UnsupportedFormatException(QStringLiteral("%1 has no pages").arg(document));
    // Poppler renders on this thread only; meanwhile the page before becomes 1-bit and goes into
    // the job on a thread of its own, so that the two overlap. The futures of std::async wait
    // for their thread when dropped, so a page still being written never outlives the writer.
    std::future<void> writing;
    for (int i = 0; i < count; ++i) {
        CheckCancelled();
        const std::unique_ptr<Poppler::Page> page = pdf->page(i);
        if (!page)
            throw UnsupportedFormatException(
                QStringLiteral("Cannot read page %1 of %2").arg(i + 1).arg(document));
        const QSizeF points = page->pageSizeF();
        if (!(points.width() > 0 && points.height() > 0))
            throw UnsupportedFormatException(
                QStringLiteral("Page %1 of %2 has no size").arg(i + 1).arg(document));
        const double scale = FitScale(points.width() / 72, points.height() / 72);
        QImage rendered = page->renderToImage(HorizontalDpi * scale, VerticalDpi * scale);
        if (rendered.isNull())
            throw UnsupportedFormatException(
                QStringLiteral("Cannot render page %1 of %2").arg(i + 1).arg(document));
        if (writing.valid())
            writing.get();
        writing = std::async(std::launch::async, [&writer, rendered = std::move(rendered)] {
            writer.AppendPage(ToJobPage(Centred(rendered.width() > PageWidth
                                                    ? rendered.copy(0, 0, PageWidth, rendered.height())
                                                    : rendered)));
        });
    }
    writing.get();
    return count;
}

int FaxRenderer::RenderTiff(const QString& document, TiffFile::Writer& writer) const {
    TiffFile::Reader reader(document);
    const int count = reader.PageCount();
    for (int i = 0; i < count; ++i) {
        CheckCancelled();
        if (!reader.SelectPage(i))
            throw UnsupportedFormatException(reader.LastError());
        const QImage page = reader.ReadPage();
        writer.AppendPage(IsJobForm(page) ? page : JobPage(page));
    }
    return count;
}

int FaxRenderer::RenderPicture(const QString& document, TiffFile::Writer& writer) const {
    QImageReader reader(document);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(PictureAllocationLimitMB);
    QImage picture = reader.read();
    if (picture.isNull())
        throw UnsupportedFormatException(
            QStringLiteral("Cannot read %1 as a picture: %2").arg(document, reader.errorString()));
    // Qt gives a picture without a resolution its default one; such a picture is sized at
    // 72 dpi, a pixel a point, as other programs print it.
    const QImage unstated(1, 1, QImage::Format_Mono);
    if (picture.dotsPerMeterX() == unstated.dotsPerMeterX() &&
        picture.dotsPerMeterY() == unstated.dotsPerMeterY()) {
        picture.setDotsPerMeterX(qRound(72 / MetresPerInch));
        picture.setDotsPerMeterY(qRound(72 / MetresPerInch));
    }
    CheckCancelled();
    writer.AppendPage(JobPage(picture));
    return 1;
}

} // namespace platform
