#include "ui/pageview/PictureTools.h"

#include <gtest/gtest.h>

namespace {

// Eight pixels in a row, from the bits' high end, in a 1-bit picture whose bit 1 is the colour.
QImage Bits(uchar row, QRgb one, QRgb zero) {
    QImage picture(8, 2, QImage::Format_Mono);
    picture.setColorTable({zero, one});
    for (int y = 0; y < 2; ++y)
        *picture.scanLine(y) = row;
    return picture;
}

} // namespace

// Each shown pixel is the average of the page's area under it, whichever bit means ink.
TEST(PictureTools, SmallerPagesAverageTheirAreaAndTurnsAreExact) {
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const struct {
        uchar row;
        QRgb one;
        int width;
        QList<int> greys;
    } cases[] = {
        {0b11110000, black, 2, {0, 255}},
        {0b11000000, black, 2, {127, 255}},
        {0b10101010, black, 4, {127, 127, 127, 127}},
        {0b00001111, white, 2, {0, 255}},
        {0b10000000, black, 1, {223}},
    };
    for (const auto& c : cases) {
        const QImage shown =
            PictureTools::StretchSmooth(Bits(c.row, c.one, c.one == black ? white : black), c.width, 1);
        ASSERT_EQ(shown.size(), QSize(c.width, 1));
        for (int x = 0; x < c.width; ++x)
            EXPECT_NEAR(qGray(shown.pixel(x, 0)), c.greys[x], 1) << int(c.row) << " at " << x;
    }

    QImage marks(3, 2, QImage::Format_RGB32);
    marks.fill(Qt::white);
    marks.setPixel(0, 0, qRgb(200, 10, 10));
    const QImage turned = PictureTools::Rotate(marks, 1);
    ASSERT_EQ(turned.size(), QSize(2, 3));
    EXPECT_EQ(turned.pixel(1, 0), qRgb(200, 10, 10));
    EXPECT_EQ(PictureTools::Rotate(turned, 3), marks);
}
