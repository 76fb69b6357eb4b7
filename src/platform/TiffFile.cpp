/*
 * Reads and writes TIFF files of several pages as QImages on libtiff. Work runs on a Handle, which
 * collects libtiff's messages and turns them into exceptions. To read, a directory is chosen,
 * ReadLayout checks its header and Decode takes the 1-bit or the RGBA way. A Writer fills a
 * ".part" file that Finish moves over the target, or a file the caller keeps open. Encode
 * compresses a fax page apart in memory, and AppendEncoded adds its strip unchanged. Pages are
 * appended in order, since each one becomes the next directory.
 */
#include "TiffFile.h"

#include "FileReplacement.h"
#include "PlatformExceptions.h"

#include <QFile>
#include <QFileInfo>

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// QImage counts dots per metre, TIFF per inch or centimetre: 200 dpi is 200 / 0.0254, rounded to
// 7874.
constexpr double MetresPerInch = 0.0254;
// Fax pages are 1728 to 2592 pixels wide at 200 to 400 dpi (4864 for A3 at 400 dpi) and a few
// thousand lines long. 10,000 pixels each way leaves room for any of them and for the pages
// that other programs make, while a crafted header of a few bytes is refused before it is
// decoded.
constexpr uint32_t MaximumPageSide = 10'000;
// The most that one page may take decoded, and libtiff's largest allocation for it: a 1-bit
// page of the largest size takes 12.5 MB; a colour page takes four bytes a pixel, so up to
// about 5,800 pixels square.
constexpr qsizetype MaximumPageBytes = qsizetype(128) << 20;
// Beyond any scanner's; above it the rounding to dots per metre would overflow.
constexpr float MaximumResolution = 100'000;

// Called by libtiff for each error, with the Handle's mErrors as userData. Messages are joined by
// "; ", so a string that is not empty tells of a failure even where the libtiff call returned
// success. The result 1 says that the message is dealt with, which keeps libtiff's global handler
// from printing it.
int CollectMessage(TIFF*, void* userData, const char* module, const char* format, va_list arguments) {
    auto* errors = static_cast<QString*>(userData);
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    if (!errors->isEmpty())
        errors->append(QStringLiteral("; "));
    if (module && *module)
        errors->append(QString::fromLocal8Bit(module) + QStringLiteral(": "));
    errors->append(QString::fromLocal8Bit(text));
    return 1;
}

// Warnings leave mErrors alone, so a page with odd but readable tags does not count as failed.
int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// One open file whose libtiff messages are collected instead of printed.
class Handle {
public:
    // Leaves either an open TIFF or an exception, so the other functions need no null test until
    // Close. The first letter of mode picks the flags of the open; the whole of it goes to
    // libtiff.
    Handle(const QString& path, const char* mode) : mPath(path) {
        // A named pipe or device named by an index line would block the open or the read.
        if (mode[0] == 'r' && QFileInfo::exists(path) && !QFileInfo(path).isFile())
            throw IOException(QStringLiteral("%1 is not a regular file").arg(path));
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, CollectMessage, &mErrors);
        TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
        // Set for reading only, where the sizes come from the file's own header.
        if (mode[0] == 'r')
            TIFFOpenOptionsSetMaxSingleMemAlloc(options, MaximumPageBytes);
        // Opened here, close-on-exec, as libtiff would open it: a program started meanwhile
        // must not hold the file.
        const int flags = mode[0] == 'r'   ? O_RDONLY
                          : mode[0] == 'a' ? O_RDWR | O_CREAT
                                           : O_RDWR | O_CREAT | O_TRUNC;
        const QByteArray name = QFile::encodeName(path);
        const int descriptor = ::open(name.constData(), flags | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            // Kept as if libtiff had reported it, so that Fail adds the system's reason to its
            // message.
            mErrors = QString::fromLocal8Bit(std::strerror(errno));
        } else {
            // On success the descriptor belongs to libtiff and TIFFClose closes it. After a
            // failure it is still this constructor's to close, and the destructor will not run for
            // an object whose constructor throws.
            mTiff = TIFFFdOpenExt(descriptor, name.constData(), mode, options);
            if (!mTiff)
                ::close(descriptor);
        }
        // libtiff has taken over the options' values by now, so they are freed on both outcomes,
        // before anything throws.
        TIFFOpenOptionsFree(options);
        if (!mTiff) {
            if (!QFileInfo::exists(path) && mode[0] == 'r')
                throw IOException(QStringLiteral("No TIFF file at %1").arg(path));
            Fail(QStringLiteral("Cannot open the TIFF file"));
        }
    }
    // A file the caller made and keeps open, written through a descriptor of its own: the name
    // is never opened again, so nothing put in its place in the meantime is written.
    Handle(int descriptor, const QString& name) : mPath(name) {
        // TIFFClose closes the descriptor it was given, so libtiff gets a duplicate and the
        // caller's stays open. Both share one file offset, so the caller's moves as pages are
        // written.
        const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            throw IOException(QStringLiteral("Cannot write %1: %2")
                                  .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, CollectMessage, &mErrors);
        TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
        mTiff = TIFFFdOpenExt(own, QFile::encodeName(name).constData(), "w", options);
        TIFFOpenOptionsFree(options);
        if (!mTiff) {
            // libtiff closes the descriptor only once it has opened the file.
            ::close(own);
            Fail(QStringLiteral("Cannot open the TIFF file"));
        }
    }
    // A file in memory, for a page encoded apart from the file it goes into.
    explicit Handle(std::vector<uint8_t>& memory) : mPath(QStringLiteral("a page in memory")) {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, CollectMessage, &mErrors);
        TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
        // Filled in before the open, because opening for writing already puts the TIFF header
        // through these functions.
        mMemory = {&memory, 0};
        mTiff = TIFFClientOpenExt("memory", "w", &mMemory, MemoryFile::Read, MemoryFile::Write,
                                  MemoryFile::Seek, MemoryFile::Close, MemoryFile::Size, MemoryFile::Map,
                                  MemoryFile::Unmap, options);
        TIFFOpenOptionsFree(options);
        if (!mTiff)
            Fail(QStringLiteral("Cannot open"));
    }
    // Runs before the members are destroyed, so what TIFFClose still writes or reports finds
    // mMemory and mErrors in place.
    ~Handle() { Close(); }
    // libtiff holds pointers to mErrors and mMemory, so a Handle has to stay where it was made.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    TIFF* Tiff() const { return mTiff; }
    bool HasErrors() const { return !mErrors.isEmpty(); }
    QString Errors() const { return mErrors; }
    // A reader kept open starts each step with no messages of the earlier ones.
    void ClearErrors() { mErrors.clear(); }
    // TIFFClose also writes out what is still pending. The pointer is cleared, so a second call,
    // as by the destructor after Writer::Finish, does nothing.
    void Close() {
        if (mTiff)
            TIFFClose(mTiff);
        mTiff = nullptr;
    }
    // Puts the path after what and then the collected messages, which is why callers end their
    // text in "of" or "in": "Cannot read page 3 of" becomes "Cannot read page 3 of /tmp/a.tif:
    // ...".
    [[noreturn]] void Fail(const QString& what) const {
        QString message = what + QStringLiteral(" ") + mPath;
        if (!mErrors.isEmpty())
            message += QStringLiteral(": ") + mErrors;
        throw UnsupportedFormatException(message);
    }

private:
    // libtiff's file operations on a growing buffer.
    struct MemoryFile {
        // Borrowed: the vector must outlive the Handle.
        std::vector<uint8_t>* bytes;
        // May lie past the end after a seek. Read then finds 0 bytes, and Write fills the gap with
        // zeros.
        uint64_t at;
        static tmsize_t Read(thandle_t file, void* to, tmsize_t size) {
            auto* self = static_cast<MemoryFile*>(file);
            // The smaller value is subtracted, so a position of 120 in 100 bytes leaves 0 instead
            // of wrapping round to a huge unsigned number.
            const uint64_t available =
                self->bytes->size() - std::min<uint64_t>(self->at, self->bytes->size());
            const auto count = tmsize_t(std::min<uint64_t>(available, uint64_t(size)));
            std::copy_n(self->bytes->data() + self->at, count, static_cast<uint8_t*>(to));
            self->at += uint64_t(count);
            return count;
        }
        static tmsize_t Write(thandle_t file, void* from, tmsize_t size) {
            auto* self = static_cast<MemoryFile*>(file);
            // Grows just to the end of the write: 10 bytes at 120 make a buffer of 100 bytes 130
            // long. A write into the middle, as when libtiff goes back to fill in an offset, keeps
            // the bytes after it.
            if (self->bytes->size() < self->at + uint64_t(size))
                self->bytes->resize(size_t(self->at + uint64_t(size)));
            std::copy_n(static_cast<const uint8_t*>(from), size, self->bytes->data() + self->at);
            self->at += uint64_t(size);
            return size;
        }
        static toff_t Seek(thandle_t file, toff_t offset, int whence) {
            auto* self = static_cast<MemoryFile*>(file);
            const uint64_t base = whence == SEEK_CUR   ? self->at
                                  : whence == SEEK_END ? self->bytes->size()
                                                       : 0;
            // The offset is unsigned, and a step back works by wrapping round: from 50, an offset
            // of -10 arrives as 2^64 - 10 and gives 40.
            self->at = base + offset;
            return self->at;
        }
        // Nothing to release, as the caller owns the bytes.
        static int Close(thandle_t) { return 0; }
        static toff_t Size(thandle_t file) { return static_cast<MemoryFile*>(file)->bytes->size(); }
        // The result 0 says that mapping is not possible, so libtiff uses Read instead.
        static int Map(thandle_t, void**, toff_t*) { return 0; }
        static void Unmap(thandle_t, void*, toff_t) {}
    };

    QString mPath;
    QString mErrors;
    MemoryFile mMemory{};
    TIFF* mTiff = nullptr;
};

// The page's resolution tag in dots per metre; 0 when the page has none.
int DotsPerMetre(const Handle& handle, int page, ttag_t tag, uint16_t unit) {
    float resolution = 0;
    // A zero or negative resolution counts as none, which ApplyResolution fills in later.
    if (!TIFFGetField(handle.Tiff(), tag, &resolution) || resolution <= 0)
        return 0;
    const bool centimetres = unit == RESUNIT_CENTIMETER;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well. The limit per centimetre is 100,000 / 2.54, about 39,370.
    if (!(resolution <= (centimetres ? MaximumResolution / 2.54f : MaximumResolution)))
        handle.Fail(QStringLiteral("Page %1 has an unusable resolution (%2 %3) in")
                        .arg(page + 1)
                        .arg(double(resolution), 0, 'g', 10)
                        .arg(centimetres ? QStringLiteral("dpcm") : QStringLiteral("dpi")));
    // Both units meet here: 300 dpi and 118.11 dots per centimetre each give 11811.
    return qRound(centimetres ? resolution * 100.0 : resolution / MetresPerInch);
}

// What one page's header says. The defaults stand for tags that the page lacks; a width or height
// left at 0 is refused by ReadLayout.
struct PageLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    // As libtiff's own reader takes a page without one.
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    // Fax pages in black and white, which decode line by line into a 1-bit picture.
    bool bilevel = false;
    int dotsPerMetreX = 0;
    int dotsPerMetreY = 0;
    // The tags' own numbers in the file's unit, handed out by Reader, while the dots per metre
    // above are converted for QImage.
    float resolutionX = 0;
    float resolutionY = 0;
    uint16_t compression = COMPRESSION_NONE;
};

// The current page's header, every number checked before anything is decoded.
PageLayout ReadLayout(const Handle& handle, int page) {
    TIFF* tiff = handle.Tiff();
    PageLayout layout;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samplesPerPixel);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.photometric);
    // Tiled pages are left out because ReadBilevel reads strips and lines. A 1-bit page with a
    // palette is left out too, as its bits do not stand for black and white by themselves.
    layout.bilevel =
        layout.bitsPerSample == 1 && layout.samplesPerPixel == 1 && !TIFFIsTiled(tiff) &&
        (layout.photometric == PHOTOMETRIC_MINISWHITE || layout.photometric == PHOTOMETRIC_MINISBLACK);
    // Multiplies in 64 bits. A fax page of 1728 x 2200 takes 216 * 2200 = 475,200 bytes, while a
    // colour page of 6000 x 6000 takes 144,000,000, more than the 134,217,728 allowed.
    const auto bytes = [&] {
        return layout.bilevel ? qsizetype((layout.width + 7) / 8) * layout.height
                              : qsizetype(4) * layout.width * layout.height;
    };
    // The sides are tested before bytes() is called, so its rounding up of the width cannot
    // overflow.
    if (layout.width == 0 || layout.height == 0 || layout.width > MaximumPageSide ||
        layout.height > MaximumPageSide || bytes() > MaximumPageBytes)
        handle.Fail(QStringLiteral("Page %1 has an unusable size (%2 x %3) in")
                        .arg(page + 1)
                        .arg(layout.width)
                        .arg(layout.height));
    // A resolution tag means nothing without its unit, so the unit is read first; a page without
    // one counts in inches.
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    layout.dotsPerMetreX = DotsPerMetre(handle, page, TIFFTAG_XRESOLUTION, unit);
    layout.dotsPerMetreY = DotsPerMetre(handle, page, TIFFTAG_YRESOLUTION, unit);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &layout.resolutionX);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &layout.resolutionY);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &layout.compression);
    return layout;
}

// Line by line into the picture itself: no copy of the page is made on the way.
QImage ReadBilevel(const Handle& handle, int page, const PageLayout& layout) {
    QImage image(int(layout.width), int(layout.height), QImage::Format_Mono);
    if (image.isNull())
        handle.Fail(QStringLiteral("No memory for page %1 of").arg(page + 1));
    // Bit 1 is ink, as the conversions of the other pages leave it.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // MINISBLACK means that 0 is black, so its bits are flipped below to make 1 the ink.
    const bool oneIsWhite = layout.photometric == PHOTOMETRIC_MINISBLACK;
    const qsizetype rowBytes = (layout.width + 7) / 8;
    // QImage pads its lines to 4 bytes: 1728 pixels fill 216 bytes exactly, but 1730 need 217 and
    // take 220. The second case goes line by line below, as strips read in one piece would shift
    // every row.
    if (image.bytesPerLine() == rowBytes && !TIFFIsTiled(handle.Tiff())) {
        // Rows without padding (every fax width is a multiple of 32): whole strips decode
        // straight into the picture, without the per-line calls.
        const tmsize_t size = tmsize_t(rowBytes) * layout.height;
        tmsize_t done = 0;
        for (tstrip_t strip = 0; strip < TIFFNumberOfStrips(handle.Tiff()) && done < size; ++strip) {
            // Strips land one behind the other, and size - done caps each one, so a strip that
            // holds more than the page has left cannot write past the picture.
            const tmsize_t read =
                TIFFReadEncodedStrip(handle.Tiff(), strip, image.bits() + done, size - done);
            // Both are asked, since a codec can report damaged data and still return a length.
            if (read < 0 || handle.HasErrors())
                handle.Fail(QStringLiteral("Cannot read page %1 of").arg(page + 1));
            done += read;
        }
        // Fewer strips than the height needs would leave rows of the picture unset, so the page is
        // refused.
        if (done < size)
            handle.Fail(QStringLiteral("Page %1 ends early in").arg(page + 1));
        if (oneIsWhite)
            std::transform(image.bits(), image.bits() + size, image.bits(),
                           [](uchar bits) { return uchar(~bits); });
        return image;
    }
    // Lines are asked for in ascending order, which compressed strips require.
    for (uint32_t y = 0; y < layout.height; ++y) {
        uchar* row = image.scanLine(int(y));
        if (TIFFReadScanline(handle.Tiff(), row, y, 0) < 0 || handle.HasErrors())
            handle.Fail(QStringLiteral("Cannot read page %1 of").arg(page + 1));
        // Flips the row's own bytes and leaves QImage's padding alone.
        if (oneIsWhite)
            std::transform(row, row + rowBytes, row, [](uchar bits) { return uchar(~bits); });
    }
    return image;
}

// Through libtiff's RGBA reader, straight into the picture, which is then converted in place.
QImage ReadThroughRgba(const Handle& handle, int page, const PageLayout& layout) {
    QImage image(int(layout.width), int(layout.height), QImage::Format_RGBA8888);
    if (image.isNull())
        handle.Fail(QStringLiteral("No memory for page %1 of").arg(page + 1));
    // libtiff packs each pixel as A B G R from the high byte: R G B A in memory order.
    if (!TIFFReadRGBAImageOriented(handle.Tiff(), layout.width, layout.height,
                                   reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 1) ||
        handle.HasErrors())
        handle.Fail(QStringLiteral("Cannot read page %1 of").arg(page + 1));
    // Tiled 1-bit pages and those with a palette come this way and still end as 1-bit pictures.
    // The threshold makes each pixel black or white by itself, without a dither pattern.
    if (layout.bitsPerSample == 1 && layout.samplesPerPixel == 1)
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    // Two samples (grey with alpha) or four keep the alpha channel; any other count becomes
    // opaque.
    image.convertTo(layout.samplesPerPixel == 2 || layout.samplesPerPixel == 4 ? QImage::Format_ARGB32
                                                                               : QImage::Format_RGB32);
    return image;
}

// A page without a resolution is sized in points by it all the same: an axis without one takes
// the other's, and a page with neither 72 dpi, one pixel a point.
void ApplyResolution(QImage& image, const PageLayout& layout) {
    // 72 / 0.0254 is 2834.6, rounded to 2835.
    const int seventyTwoDpi = qRound(72 / MetresPerInch);
    // With 8031 across and 0 down, both axes get 8031. The picture keeps its proportions instead
    // of being stretched by a guess for one axis.
    const int x = layout.dotsPerMetreX > 0 ? layout.dotsPerMetreX : layout.dotsPerMetreY;
    const int y = layout.dotsPerMetreY > 0 ? layout.dotsPerMetreY : layout.dotsPerMetreX;
    image.setDotsPerMeterX(x > 0 ? x : seventyTwoDpi);
    image.setDotsPerMeterY(y > 0 ? y : seventyTwoDpi);
}

// The layout must come from the directory that is current now, as it sizes the picture that
// libtiff decodes into.
QImage Decode(const Handle& handle, int page, const PageLayout& layout) {
    QImage image = layout.bilevel ? ReadBilevel(handle, page, layout) : ReadThroughRgba(handle, page, layout);
    ApplyResolution(image, layout);
    return image;
}

void SetResolution(TIFF* tiff, int dotsPerMetreX, int dotsPerMetreY) {
    // Dots per metre are whole numbers: a whole number of dots per inch that rounds to them is
    // the one meant, as fax receivers compare 204 x 196 exactly.
    const auto inches = [](int dotsPerMetre) {
        // 204 dpi is held as 8031 dots per metre. 8031 * 0.0254 is 203.99, rounded to 204, and 204
        // / 0.0254 rounds to 8031 again, so exactly 204 is written.
        const double wholeInches = std::round(dotsPerMetre * MetresPerInch);
        if (qRound(wholeInches / MetresPerInch) == dotsPerMetre)
            return float(wholeInches);
        // No whole number fits here, so two decimals are kept: 3000 dots per metre are 76.2 dpi,
        // and 76 would lead back to 2992.
        return float(qRound(dotsPerMetre * MetresPerInch * 100) / 100.0);
    };
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, inches(dotsPerMetreX));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, inches(dotsPerMetreY));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
}

// The fax codecs hold nothing but 1-bit pages, so they force black and white even on a colour
// picture. JPEG takes no 1-bit samples, so even a 1-bit picture is written in colour. For the
// others the picture's own depth decides.
bool IsBilevel(const QImage& page, TiffFile::Compression compression) {
    switch (compression) {
    case TiffFile::Compression::CcittG3:
    case TiffFile::Compression::CcittG4:
        return true;
    case TiffFile::Compression::Jpeg:
        return false;
    default:
        return page.depth() == 1;
    }
}

// bilevel matters for Automatic alone: fax group 4 for black and white, LZW for colour.
uint16_t CodecOf(TiffFile::Compression compression, bool bilevel) {
    switch (compression) {
    case TiffFile::Compression::CcittG3:
        return COMPRESSION_CCITTFAX3;
    case TiffFile::Compression::CcittG4:
        return COMPRESSION_CCITTFAX4;
    case TiffFile::Compression::Deflate:
        return COMPRESSION_ADOBE_DEFLATE;
    case TiffFile::Compression::Jpeg:
        return COMPRESSION_JPEG;
    case TiffFile::Compression::Lzw:
        return COMPRESSION_LZW;
    case TiffFile::Compression::Automatic:
        break;
    }
    return bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW;
}

// invert flips every bit: a bilevel page written with the other photometric interpretation.
void WriteRows(Handle& handle, const QImage& image, int bytesPerRow, bool invert = false) {
    // Each line is copied first, because the picture is const while TIFFWriteScanline takes a
    // writable buffer, and the flip must not reach the caller's picture. bytesPerRow leaves out
    // QImage's padding.
    std::vector<uint8_t> row(static_cast<size_t>(bytesPerRow));
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.constScanLine(y), bytesPerRow, row.begin());
        if (invert)
            std::transform(row.begin(), row.end(), row.begin(), [](uint8_t bits) { return uint8_t(~bits); });
        if (TIFFWriteScanline(handle.Tiff(), row.data(), uint32_t(y), 0) < 0)
            handle.Fail(QStringLiteral("Cannot write a page of"));
    }
}

// Must run before the page's first row, since libtiff refuses to change the layout tags once it is
// writing data. TIFFSetField is variadic and reads each value by its tag's type, so the casts have
// to match the tags. index counts from 0: the third page of five gets 2 and 5.
void SetPageTags(TIFF* tiff, int width, int height, int dotsPerMetreX, int dotsPerMetreY, int index,
                 int count, uint16_t codec) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_PAGE));
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, uint16_t(index), uint16_t(count));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, codec);
    SetResolution(tiff, dotsPerMetreX, dotsPerMetreY);
}

// oneIsBlack describes the bits as they will be written; the photometric tag tells a reader the
// same.
void SetBilevelTags(TIFF* tiff, bool oneIsBlack, int height) {
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_FILLORDER, uint16_t(FILLORDER_MSB2LSB));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 uint16_t(oneIsBlack ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK));
    // The whole page is one strip. Encode and AppendEncoded rely on it, as they take and write
    // strip 0 alone.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
}

// Makes grey and colour pages black or white by a threshold. A page that is Format_Mono already
// keeps its bits and its colour table, so either index may be the ink; callers ask OneIsBlack.
QImage ToMono(const QImage& page) {
    return page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

// Whichever table index is darker is ink, so the bits go out unchanged.
bool OneIsBlack(const QImage& mono) {
    // A table without exactly two colours gives false, and 0 then counts as black.
    return mono.colorCount() == 2 && qGray(mono.color(1)) < qGray(mono.color(0));
}

// Writes one page as the file's next directory: the tags first, then the rows, then the directory
// that closes it.
void WritePage(Handle& handle, const QImage& page, int index, int count, TiffFile::Compression compression) {
    TIFF* tiff = handle.Tiff();
    const bool bilevel = IsBilevel(page, compression);
    const uint16_t codec = CodecOf(compression, bilevel);
    SetPageTags(tiff, page.width(), page.height(), page.dotsPerMeterX(), page.dotsPerMeterY(), index, count,
                codec);
    if (bilevel) {
        const QImage mono = ToMono(page);
        SetBilevelTags(tiff, OneIsBlack(mono), mono.height());
        WriteRows(handle, mono, (mono.width() + 7) / 8);
    } else {
        // RGB888 drops an alpha channel and packs three bytes a pixel, the layout that the tags
        // below announce.
        const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        // JPEG strips need a height that is a multiple of the codec's block rows, which 64 is. For
        // the other codecs libtiff works out a size from the line length, so the bits and samples
        // are set before it is asked.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
                     uint32_t(codec == COMPRESSION_JPEG ? 64 : TIFFDefaultStripSize(tiff, 0)));
        WriteRows(handle, rgb, rgb.width() * 3);
    }
    // Writing the directory flushes the last strip and starts an empty page for the next call.
    if (!TIFFWriteDirectory(tiff) || handle.HasErrors())
        handle.Fail(QStringLiteral("Cannot write a page of"));
}

} // namespace

// Takes TIFF's own compression numbers, not the Compression enum, so that a page can be written
// back in the scheme it was read with. Numbers outside the list are refused, JPEG among them.
bool TiffFile::WritesBilevel(int compression) {
    switch (compression) {
    case COMPRESSION_NONE:
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_LZW:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_LZMA:
    case COMPRESSION_ZSTD:
        // A library built without the codec reads and writes no page in it.
        return TIFFIsCODECConfigured(uint16_t(compression)) != 0;
    default:
        return false;
    }
}

int TiffFile::PageCount(const QString& path) {
    // The "h" makes libtiff read the file's header without loading the first page, which counting
    // does not need.
    Handle handle(path, "rh");
    const tdir_t count = TIFFNumberOfDirectories(handle.Tiff());
    // Counting follows the chain from directory to directory. A broken link ends it early with a
    // message, so the count is used only when there was none.
    if (handle.HasErrors())
        handle.Fail(QStringLiteral("Cannot read the pages of"));
    return int(count);
}

QImage TiffFile::ReadPage(const QString& path, int page) {
    Handle handle(path, "r");
    TIFF* tiff = handle.Tiff();
    // A negative page is caught before the cast, which would turn it into a large unsigned number.
    if (page < 0 || !TIFFSetDirectory(tiff, tdir_t(page))) {
        // A failure without a message means that the file has no such page; with one, the
        // directory is there but damaged.
        if (!handle.HasErrors())
            throw OutOfBoundsException(QStringLiteral("No page %1 in %2").arg(page + 1).arg(path));
        handle.Fail(QStringLiteral("Cannot read page %1 of").arg(page + 1));
    }
    return Decode(handle, page, ReadLayout(handle, page));
}

// page and layout belong together and change together in SelectPage. ReadPage passes both to
// Decode.
struct TiffFile::Reader::Private {
    explicit Private(const QString& path) : handle(path, "r") {}
    Handle handle;
    int page = 0;
    PageLayout layout;
    QString lastError;
};

TiffFile::Reader::Reader(const QString& path) : d(std::make_unique<Private>(path)) {
    // Opening with "r" has loaded the first directory already, so none is chosen here. A first
    // page with an unusable header makes the constructor throw.
    d->layout = ReadLayout(d->handle, 0);
}

// Defined here, where Private is complete, as the unique_ptr needs it to delete one.
TiffFile::Reader::~Reader() = default;

int TiffFile::Reader::PageCount() const {
    d->handle.ClearErrors();
    return int(TIFFNumberOfDirectories(d->handle.Tiff()));
}

// Reports failure by false and LastError instead of throwing. The earlier page and layout then
// stay selected, even if libtiff stands at another directory, because ReadPage chooses its own
// again.
bool TiffFile::Reader::SelectPage(int page) {
    d->handle.ClearErrors();
    try {
        if (page < 0 || !TIFFSetDirectory(d->handle.Tiff(), tdir_t(page)))
            throw OutOfBoundsException(
                QStringLiteral("No page %1: %2").arg(page + 1).arg(d->handle.Errors()));
        // ReadLayout may throw, so page is set only after it.
        d->layout = ReadLayout(d->handle, page);
        d->page = page;
        return true;
    } catch (const RuntimeException& error) {
        d->lastError = error.Message();
        return false;
    }
}

int TiffFile::Reader::Width() const {
    return int(d->layout.width);
}

int TiffFile::Reader::Height() const {
    return int(d->layout.height);
}

float TiffFile::Reader::HorizontalResolution() const {
    return d->layout.resolutionX;
}

float TiffFile::Reader::VerticalResolution() const {
    return d->layout.resolutionY;
}

int TiffFile::Reader::Compression() const {
    return d->layout.compression;
}

int TiffFile::Reader::Photometric() const {
    return d->layout.photometric;
}

bool TiffFile::Reader::Bilevel() const {
    return d->layout.bilevel;
}

QImage TiffFile::Reader::ReadPage() {
    d->handle.ClearErrors();
    // libtiff reads a directory's strips once; choosing it again rewinds them for a second read.
    if (!TIFFSetDirectory(d->handle.Tiff(), tdir_t(d->page)))
        d->handle.Fail(QStringLiteral("Cannot read page %1 of").arg(d->page + 1));
    try {
        return Decode(d->handle, d->page, d->layout);
    } catch (const RuntimeException& error) {
        // The message is kept for LastError, and the exception still goes on to the caller.
        d->lastError = error.Message();
        throw;
    }
}

QString TiffFile::Reader::LastError() const {
    return d->lastError;
}

// The first constructor writes to a partial file of its own, the second to a descriptor of the
// caller's. An empty partial is how the destructor and Finish tell them apart.
struct TiffFile::Writer::Private {
    Private(const QString& target, const QString& partialPath, TiffFile::Compression codec, int total)
        : path(target), partial(partialPath), handle(partialPath, "w"), compression(codec), pageTotal(total) {
    }
    Private(int descriptor, const QString& name, int total)
        : path(name), handle(descriptor, name), compression(TiffFile::Compression::Automatic),
          pageTotal(total) {}
    QString path;
    // Empty for a file the caller keeps.
    QString partial;
    Handle handle;
    TiffFile::Compression compression;
    // Goes into every page's number tag, so it has to be known before the first page.
    int pageTotal;
    int pageCount = 0;
    // Set at the end of Finish alone; until then the destructor treats the file as abandoned.
    bool finished = false;
};

namespace {

// Made the user's alone before a page goes in; libtiff keeps the mode of the file it
// truncates, and a file that is replaced keeps its own.
QString CreatePartial(const QString& path) {
    const QString partial = path + QStringLiteral(".part");
    // A leftover of an earlier run would keep its own mode, so it goes first.
    QFile::remove(partial);
    if (QFile made(partial);
        !made.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw IOException(QStringLiteral("Cannot create %1: %2").arg(partial, made.errorString()));
    return partial;
}

} // namespace

TiffFile::Writer::Writer(const QString& path, Compression compression, int pageTotal) {
    const QString partial = CreatePartial(path);
    try {
        d = std::make_unique<Private>(path, partial, compression, pageTotal);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the partial file is removed
        // here.
        QFile::remove(partial);
        throw;
    }
}

TiffFile::Writer::Writer(int descriptor, const QString& name, int pageTotal)
    : d(std::make_unique<Private>(descriptor, name, pageTotal)) {}

// An unfinished partial file is closed and then removed, so an exception between two pages leaves
// the target as it was. A file of the caller's stays, with whatever was written to it.
TiffFile::Writer::~Writer() {
    if (!d->finished) {
        d->handle.Close();
        if (!d->partial.isEmpty())
            QFile::remove(d->partial);
    }
}

void TiffFile::Writer::AppendPage(const QImage& page) {
    if (page.isNull())
        throw UnsupportedFormatException(
            QStringLiteral("Page %1 for %2 is empty").arg(d->pageCount + 1).arg(d->path));
    WritePage(d->handle, page, d->pageCount, d->pageTotal, d->compression);
    // Counted after the write has succeeded, so the number is also the next page's index.
    ++d->pageCount;
}

void TiffFile::Writer::AppendEncoded(const EncodedPage& page) {
    // Encode makes group 3 and group 4 pages only, so a writer set to Automatic, as one on a
    // descriptor is, takes no encoded page.
    if (page.compression != d->compression)
        throw UnsupportedFormatException(
            QStringLiteral("Page %1 for %2 is encoded otherwise").arg(d->pageCount + 1).arg(d->path));
    TIFF* tiff = d->handle.Tiff();
    SetPageTags(tiff, page.width, page.height, page.dotsPerMetreX, page.dotsPerMetreY, d->pageCount,
                d->pageTotal, CodecOf(page.compression, true));
    SetBilevelTags(tiff, page.oneIsBlack, page.height);
    // The bytes bypass the codec. Nothing checks them against the tags, so size, compression, ink
    // and the single strip must be those that Encode used.
    if (TIFFWriteRawStrip(tiff, 0, const_cast<char*>(page.strip.constData()), tmsize_t(page.strip.size())) <
            0 ||
        !TIFFWriteDirectory(tiff) || d->handle.HasErrors())
        d->handle.Fail(QStringLiteral("Cannot write a page of"));
    ++d->pageCount;
}

// Uses the compression and photometric numbers given for this page and leaves the writer's own
// compression aside.
void TiffFile::Writer::AppendBilevelPage(const QImage& page, int compression, int photometric) {
    if (page.isNull())
        throw UnsupportedFormatException(
            QStringLiteral("Page %1 for %2 is empty").arg(d->pageCount + 1).arg(d->path));
    if (!WritesBilevel(compression) ||
        (photometric != PHOTOMETRIC_MINISWHITE && photometric != PHOTOMETRIC_MINISBLACK))
        throw UnsupportedFormatException(QStringLiteral("Page %1 for %2 cannot be black and white in "
                                                        "compression %3, photometric interpretation %4")
                                             .arg(d->pageCount + 1)
                                             .arg(d->path)
                                             .arg(compression)
                                             .arg(photometric));
    TIFF* tiff = d->handle.Tiff();
    const QImage mono = ToMono(page);
    const bool oneIsBlack = photometric == PHOTOMETRIC_MINISWHITE;
    SetPageTags(tiff, mono.width(), mono.height(), page.dotsPerMeterX(), page.dotsPerMeterY(), d->pageCount,
                d->pageTotal, uint16_t(compression));
    SetBilevelTags(tiff, oneIsBlack, mono.height());
    // Flips when the picture's ink bit is not the one asked for: with black at index 1 and
    // MINISBLACK wanted, each bit is inverted so that 0 is black.
    WriteRows(d->handle, mono, (mono.width() + 7) / 8, OneIsBlack(mono) != oneIsBlack);
    if (!TIFFWriteDirectory(tiff) || d->handle.HasErrors())
        d->handle.Fail(QStringLiteral("Cannot write a page of"));
    ++d->pageCount;
}

// Builds a one-page TIFF in memory and takes the compressed strip out of it. It works on a buffer
// and a Handle of its own, so it needs no Writer; the page's place in the file is settled by
// AppendEncoded.
TiffFile::EncodedPage TiffFile::Encode(const QImage& page, Compression compression) {
    if (page.isNull() || (compression != Compression::CcittG3 && compression != Compression::CcittG4))
        throw UnsupportedFormatException(QStringLiteral("Only a page in black and white encodes ahead"));
    const QImage mono = ToMono(page);
    EncodedPage encoded{mono.width(),
                        mono.height(),
                        page.dotsPerMeterX(),
                        page.dotsPerMeterY(),
                        OneIsBlack(mono),
                        compression,
                        {}};
    // Declared before the Handle so that it is destroyed after it: closing the TIFF still writes
    // into this buffer.
    std::vector<uint8_t> memory;
    Handle handle(memory);
    TIFF* tiff = handle.Tiff();
    SetPageTags(tiff, encoded.width, encoded.height, encoded.dotsPerMetreX, encoded.dotsPerMetreY, 0, 1,
                CodecOf(compression, true));
    SetBilevelTags(tiff, encoded.oneIsBlack, encoded.height);
    WriteRows(handle, mono, (mono.width() + 7) / 8);
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    // The flush brings the compressed rows into memory without a directory being written. Both
    // arrays belong to libtiff, and entry 0 is the whole page. The bounds are compared with the
    // buffer before anything is copied.
    if (!TIFFFlushData(tiff) || !TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets) ||
        !TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts) || handle.HasErrors() ||
        offsets[0] + counts[0] > memory.size())
        handle.Fail(QStringLiteral("Cannot encode"));
    encoded.strip =
        QByteArray(reinterpret_cast<const char*>(memory.data() + offsets[0]), qsizetype(counts[0]));
    return encoded;
}

int TiffFile::Writer::PageCount() const {
    return d->pageCount;
}

// Ends the writer: the TIFF is closed, so no page can be appended after it. Without a page it
// throws, and the destructor then removes the partial file.
void TiffFile::Writer::Finish() {
    if (d->pageCount == 0)
        throw UnsupportedFormatException(QStringLiteral("No pages to write to %1").arg(d->path));
    // Closed before the replacement, since TIFFClose may still write and the file is complete only
    // then.
    d->handle.Close();
    if (d->partial.isEmpty()) {
        d->finished = true;
        return;
    }
    // The target is untouched up to here. If the replacement fails, finished stays false and the
    // destructor removes the partial file.
    if (!FileReplacement::Replace(d->partial, d->path))
        throw IOException(QStringLiteral("Cannot replace %1").arg(d->path));
    d->finished = true;
}

void TiffFile::Write(const QString& path, const QList<QImage>& pages, Compression compression) {
    if (pages.isEmpty())
        throw UnsupportedFormatException(QStringLiteral("No pages to write to %1").arg(path));
    // If a page throws, the writer's destructor discards the partial file and an earlier file at
    // the path remains.
    Writer writer(path, compression, int(pages.size()));
    for (const QImage& page : pages)
        writer.AppendPage(page);
    writer.Finish();
}

} // namespace platform
