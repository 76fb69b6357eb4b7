#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

// Multi-page TIFF files on libtiff: the fax pictures of attachments. Bilevel pages (CCITT G3
// and G4 and the other codecs libtiff reads) come back as 1-bit images, the others as RGB;
// the resolution tags become the image's dots per metre (a missing axis takes the other's, else
// 72 dpi). A file that is missing, truncated or
// not a TIFF raises IOException or UnsupportedFormatException with the file and libtiff's
// reason; it never crashes.
class TiffFile {
public:
    enum class Compression {
        Automatic, // CCITT G4 for 1-bit pages, LZW for the others
        CcittG3,
        CcittG4,
        Lzw,
        Deflate,
        Jpeg,
    };

    // One file held open to choose and read its pages in turn; its libtiff messages are its own.
    // Opening raises as ReadPage does.
    class Reader {
    public:
        explicit Reader(const QString& path);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        int PageCount() const;
        // Reads the page's header only; false when there is no such page or it is unusable,
        // with the reason in LastError.
        bool SelectPage(int page);
        int Width() const;
        int Height() const;
        // The tags as stored, 0 when the page has none.
        float HorizontalResolution() const;
        float VerticalResolution() const;
        int Compression() const;
        int Photometric() const;
        // Whether the current page is black and white at one bit a pixel, as fax pages are.
        bool Bilevel() const;
        // Decodes the current page; raises UnsupportedFormatException with libtiff's reason.
        QImage ReadPage();
        QString LastError() const;

    private:
        struct Private;
        std::unique_ptr<Private> d;
    };

    // A page compressed apart from the file it goes into, so that several compress at once on
    // threads of their own; only black-and-white pages in the CCITT compressions.
    struct EncodedPage {
        int width;
        int height;
        int dotsPerMetreX;
        int dotsPerMetreY;
        bool oneIsBlack;
        Compression compression;
        QByteArray strip;
    };
    // Compresses page as Writer::AppendPage would; any thread may call it. compression is
    // CcittG3 or CcittG4.
    static EncodedPage Encode(const QImage& page, Compression compression);

    // Appends pages one at a time to a file next to path, so that only one page is in memory;
    // path is replaced only by Finish, and the partial file goes when the writer does unless
    // Finish ran. Appending and finishing raise as Write does.
    class Writer {
    public:
        // pageTotal is the number of pages when it is known in advance, else 0.
        explicit Writer(const QString& path, Compression compression = Compression::Automatic,
                        int pageTotal = 0);
        // Writes into a file that the caller made and holds open (a temporary file made
        // exclusively): the pages go straight into it, and it is never renamed or removed here.
        // name serves the messages.
        Writer(int descriptor, const QString& name, int pageTotal = 0);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        void AppendPage(const QImage& page);
        // A page that Encode made for this writer's compression, put in as it stands.
        void AppendEncoded(const EncodedPage& page);
        // The page at one bit a pixel in libtiff's compression and photometric interpretation,
        // whatever the writer's own compression: one that WritesBilevel takes, min-is-white or
        // min-is-black.
        void AppendBilevelPage(const QImage& page, int compression, int photometric);
        int PageCount() const;
        void Finish();

    private:
        struct Private;
        std::unique_ptr<Private> d;
    };

    // Whether libtiff writes a page of one bit a pixel in that compression (its number) and
    // reads it back unchanged: not JPEG and the other lossy or read-only codecs.
    static bool WritesBilevel(int compression);

    // The number of pages (directories); reads the headers only.
    static int PageCount(const QString& path);
    // Page index is 0-based. A page larger than 10,000 pixels either way, a colour page of more
    // than 128 MB decoded or a resolution beyond any scanner's raises UnsupportedFormatException
    // before anything is decoded.
    static QImage ReadPage(const QString& path, int page);
    // Writes the pages as one file, replacing path only once the whole file is written.
    // 1-bit pages stay 1-bit but for JPEG; CCITT compressions turn colour and grey pages into
    // 1-bit ones.
    static void Write(const QString& path, const QList<QImage>& pages,
                      Compression compression = Compression::Automatic);
};

} // namespace platform
