#include "FXFlowFileReader.h"

#include "platform/RuntimeException.h"
#include "platform/TiffFile.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace {

const QString kAppendFilter = QStringLiteral("/PNG/JPG/JPEG/BMP/GIF/TIF/nvt/");
const QString kInsertFilter = QStringLiteral("/PNG/JPG/JPEG/BMP/GIF/");
// Dropped files and server previews are decoded here: a crafted header must not make the
// reader allocate without bound. The largest fax page in colour fits well within this.
constexpr int kAllocationLimitMB = 128;
constexpr double kInchesPerMetre = 0.0254;
// Below any scanner's or screen's resolution: such a tag is damaged, and taken at its word it
// would stretch a few dots to thousands of times their size.
constexpr double kMinimumDpi = 10;

// Dots per inch to two places: dots per metre are whole numbers, so 204 dpi comes back as
// 203.99 without the rounding and a page could lose a pixel. 0 for a resolution too low to use.
double DotsPerInch(int dotsPerMetre) {
    const double dpi = std::round(dotsPerMetre * kInchesPerMetre * 100) / 100;
    return dpi < kMinimumDpi ? 0 : dpi;
}

} // namespace

QString FXFlowFileReader::Extension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

QString FXFlowFileReader::Caption(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.left(qMax<qsizetype>(0, name.size() - Extension(name).size() - 1));
}

bool FXFlowFileReader::Passes(const QString& path, const QString& filter) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    const QString extension = Extension(file.fileName());
    return filter.contains(QLatin1Char('/') + extension + QLatin1Char('/'), Qt::CaseInsensitive);
}

QImage FXFlowFileReader::ForAppending(const QString& path, bool captioned, const QSize& cell) {
    if (!Passes(path, kAppendFilter))
        return {};
    const QString extension = Extension(QFileInfo(path).fileName()).toLower();
    if (extension == QLatin1String("nvt") || (captioned && extension == QLatin1String("tif")))
        return ReadPage(path, captioned, cell);
    return ReadPicture(path);
}

QImage FXFlowFileReader::ForInserting(const QString& path) {
    return Passes(path, kInsertFilter) ? ReadPicture(path) : QImage();
}

QImage FXFlowFileReader::ReadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMB);
    return reader.read();
}

QImage FXFlowFileReader::ReadPage(const QString& path, bool atPoints, const QSize& cell) {
    try {
        if (platform::TiffFile::PageCount(path) < 1)
            return {};
    } catch (const RuntimeException&) {
        // Not a TIFF file: nothing to show, as for any picture the readers refuse.
        return {};
    }
    const QImage page = platform::TiffFile::ReadPage(path, 0);
    if (!atPoints)
        return page;
    // An axis without a resolution takes the other's, and a page without any stays as it is.
    double across = DotsPerInch(page.dotsPerMeterX());
    double down = DotsPerInch(page.dotsPerMeterY());
    if (across <= 0)
        across = down > 0 ? down : 72;
    if (down <= 0)
        down = across;
    QSize size(qMax(1, static_cast<int>(page.width() * 72 / across)),
               qMax(1, static_cast<int>(page.height() * 72 / down)));
    // The strip never draws a picture larger than its cell: a page of few dots is enlarged that
    // far at most, in its proportions.
    const QSize largest = page.size().expandedTo(cell);
    if (size.width() > largest.width() || size.height() > largest.height())
        size = size.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage stretched = page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A black and white page stays one byte a pixel, its edges in grey.
    if (page.isGrayscale())
        stretched.convertTo(QImage::Format_Grayscale8);
    return stretched;
}
