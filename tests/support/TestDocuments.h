#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <gtest/gtest.h>

// Documents the tests hand to the renderer and the composer, made under the test's home.

inline QString InHome(const QString& name) {
    return QDir::home().filePath(name);
}

inline QString WriteBytes(const QString& name, const QByteArray& bytes) {
    const QString path = InHome(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF of the given pages, in points; each page carries a black square an inch a side, an inch
// from the top and as many inches from the left as the page's number.
inline QString MakePdf(const QString& name, const QPageSize& size, QPageLayout::Orientation orientation,
                       int pages) {
    const QString path = InHome(name);
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(size, orientation, QMarginsF()));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRectF(72 * (page + 1), 72, 72, 72), Qt::black);
    }
    painter.end();
    return path;
}

// A picture of one colour in the kind's file format.
inline QString MakePicture(const QString& name, int width, int height, const char* kind,
                           QImage::Format format = QImage::Format_RGB32) {
    QImage picture(width, height, format);
    picture.fill(qRgb(40, 120, 200));
    const QString path = InHome(name);
    EXPECT_TRUE(picture.save(path, kind));
    return path;
}
