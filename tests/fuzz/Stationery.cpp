// A stationery file as the composer opens it, beside its attachments folder: a page file with an
// annotation of its own, a page file and an annotation that are links to files elsewhere in the
// home. The same record is read a second time beside an attachments folder that is a link to
// the first. In the input, "@FOLDER@" stands for the attachments folder's path and "@HOME@" for
// the home's, so that a record can name the files there. Whatever the record names, the fax
// opened into a working folder names only copies there, none of them of a file from elsewhere,
// and none at all through the folder that is a link.

#include "FuzzSupport.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXStationeryFile.h"
#include "platform/TiffFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

// A picture of one colour as PNG.
QByteArray Png(int width, int height, uint colour) {
    QImage picture(width, height, QImage::Format_Mono);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray Tiff(int pages, const QString& folder) {
    QImage page(64, 48, QImage::Format_Mono);
    page.fill(0);
    const QString path = QDir(folder).filePath(QStringLiteral("made.tif"));
    platform::TiffFile::Write(path, QList<QImage>(pages, page));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QFile::remove(path);
    return bytes;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

[[noreturn]] void Fail(const char* what, const QString& file) {
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(file));
    std::abort();
}

// Reads the stationery file with the input's record into a fresh working folder; the files
// copied there.
QFileInfoList Opened(const QString& file, const QByteArray& input, const QString& home) {
    QByteArray content = input;
    content.replace("@FOLDER@", QFile::encodeName(FXStationeryFile::AttachmentsFolder(file)));
    content.replace("@HOME@", QFile::encodeName(home));
    fuzz::WriteFile(file, content);
    fuzz::Tolerating([&] { FXStationeryFile::Read(file); });
    const QString working = QDir(home).filePath(QStringLiteral("Working"));
    QDir(working).removeRecursively();
    QDir().mkpath(working);
    std::shared_ptr<FXOutgoingFax> opened;
    fuzz::Tolerating([&] { opened = FXStationeryFile::Read(file, working); });
    for (int i = 0; opened && i < opened->AttachmentCount(); ++i) {
        for (const QString& named : opened->Attachment(i)->StoredFiles()) {
            if (QFileInfo(named).absolutePath() != working)
                Fail("The opened fax names a file outside the working folder", named);
        }
    }
    return QDir(working).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QDir home(fuzz::FreshHome());
    const QString own = home.filePath(QStringLiteral("Offer.nvc"));
    const QDir folder(FXStationeryFile::AttachmentsFolder(own));
    const QDir elsewhere(home.filePath(QStringLiteral("Private")));
    static const QByteArray ownPage = Tiff(2, home.path());
    static const QByteArray otherPage = Tiff(1, home.path());
    static const QByteArray ownLayer = Png(8, 6, 0);
    static const QByteArray otherLayer = Png(5, 5, 1);
    fuzz::WriteFile(folder.filePath(QStringLiteral("Doc1.nvt")), ownPage);
    fuzz::WriteFile(folder.filePath(QStringLiteral("Doc1.a2")), ownLayer);
    const QString secretPage = fuzz::WriteFile(elsewhere.filePath(QStringLiteral("secret.nvt")), otherPage);
    const QString secretLayer = fuzz::WriteFile(elsewhere.filePath(QStringLiteral("secret.png")), otherLayer);
    QFile::link(secretLayer, folder.filePath(QStringLiteral("Doc1.a1")));
    QFile::link(secretPage, folder.filePath(QStringLiteral("Linked.nvt")));
    QFile::link(secretLayer, folder.filePath(QStringLiteral("Linked.a1")));
    const QString linked = home.filePath(QStringLiteral("Linked.nvc"));
    QFile::link(folder.path(), FXStationeryFile::AttachmentsFolder(linked));

    const QByteArray input = fuzz::Bytes(data, size);
    for (const QFileInfo& copy : Opened(own, input, home.path())) {
        const QByteArray bytes = ReadAll(copy.filePath());
        if (bytes == otherPage || bytes == otherLayer)
            Fail("A file from elsewhere was copied into the working folder", copy.filePath());
    }
    if (const QFileInfoList copies = Opened(linked, input, home.path()); !copies.isEmpty())
        Fail("A file was copied through an attachments folder that is a link", copies.first().filePath());
    return 0;
}
