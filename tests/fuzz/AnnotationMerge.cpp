// The annotation merge as the sender runs it before a fax goes out: the input's page file in a
// fax folder, with annotation layers beside it. The first byte chooses the layers: its bits 0 to
// 2 give pages 1 to 3 a layer, bit 3 makes the layers 1-bit instead of colour with transparent
// parts; the rest is the page file. A merge that succeeds leaves a page file of as many pages and
// no layer; one that fails leaves every file as it was.

#include "FuzzSupport.h"

#include "actions/FXSendThread.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "platform/TiffFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LayeredPages = 3;

QImage Layer(bool oneBit) {
    QImage layer(120, 90, oneBit ? QImage::Format_Mono : QImage::Format_ARGB32);
    layer.fill(oneBit ? 1 : 0);
    for (int x = 10; x < 110; ++x)
        layer.setPixel(x, 45, oneBit ? 0 : qRgba(200, 0, 0, 255));
    return layer;
}

QMap<QString, QByteArray> Files(const QDir& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QDir folder(QDir(fuzz::FreshHome()).filePath(QStringLiteral("Pending Faxes/Attachments")));
    const QString rendered =
        fuzz::WriteFile(folder.filePath(QStringLiteral("Offer.tif")), fuzz::Bytes(data + 1, size - 1));
    FXFileConfinement::AddRoot(folder.path());
    for (int page = 0; page < LayeredPages; ++page) {
        if (data[0] & (1 << page))
            Layer(data[0] & 8).save(FXAttachment::AnnotationFileName(rendered, page), "PNG");
    }
    int pages = 0;
    fuzz::Tolerating([&] { pages = platform::TiffFile::PageCount(rendered); });
    const QMap<QString, QByteArray> before = Files(folder);

    FXAttachment attachment;
    attachment.SetRenderedFile(rendered);
    bool merged = false;
    fuzz::Tolerating([&] { merged = FXSendThread::MergeAnnotations(attachment); });
    FXFileConfinement::RemoveRoot(folder.path());
    if (!merged) {
        if (Files(folder) != before)
            Fail("A merge that failed changed the fax's files");
        return 0;
    }
    if (Files(folder).keys() != QStringList{QStringLiteral("Offer.tif")})
        Fail("A merge left other files than the page file");
    if (platform::TiffFile::PageCount(rendered) != pages)
        Fail("The merged page file holds another number of pages");
    return 0;
}
