#include "FXSendThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/FaxRenderer.h"
#include "platform/FileReplacement.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryFile>

#include <tiff.h>
#include <unistd.h>

namespace {

constexpr double MetresPerInch = 0.0254;

void Log(const char* text) {
    AppServices::Log(QStringLiteral("MergeAnnotations: ") + QLatin1String(text));
}

// The layer's marks in opaque black where it is neither white nor transparent: white never
// covers the page, whatever the layer's depth, and every other colour is ink on a fax.
QImage Ink(const QImage& layer) {
    QImage ink = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ink.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < ink.width(); ++x)
            row[x] = qAlpha(row[x]) >= 128 && (row[x] & 0x00ffffffu) != 0x00ffffffu ? 0xff000000u : 0u;
    }
    // Opaque black and nothing read the same premultiplied, which the painter takes as it is.
    ink.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return ink;
}

// Page index of the reader with its annotation layer, if any (empty: none), drawn on it, written
// as the writer's current page; the failure to log when it cannot be. Touches no model object:
// it runs with the run lock handed over.
const char* MergePage(FXTiffPicture& reader, FXTiffPicture& writer, const QString& annotation, int index) {
    if (!reader.SetImageIndex(index, true))
        return "Error loading TIFF page header.";
    // The page is drawn on a 32-bit picture of its size, and the layer is stretched to another:
    // beyond the bound of any picture, the merged page cannot be made.
    if (qint64(reader.Width()) * reader.Height() * 4 > platform::FaxRenderer::MaximumPictureBytes)
        return "mergedPage is Nil.";
    QImage page;
    try {
        page = reader.ReadAsPicture(false);
    } catch (const RuntimeException&) {
        // A page that does not decode is a file that cannot be merged, as a missing one is.
    }
    if (page.isNull())
        return "Error reading TIFF file.";
    QImage merged(reader.Width(), reader.Height(), QImage::Format_RGB32);
    if (merged.isNull())
        return "mergedPage is Nil.";
    merged.setDotsPerMeterX(page.dotsPerMeterX());
    merged.setDotsPerMeterY(page.dotsPerMeterY());
    merged.fill(Qt::white);
    QPainter painter(&merged);
    painter.drawImage(0, 0, page);
    page = QImage();
    if (!annotation.isEmpty()) {
        const QImage layer(annotation);
        if (layer.isNull())
            return "annot is Nil.";
        // Stretched over the whole page, as the layer was drawn over the page shown.
        painter.drawImage(merged.rect(),
                          Ink(layer).scaled(merged.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.end();
    if (index > 0 && !writer.AddImage())
        return "Error adding page to TIFF.";
    writer.SetPict(merged);
    // A grey or colour page is black and white now, and goes as fax pages do.
    const bool bilevel = reader.Bilevel();
    writer.SetCompression(bilevel ? reader.Compression() : COMPRESSION_CCITTFAX4);
    writer.SetPhotometric(bilevel ? reader.Photometric() : PHOTOMETRIC_MINISWHITE);
    // The picture's resolution, in whichever unit the page gave it, or the one it is read at
    // when it gave none.
    writer.SetHorizontalResolution(merged.dotsPerMeterX() * MetresPerInch);
    writer.SetVerticalResolution(merged.dotsPerMeterY() * MetresPerInch);
    try {
        if (writer.WriteBW())
            return nullptr;
    } catch (const RuntimeException&) {
        // A full disk or a failing device: the file is dropped as unwritable.
    }
    return "Error writing TIFF file.";
}

// Every page of the reader merged with its layer into the writer; the failure to log, if any.
const char* MergePages(FXTiffPicture& reader, FXTiffPicture& writer, const QStringList& annotations) {
    for (int index = 0; index < annotations.size(); ++index)
        if (const char* failure = MergePage(reader, writer, annotations[index], index))
            return failure;
    return nullptr;
}

// The merged file closed, on disk and in the rendered file's place; the failure to log, if any.
const char* PutInPlace(FXTiffPicture& reader, FXTiffPicture& writer, QTemporaryFile& merged,
                       const QString& rendered) {
    reader.Close();
    try {
        writer.Close();
    } catch (const RuntimeException&) {
        return "Error writing TIFF file.";
    }
    // On disk before it takes the rendered file's place: a crash never leaves an empty page file.
    if (!merged.flush() || ::fsync(merged.handle()) != 0)
        return "Error writing TIFF file.";
    if (!platform::FileReplacement::Replace(merged.fileName(), rendered))
        return "Could not replace RenderedFile.";
    merged.setAutoRemove(false);
    FolderItemExtensions::SyncFolder(QFileInfo(rendered).absolutePath());
    return nullptr;
}

} // namespace

bool FXSendThread::MergeAnnotations(FXAttachment& attachment) {
    try {
        const QString rendered = attachment.RenderedFile();
        FXTiffPicture reader;
        if (rendered.isEmpty() || !reader.Open(rendered)) {
            Log("Could not open RenderedFile.");
            return false;
        }
        // The file is replaced: only one of the client's own, whatever file a stored record names.
        if (!FXFileConfinement::Contains(rendered)) {
            Log("RenderedFile lies outside the fax folders.");
            return false;
        }
        // Beside the rendered file, so that one rename on the same file system puts it in that
        // file's place, which stays whole until then; under a free hidden name, made
        // exclusively, that nothing else takes. It goes whenever it does not take that place.
        const QString folder = QFileInfo(rendered).absolutePath();
        QTemporaryFile merged(QDir(folder).filePath(QStringLiteral(".merging-XXXXXX.tif")));
        FXTiffPicture writer;
        if (!merged.open() || !writer.Create(merged)) {
            Log("Could not create mergedTiffFile.");
            return false;
        }
        QStringList annotations;
        for (int index = 0, pages = reader.ImageCount(); index < pages; ++index)
            annotations << attachment.AnnotationFile(index);
        const char* failure = nullptr;
        {
            // Decoding, drawing and encoding the pages, and the merged file's way to disk in the
            // rendered file's place, are work on files alone: the program goes on meanwhile, the
            // attachment untouched until the pages are merged.
            const platform::RunLockReleaser released;
            failure = MergePages(reader, writer, annotations);
            if (!failure)
                failure = PutInPlace(reader, writer, merged, rendered);
        }
        if (failure) {
            Log(failure);
            return false;
        }
        // The layers of pages the file does not hold are merged nowhere: they go with the others.
        const QMap<int, QString> beyond =
            FXAttachment::AnnotationFilesFrom(rendered, int(annotations.size()));
        for (auto layer = beyond.begin(); layer != beyond.end(); ++layer)
            attachment.SetAnnotationFile(layer.key(), layer.value());
        attachment.DeleteAnnotations();
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXSendThread.MergeAnnotations"));
    }
}
