#pragma once

// The documents that the benchmarks render.

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <cstdint>

// An A4 PDF of pages of typed text and rules, as a letter or an invoice looks; each page's
// words differ, so that no page is a copy of another. Needs a QGuiApplication for the fonts.
inline void WriteTextPdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Serif"), 11));
    uint32_t seed = 2027;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    const int width = writer.width();
    const int height = writer.height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setPen(QPen(Qt::black, 6));
        painter.drawLine(0, 120, width, 120);
        painter.drawText(0, 0, width, 100, Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("Invoice %1 of the quarter").arg(page + 1));
        painter.setPen(QPen(Qt::black, 2));
        int y = 220;
        for (int line = 0; y < height - 700; ++line, y += 55) {
            QString text;
            while (text.size() < 85) {
                const int letters = 2 + int(next(9));
                for (int l = 0; l < letters; ++l)
                    text += QChar(u'a' + char16_t(next(26)));
                text += u' ';
            }
            painter.drawText(0, y, text);
        }
        // A table of ruled cells at the foot of the page.
        const int top = height - 620;
        for (int row = 0; row <= 8; ++row)
            painter.drawLine(0, top + row * 70, width, top + row * 70);
        for (int column = 0; column <= 4; ++column)
            painter.drawLine(column * width / 4, top, column * width / 4, top + 560);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 4; ++column)
                painter.drawText(column * width / 4 + 20, top + row * 70 + 50,
                                 QString::number(next(100000) / 100.0, 'f', 2));
    }
}
