#pragma once

#include "platform/TiffFile.h"

#include <QImage>
#include <QString>

#include <memory>

class QFileDevice;

// One fax TIFF file, read page by page or written page by page. Every user makes its own for
// one file and drops it after use; a file being written appears whole only at Close.
class FXTiffPicture {
public:
    FXTiffPicture();
    ~FXTiffPicture();
    FXTiffPicture(const FXTiffPicture&) = delete;
    FXTiffPicture& operator=(const FXTiffPicture&) = delete;

    // Opens the file for reading with the first page current; false, with the reason in
    // LastErrorMessage, when it is not a TIFF this reader can read. The file keeps its name.
    bool Open(const QString& file);
    int ImageCount() const;
    // Only the page's header is read; its pixels wait for ReadRGB.
    bool SetImageIndex(int index, bool headerOnly = true);
    bool ReadRGB();
    // The current page as its own picture with the page's resolution: 1-bit unless fullDepth.
    // A page that does not decode raises UnsupportedFormatException with libtiff's reason.
    QImage ReadAsPicture(bool fullDepth);
    QString LastErrorMessage() const;

    QImage Pict() const;
    void SetPict(const QImage& picture);
    int Width() const;
    int Height() const;
    double HorizontalResolution() const;
    void SetHorizontalResolution(double dpi);
    double VerticalResolution() const;
    void SetVerticalResolution(double dpi);
    int Compression() const;
    void SetCompression(int compression);
    int Photometric() const;
    void SetPhotometric(int photometric);
    // Whether the current page is black and white at one bit a pixel.
    bool Bilevel() const;

    // Writing: Create readies the first page, AddImage each next one, and WriteBW puts Pict
    // there at one bit per pixel with the resolutions, the compression and the photometric
    // interpretation set for it (libtiff's numbers); a page takes CCITT G4, min-is-white, when
    // a black-and-white page cannot carry the two set. Each page goes to disk as it is
    // written, so memory holds one page whatever the file's length.
    bool Create(const QString& file);
    // Writes into a file that the caller made and holds open, such as a temporary file made
    // exclusively: the pages go straight into it, and Close neither renames nor removes it.
    // False, with the reason in LastErrorMessage, when it cannot be written.
    bool Create(QFileDevice& file);
    bool AddImage();
    bool WriteBW();
    // Ends reading, or writes the collected pages (raising when the file cannot be written).
    void Close();

private:
    std::unique_ptr<platform::TiffFile::Reader> mReader;
    QString mLastErrorMessage;
    QImage mPict;
    double mHorizontalResolution = 0;
    double mVerticalResolution = 0;
    int mCompression = 0;
    int mPhotometric = 0;
    QString mWritePath;
    std::unique_ptr<platform::TiffFile::Writer> mWriter;
    bool mPageReady = false;
};
