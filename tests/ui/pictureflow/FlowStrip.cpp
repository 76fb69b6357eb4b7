/*
 * Shows a real strip for the tests and turns what it paints into an image they can measure.
 * Canvas() grabs the widget, and Bounds() and Marks() both scan that image through Matching(),
 * with opposite colour tests.
 */
#include "FlowStrip.h"

#include "support/EventWait.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

FlowStrip::FlowStrip(const QSize& size) {
    strip.resize(size);
    strip.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&strip));
}

bool FlowStrip::ReadAll() {
    return WaitFor([this] { return !strip.Reading(); }, 20000);
}

QImage FlowStrip::Canvas() const {
    return strip.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

QRect Matching(const QImage& picture, const QRect& within, const std::function<bool(const QColor&)>& test) {
    // A null area means the whole picture; any other is clipped to it, so pixelColor() is never
    // asked for a pixel outside. Where nothing matches, the bounds stay a null rectangle.
    const QRect area = within.isNull() ? picture.rect() : within & picture.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(picture.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

QRect FlowStrip::Bounds(const QImage& picture, const QColor& colour, const QRect& within) {
    return Matching(picture, within, [&](const QColor& pixel) { return pixel == colour; });
}

QRect FlowStrip::Marks(const QImage& picture, const QColor& background, const QRect& within) {
    return Matching(picture, within, [&](const QColor& pixel) { return pixel != background; });
}

QImage FlowStrip::Plain(const QSize& size, const QColor& colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}
