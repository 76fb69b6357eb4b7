/*
 * Reads or writes a fax TIFF through a platform reader or writer, of which Create drops the former
 * before writing begins. Opening or selecting a page copies its resolution, compression and
 * photometric value into fields that the setters can also change, and the next written page takes
 * its values from them. Writing follows a fixed turn: Create, WriteBW, then AddImage and WriteBW
 * for each further page, and Close. mPageReady enforces the turn, and a non-empty mWritePath marks
 * that a file is being written.
 */
#include "FXTiffPicture.h"

#include "platform/PlatformExceptions.h"

#include <QFileDevice>

#include <tiff.h>

#include <cmath>

namespace {

constexpr double MetresPerInch = 0.0254;

} // namespace

FXTiffPicture::FXTiffPicture() = default;

FXTiffPicture::~FXTiffPicture() = default;

// The old reader goes first, so after a failure no file is open and ImageCount gives 0.
bool FXTiffPicture::Open(const QString& file) {
    mReader.reset();
    try {
        mReader = std::make_unique<platform::TiffFile::Reader>(file);
    } catch (const RuntimeException& error) {
        mLastErrorMessage = error.Message();
        return false;
    }
    mHorizontalResolution = mReader->HorizontalResolution();
    mVerticalResolution = mReader->VerticalResolution();
    mCompression = mReader->Compression();
    mPhotometric = mReader->Photometric();
    return true;
}

int FXTiffPicture::ImageCount() const {
    return mReader ? mReader->PageCount() : 0;
}

bool FXTiffPicture::SetImageIndex(int index, bool) {
    if (!mReader)
        return false;
    if (!mReader->SelectPage(index)) {
        mLastErrorMessage = mReader->LastError();
        return false;
    }
    // Pages of one file can differ in these values, so they are taken anew at each selection; a
    // failed selection leaves them unchanged.
    mHorizontalResolution = mReader->HorizontalResolution();
    mVerticalResolution = mReader->VerticalResolution();
    mCompression = mReader->Compression();
    mPhotometric = mReader->Photometric();
    return true;
}

bool FXTiffPicture::ReadRGB() {
    if (!mReader)
        return false;
    try {
        mPict = mReader->ReadPage();
        return true;
    } catch (const RuntimeException& error) {
        mLastErrorMessage = error.Message();
        return false;
    }
}

QImage FXTiffPicture::ReadAsPicture(bool fullDepth) {
    // Raises where ReadRGB returns false, since a returned image has no room for a reason; a
    // decoding error passes through as well.
    if (!mReader)
        throw UnsupportedFormatException(QStringLiteral("No TIFF file is open"));
    QImage page = mReader->ReadPage();
    // Thresholding makes each pixel plain black or white, without a dither pattern.
    if (!fullDepth && page.format() != QImage::Format_Mono)
        page = page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    // Each read is a picture of its own: a caller that draws on it changes no other read.
    mPict = page;
    page.detach();
    return page;
}

QString FXTiffPicture::LastErrorMessage() const {
    return mLastErrorMessage;
}

QImage FXTiffPicture::Pict() const {
    return mPict;
}

void FXTiffPicture::SetPict(const QImage& picture) {
    mPict = picture;
}

int FXTiffPicture::Width() const {
    // An open file's current page takes precedence over a picture set with SetPict.
    return mReader ? mReader->Width() : mPict.width();
}

int FXTiffPicture::Height() const {
    return mReader ? mReader->Height() : mPict.height();
}

double FXTiffPicture::HorizontalResolution() const {
    return mHorizontalResolution;
}

void FXTiffPicture::SetHorizontalResolution(double dpi) {
    mHorizontalResolution = dpi;
}

double FXTiffPicture::VerticalResolution() const {
    return mVerticalResolution;
}

void FXTiffPicture::SetVerticalResolution(double dpi) {
    mVerticalResolution = dpi;
}

int FXTiffPicture::Compression() const {
    return mCompression;
}

void FXTiffPicture::SetCompression(int compression) {
    mCompression = compression;
}

int FXTiffPicture::Photometric() const {
    return mPhotometric;
}

void FXTiffPicture::SetPhotometric(int photometric) {
    mPhotometric = photometric;
}

bool FXTiffPicture::Bilevel() const {
    return mReader && mReader->Bilevel();
}

bool FXTiffPicture::Create(const QString& file) {
    if (file.isEmpty())
        return false;
    // Only the path is noted; the writer is made at the first WriteBW, so an unusable path shows
    // there and not here.
    mReader.reset();
    mWriter.reset();
    mWritePath = file;
    mPageReady = true;
    return true;
}

bool FXTiffPicture::Create(QFileDevice& file) {
    if (!file.isOpen() || file.handle() < 0)
        return false;
    mReader.reset();
    mWriter.reset();
    try {
        // Works on the caller's handle, so the file must stay open until Close has finished the
        // writer.
        mWriter = std::make_unique<platform::TiffFile::Writer>(file.handle(), file.fileName());
    } catch (const RuntimeException& error) {
        mLastErrorMessage = error.Message();
        return false;
    }
    mWritePath = file.fileName();
    mPageReady = true;
    return true;
}

bool FXTiffPicture::AddImage() {
    // Refused while the current page is still unwritten, so that no empty page can arise.
    if (mWritePath.isEmpty() || mPageReady)
        return false;
    mPageReady = true;
    return true;
}

bool FXTiffPicture::WriteBW() {
    if (mWritePath.isEmpty() || !mPageReady || mPict.isNull())
        return false;
    QImage page = mPict.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    const auto dotsPerMetre = [](double dpi) {
        // QImage holds dots per metre as whole numbers: 204 dpi is 204 / 0.0254 = 8031.5 and is
        // stored as 8031, 98 dpi as 3858.
        return int(std::lround(dpi / MetresPerInch));
    };
    // One missing resolution is taken from the other: 204 by 0 gives 204 by 204. With both
    // missing, 72 dpi is used.
    const double x = mHorizontalResolution > 0 ? mHorizontalResolution : mVerticalResolution;
    const double y = mVerticalResolution > 0 ? mVerticalResolution : mHorizontalResolution;
    page.setDotsPerMeterX(dotsPerMetre(x > 0 ? x : 72));
    page.setDotsPerMeterY(dotsPerMetre(y > 0 ? y : 72));
    // The two values are kept or replaced together: a bilevel compression with an RGB
    // interpretation still falls back to G4 with min-is-white.
    const bool kept = platform::TiffFile::WritesBilevel(mCompression) &&
                      (mPhotometric == PHOTOMETRIC_MINISWHITE || mPhotometric == PHOTOMETRIC_MINISBLACK);
    if (!mWriter)
        mWriter = std::make_unique<platform::TiffFile::Writer>(mWritePath);
    mWriter->AppendBilevelPage(page, kept ? mCompression : COMPRESSION_CCITTFAX4,
                               kept ? mPhotometric : PHOTOMETRIC_MINISWHITE);
    // Reached only after the page was appended; when appending raises, the page is still due.
    mPageReady = false;
    return true;
}

void FXTiffPicture::Close() {
    mReader.reset();
    if (mWritePath.isEmpty())
        return;
    // The writing state is cleared before anything can raise, so a second Close after a failure
    // does nothing and the object can be used for another file.
    const QString path = mWritePath;
    std::unique_ptr<platform::TiffFile::Writer> writer = std::move(mWriter);
    mWritePath.clear();
    mPageReady = false;
    // Happens after Create with a path when no page was written; Create with an open file has its
    // writer from the start.
    if (!writer)
        throw UnsupportedFormatException(QStringLiteral("No pages to write to %1").arg(path));
    writer->Finish();
}
