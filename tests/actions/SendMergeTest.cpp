#include "actions/FXSendThread.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXTiffPicture.h"
#include "support/FileFaults.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestDocuments.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <tiffio.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace {

constexpr int PageWidth = 400;
constexpr int PageHeight = 240;

// How a page of the rendered file is stored. Resolutions are in the unit's dots.
struct StoredPage {
    uint16_t compression = COMPRESSION_CCITTFAX4;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    uint16_t bits = 1;
    float xResolution = 204;
    float yResolution = 196;
    uint16_t unit = RESUNIT_INCH;
};

// Each page's own ink: a block whose place tells the pages apart, a thin line, and for a grey
// page a light block that is paper once the page is black and white.
QRect ContentOf(int page) {
    return {20 + 30 * page, 20, 60, 40};
}

QImage DrawnPage(int page, uint16_t bits) {
    QImage drawn(PageWidth, PageHeight, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.fillRect(ContentOf(page), bits == 1 ? QColor(Qt::black) : QColor(60, 60, 60));
    painter.fillRect(10, PageHeight - 12, PageWidth - 20, 1, Qt::black);
    if (bits != 1)
        painter.fillRect(330, 190, 40, 30, QColor(200, 200, 200));
    painter.end();
    return drawn;
}

// The rendered file as another program would store it, through libtiff itself.
void WriteStored(const QString& path, const QList<StoredPage>& pages) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    for (int index = 0; index < pages.size(); ++index) {
        const StoredPage& stored = pages[index];
        const QImage drawn = DrawnPage(index, stored.bits);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(PageWidth));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(PageHeight));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, stored.bits);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, stored.compression);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, stored.photometric);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(PageHeight));
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, stored.xResolution);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, stored.yResolution);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, stored.unit);
        const int bytes = stored.bits == 1 ? PageWidth / 8 : PageWidth;
        std::vector<uint8_t> row(static_cast<size_t>(bytes));
        for (int y = 0; y < PageHeight; ++y) {
            for (int x = 0; x < PageWidth; ++x) {
                const int grey = qGray(drawn.pixel(x, y));
                if (stored.bits != 1) {
                    row[size_t(x)] = uint8_t(grey);
                    continue;
                }
                const bool bit = (grey < 128) == (stored.photometric == PHOTOMETRIC_MINISWHITE);
                uint8_t& byte = row[size_t(x / 8)];
                byte = uint8_t(bit ? byte | (0x80 >> (x % 8)) : byte & ~(0x80 >> (x % 8)));
            }
            ASSERT_GE(TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0), 0);
        }
        ASSERT_TRUE(TIFFWriteDirectory(tiff));
    }
    TIFFClose(tiff);
}

// A region of a layer or a page as parts of its width and height.
struct Share {
    double x, y, width, height;
    QRect On(QSize size) const {
        return QRectF(x * size.width(), y * size.height(), width * size.width(), height * size.height())
            .toAlignedRect();
    }
    QPoint Centre(QSize size) const { return On(size).center(); }
};

constexpr Share Mark{0.55, 0.45, 0.25, 0.3};
// Where no page has ink and the layers are white or transparent.
constexpr Share Blank{0.05, 0.45, 0.1, 0.2};

// The kinds of annotation layer. Each has one mark and is white or transparent elsewhere, and
// some have white where the page has ink.
enum class Layer {
    Stored,      // as the client stores them: 32-bit, white where unmarked, a light mark
    Transparent, // transparent, with a white block over the page's content
    OneBit,      // 1-bit, white over the whole page but the mark
    Narrow,      // another size and shape than the page
};

QImage MakeLayer(Layer kind) {
    const QSize size = kind == Layer::Narrow ? QSize(90, 500) : QSize(588, 367); // 300 dpi for a fine page
    QImage layer(size, kind == Layer::Transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    layer.fill(kind == Layer::Transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter painter(&layer);
    if (kind == Layer::Transparent)
        painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::white);
    // A highlighter's yellow is ink as well on a black-and-white page.
    painter.fillRect(Mark.On(size), kind == Layer::Stored ? QColor(255, 230, 0) : QColor(0, 0, 200));
    painter.end();
    return kind == Layer::OneBit ? layer.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : layer;
}

bool IsInk(const QImage& page, QPoint at) {
    return qGray(page.pixel(at)) < 128;
}

struct PageRead {
    QImage picture;
    int compression;
    int photometric;
    bool bilevel;
};

QList<PageRead> ReadPages(const QString& path) {
    QList<PageRead> pages;
    FXTiffPicture reader;
    EXPECT_TRUE(reader.Open(path)) << reader.LastErrorMessage().toStdString();
    for (int index = 0; index < reader.ImageCount(); ++index) {
        EXPECT_TRUE(reader.SetImageIndex(index, true));
        pages.append(
            {reader.ReadAsPicture(false), reader.Compression(), reader.Photometric(), reader.Bilevel()});
    }
    return pages;
}

bool SameInk(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (IsInk(a, {x, y}) != IsInk(b, {x, y}))
                return false;
    return true;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Takes from this thread, while it lives, the administrator's pass over file permissions, so
// that a folder closed to writing is closed to the test also when it runs as root.
class NoPermissionOverride {
public:
    NoPermissionOverride() {
        EXPECT_EQ(syscall(SYS_capget, &mHeader, mSaved), 0);
        __user_cap_data_struct lowered[2] = {mSaved[0], mSaved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        EXPECT_EQ(syscall(SYS_capset, &mHeader, lowered), 0);
    }
    ~NoPermissionOverride() { syscall(SYS_capset, &mHeader, mSaved); }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct mHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct mSaved[2]{};
};

// The first page's strip running past the end of the file, as a transfer that broke off leaves it.
void CutFirstStrip(const QString& path) {
    QByteArray tiff = ReadBytes(path);
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    for (quint16 i = 0; i < entries; ++i) {
        char* entry = tiff.data() + directory + 2 + 12 * i;
        if (qFromLittleEndian<quint16>(entry) == TIFFTAG_STRIPBYTECOUNTS)
            qToLittleEndian<quint32>(quint32(tiff.size()) * 2, entry + 8);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tiff);
}

// What keeps a merge from its end, from the file's content to the disk it goes to.
enum class Fault {
    None,
    NotTiff,
    CutPage,
    BadLayer,
    UnwritableFolder,
    FullDisk,
    OutsideFaxFolders,
    HugePage
};

// An attachment whose rendered file lies in the fax folder the client confines its files to,
// merged on a worker as the sender does it.
class SendMerge : public ::testing::Test {
protected:
    SendMerge() {
        QDir().mkpath(folder);
        FXFileConfinement::AddRoot(folder);
        // The merge needs nothing of the system's temporary folder, which may be another file
        // system than the fax's: a file in its place.
        qputenv("TMPDIR", QFile::encodeName(WriteBytes(QStringLiteral("no-temporary-folder"), {})));
    }
    ~SendMerge() override {
        qunsetenv("TMPDIR");
        FXFileConfinement::RemoveRoot(folder);
    }

    void Attach(const QString& rendered, const QMap<int, Layer>& layers, int pages) {
        attachment.SetRenderedFile(rendered);
        attachment.SetPageCount(pages);
        for (auto layer = layers.begin(); layer != layers.end(); ++layer)
            ASSERT_TRUE(MakeLayer(layer.value())
                            .save(FXAttachment::AnnotationFileName(rendered, layer.key()), "PNG"));
    }

    bool Merge(Fault fault = Fault::None) {
        return OnWorker([&] {
            std::optional<NoPermissionOverride> closed;
            std::optional<FileSizeLimit> full;
            if (fault == Fault::UnwritableFolder)
                closed.emplace();
            if (fault == Fault::FullDisk)
                full.emplace(64);
            return FXSendThread::MergeAnnotations(attachment);
        });
    }

    TestServices services;
    const QString folder = InHome(QStringLiteral("Pending Faxes/Attachments"));
    const QString rendered = QDir(folder).filePath(QStringLiteral("Offer.tif"));
    FXAttachment attachment;
};

} // namespace

struct MergeCase {
    const char* name;
    QList<StoredPage> pages;
    QMap<int, Layer> layers;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class SendMerges : public SendMerge, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(SendMerges, EveryPageIsRewrittenWithItsLayerAsInkAndTheLayersGo) {
    const MergeCase c = GetParam();
    WriteStored(rendered, c.pages);
    Attach(rendered, c.layers, int(c.pages.size()));
    const QList<PageRead> before = ReadPages(rendered);

    ASSERT_TRUE(Merge());

    const QList<PageRead> after = ReadPages(rendered);
    ASSERT_EQ(after.size(), c.pages.size());
    for (int index = 0; index < after.size(); ++index) {
        SCOPED_TRACE(testing::Message() << "page " << index + 1);
        const PageRead& was = before[index];
        const PageRead& page = after[index];
        ASSERT_EQ(page.picture.size(), was.picture.size());
        EXPECT_EQ(page.picture.dotsPerMeterX(), was.picture.dotsPerMeterX());
        EXPECT_EQ(page.picture.dotsPerMeterY(), was.picture.dotsPerMeterY());
        EXPECT_TRUE(page.bilevel);
        // A black-and-white page keeps how it is stored; any other goes as fax pages do.
        EXPECT_EQ(page.compression, was.bilevel ? was.compression : COMPRESSION_CCITTFAX4);
        EXPECT_EQ(page.photometric, was.bilevel ? was.photometric : PHOTOMETRIC_MINISWHITE);
        if (!c.layers.contains(index) && was.bilevel) {
            EXPECT_TRUE(SameInk(page.picture, was.picture));
            continue;
        }
        const QSize size = page.picture.size();
        EXPECT_TRUE(IsInk(page.picture, ContentOf(index).center()));
        EXPECT_TRUE(IsInk(page.picture, {PageWidth / 2, PageHeight - 12}));
        EXPECT_FALSE(IsInk(page.picture, Blank.Centre(size)));
        EXPECT_EQ(IsInk(page.picture, Mark.Centre(size)), c.layers.contains(index));
        if (!was.bilevel) {
            EXPECT_FALSE(IsInk(page.picture, {350, 205}));
        }
    }
    EXPECT_FALSE(attachment.HasAnnotations());
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("Offer.tif")});
}

INSTANTIATE_TEST_SUITE_P(
    , SendMerges,
    ::testing::Values(MergeCase{"layersOnPages2And4",
                                {{COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE, 1, 204, 196},
                                 {COMPRESSION_CCITTFAX3, PHOTOMETRIC_MINISWHITE, 1, 204, 98},
                                 {COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK, 1, 200, 200},
                                 {COMPRESSION_NONE, PHOTOMETRIC_MINISBLACK, 1, 300, 300},
                                 // 80 by 77 dots a centimetre: kept as the same resolution, not as 80 dpi.
                                 {COMPRESSION_PACKBITS, PHOTOMETRIC_MINISWHITE, 1, 80, 77,
                                  RESUNIT_CENTIMETER}},
                                {{1, Layer::Stored}, {3, Layer::Transparent}}},
                      MergeCase{"layerOfAnotherSizeIsStretched", {{}}, {{0, Layer::Narrow}}},
                      // Layers of pages the file does not hold are merged nowhere and go too.
                      MergeCase{"layersOfPagesTheFileLacksGoWithTheOthers",
                                {{}},
                                {{0, Layer::Stored}, {1, Layer::Stored}, {2, Layer::Transparent}}},
                      MergeCase{"aLayerOfAMissingPageAloneGoes", {{}, {}}, {{11, Layer::Stored}}},
                      MergeCase{"oneBitLayerWhiteLeavesThePage", {{}}, {{0, Layer::OneBit}}},
                      MergeCase{"lzwGreyPageBecomesG4",
                                {{COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK, 8, 150, 150}},
                                {{0, Layer::Stored}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    Fault fault;
    const char* logLine;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class SendMergeFaults : public SendMerge, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SendMergeFaults, LeaveTheRenderedFileAndTheLayersAsTheyWere) {
    const FaultCase c = GetParam();
    const QString elsewhere = InHome(QStringLiteral("Documents"));
    const QString file = c.fault == Fault::OutsideFaxFolders
                             ? QDir(elsewhere).filePath(QStringLiteral("Offer.tif"))
                             : rendered;
    QDir().mkpath(elsewhere);
    if (c.fault == Fault::NotTiff) {
        WriteBytes(QStringLiteral("Pending Faxes/Attachments/Offer.tif"), "%PDF-1.4 this is no TIFF");
    } else if (c.fault == Fault::HugePage) {
        // 1.4 KB of G4 for 10,000 dots square: 0.4 GB in 32 bits, twice.
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/tiff-g4-10000-square.tif"), file));
    } else {
        WriteStored(file, {{}, {COMPRESSION_CCITTFAX3}});
    }
    if (c.fault == Fault::CutPage)
        CutFirstStrip(file);
    Attach(file, {{0, Layer::Stored}, {1, Layer::Stored}}, 2);
    if (c.fault == Fault::BadLayer)
        WriteBytes(QStringLiteral("Pending Faxes/Attachments/Offer.a2"), "no picture");
    const QString layerFolder = QFileInfo(file).absolutePath();
    const QStringList entries = Entries(layerFolder);
    QMap<QString, QByteArray> bytes;
    for (const QString& entry : entries)
        bytes.insert(entry, ReadBytes(QDir(layerFolder).filePath(entry)));
    if (c.fault == Fault::UnwritableFolder)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(Merge(c.fault));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(Entries(layerFolder), entries);
    for (const QString& entry : entries)
        EXPECT_EQ(ReadBytes(QDir(layerFolder).filePath(entry)), bytes.value(entry)) << entry.toStdString();
    EXPECT_TRUE(services.LogLines().contains(QLatin1String(c.logLine)))
        << services.LogLines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , SendMergeFaults,
    ::testing::Values(
        FaultCase{"notATiff", Fault::NotTiff, "MergeAnnotations: Could not open RenderedFile."},
        FaultCase{"pageThatDoesNotDecode", Fault::CutPage, "MergeAnnotations: Error reading TIFF file."},
        FaultCase{"layerThatIsNoPicture", Fault::BadLayer, "MergeAnnotations: annot is Nil."},
        FaultCase{"unwritableFolder", Fault::UnwritableFolder,
                  "MergeAnnotations: Could not create mergedTiffFile."},
        FaultCase{"fullDisk", Fault::FullDisk, "MergeAnnotations: Error writing TIFF file."},
        FaultCase{"outsideTheFaxFolders", Fault::OutsideFaxFolders,
                  "MergeAnnotations: RenderedFile lies outside the fax folders."},
        FaultCase{"aPageTooLargeToDrawOn", Fault::HugePage, "MergeAnnotations: mergedPage is Nil."}),
    [](const auto& info) { return std::string(info.param.name); });
