/*
 * Builds the pages, panes and mouse gestures that the page view tests share, and reads the painted
 * results back. A test makes a page, hands it to a shown pane, paints by grabbing the widget, then
 * counts pixels or finds the marked area in an image. The caller owns the returned pane and has to
 * keep it alive while using it.
 */
#include "PaneTestSupport.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

QImage FaxPage(int width, int height, double dpiX, double dpiY) {
    QImage page(width, height, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    for (int y = 0; y < std::min(height, 40); ++y)
        for (int x = 0; x < std::min(width, 120); ++x)
            page.setPixel(x, y, 1);
    // QImage holds resolution as whole dots per metre, so 204 dpi becomes 8031 and reads back as
    // about 203.99.
    page.setDotsPerMeterX(qRound(dpiX / 0.0254));
    page.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return page;
}

std::unique_ptr<FXPicturePane> ShownPane(int width, int height, int insets) {
    auto pane = std::make_unique<FXPicturePane>();
    pane->InsetLeft = pane->InsetRight = pane->InsetTop = pane->InsetBottom = insets;
    pane->BackColor = QColor(153, 153, 153);
    pane->HasPictureBorder = false;
    pane->resize(width, height);
    pane->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get(), 10000));
    return pane;
}

QImage PaintOnce(FXPicturePane& pane) {
    return pane.grab().toImage();
}

void Click(FXPicturePane& pane, QPoint at) {
    QTest::mousePress(&pane, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, at);
}

void Drag(FXPicturePane& pane, QPoint from, QPoint to) {
    QTest::mousePress(&pane, Qt::LeftButton, {}, from);
    QTest::mouseMove(&pane, (from + to) / 2);
    QTest::mouseMove(&pane, to);
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, to);
}

int CountColour(const QImage& picture, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

QRect MarkedArea(const QImage& layer) {
    // Uniting with a null rectangle gives the other one, so the first marked pixel starts the box
    // and an all-white layer returns a null QRect.
    QRect area;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (layer.pixel(x, y) != 0xffffffffu)
                area |= QRect(x, y, 1, 1);
    return area;
}
