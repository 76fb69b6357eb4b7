#pragma once

#include "support/TemporaryHome.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

// Files the composer tests attach, made under the test's home.

inline QString InHome(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

// A PDF of the pages, each with a line of text and a rule.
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
        painter.drawText(QPointF(72, 72), QStringLiteral("Page %1").arg(page + 1));
        painter.fillRect(QRectF(72, 90, 300, 4), Qt::black);
    }
    painter.end();
    return path;
}

// Whether an annotation layer holds any mark.
inline bool HasInk(const QImage& layer) {
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0)
                return true;
    return false;
}
