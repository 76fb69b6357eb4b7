/*
 * Prepares fax test inputs on disk; the writers return the path they were given, so a call can be
 * nested where a file name is expected.
 */
#include "FaxTestSupport.h"

#include "platform/TiffFile.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QUuid>

bool HintRecorder::ModelChanged(FXObject* source, const QString& hint) {
    // Both lists grow together, so one index names a hint and its source.
    hints.append(hint);
    sources.append(source);
    return true;
}

QString FreshFolder(const QString& name) {
    const QString path =
        QDir(TemporaryHome::Path())
            .filePath(name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QDir().mkpath(path);
    return path;
}

QString WriteText(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Reproducer(const char* name) {
    return ReadBytes(QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/") + QLatin1String(name));
}

QImage FaxPage(int mark) {
    QImage drawn(216, 280, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    // The bar's position tells pages apart: mark 0 starts at x = 10, mark 2 at 50; from mark 10 on
    // it runs past the 216-pixel width.
    painter.fillRect(10 + mark * 20, 10, 15, 40, Qt::black);
    painter.end();
    QImage page = drawn.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    page.setDotsPerMeterX(8031); // 204 dpi
    page.setDotsPerMeterY(7717); // 196 dpi
    return page;
}

QString WriteRendered(const QString& path, int pages) {
    QList<QImage> images;
    for (int i = 0; i < pages; ++i)
        images.append(FaxPage(i));
    platform::TiffFile::Write(path, images);
    return path;
}
