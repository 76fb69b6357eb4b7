/*
 * Compares the cache's pictures and reflections, pixel by pixel, with ones made another way: by
 * Qt's smooth scaling, by a second cache without preparation, or by a painter. The tests of
 * preparation call Prepare, then PrepareDrawn where slots are drawn, note Bytes, and only then ask
 * for pictures. An unchanged byte count shows that the requests were met from what was already
 * kept.
 */
#include "ui/pictureflow/FXFlowPictureCache.h"

#include <QHash>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A page of short runs of ink that ends inside a byte on every row, and a few grey levels.
QImage Page(const QSize& size, QImage::Format format) {
    // The runs are 3 wide and 5 high, and the last column is all ink, so a lost final pixel shows.
    // At 609 wide a one-bit row is 76 whole bytes and one bit.
    QImage page(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            page.setPixel(x, y,
                          ((x / 3 + y / 5) % 4 == 0 || x == size.width() - 1) ? qRgb(0, 0, 0)
                                                                              : qRgb(255, 255, 255));
    if (format == QImage::Format_Grayscale8) {
        // Grey edges as a smoothly scaled page has them.
        return page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_Grayscale8);
    }
    // ThresholdDither decides each pixel by itself and spreads no error to its neighbours, so the
    // runs keep their edges.
    return page.convertToFormat(format, Qt::ThresholdDither);
}

// Changes only the colour table, so the bits stay the same and their meaning has to come from the
// table. The page is taken by value and setColor detaches it, which leaves the caller's image
// alone.
QImage Recoloured(QImage page, QRgb zero, QRgb one) {
    page.setColor(0, zero);
    page.setColor(1, one);
    return page;
}

TEST(FlowPictureCacheTest, ScaledPicturesHaveThePixelsOfQtsSmoothScale) {
    const QImage mono = Page(QSize(609, 808), QImage::Format_Mono);
    const struct {
        const char* name;
        QImage source;
    } sources[] = {
        {"one bit, white and black", mono},
        {"one bit, black and white", Recoloured(mono, qRgb(0, 0, 0), qRgb(255, 255, 255))},
        {"one bit, two greys", Recoloured(mono, qRgb(200, 200, 200), qRgb(60, 60, 60))},
        {"one bit, two colours", Recoloured(mono, qRgb(250, 240, 200), qRgb(20, 30, 120))},
        {"one bit, rows ending inside a byte", Page(QSize(601, 797), QImage::Format_Mono)},
        {"one bit, rows of whole bytes", Page(QSize(608, 800), QImage::Format_Mono)},
        {"one bit, lying", Page(QSize(808, 609), QImage::Format_Mono)},
        {"grey", Page(QSize(609, 808), QImage::Format_Grayscale8)},
        {"grey, rows ending off a word", Page(QSize(601, 797), QImage::Format_Grayscale8)},
        {"colour", Page(QSize(609, 808), QImage::Format_RGB32)},
        {"one bit, translucent colour", Recoloured(mono, qRgba(255, 255, 255, 0), qRgb(0, 0, 0))},
    };
    // Well below half, either side of half across and down, near the whole size, and the least.
    const QSize sizes[] = {{274, 364}, {100, 133}, {300, 404}, {304, 405}, {305, 404},
                           {590, 790}, {600, 10},  {10, 800},  {1, 1}};
    // Each source meets each size. Half of 609 x 808 is 304.5 x 404, so 304 x 405 is under half
    // across and over it down, while 305 x 404 is over half across and exactly half down. Some
    // pairs enlarge: 800 rows come from pages of 797 or 609.
    for (const auto& source : sources) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << source.name << " to " << size.width() << " x " << size.height());
            const QImage expected =
                source.source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage scaled = FXFlowPictureCache::SmoothScaled(source.source, size);
            ASSERT_EQ(scaled.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(scaled == expected);
            // Comparing two images covers size, format and pixels but not the resolution, so that
            // is checked on its own.
            EXPECT_EQ(scaled.dotsPerMeterX(), expected.dotsPerMeterX());
        }
    }
}

TEST(FlowPictureCacheTest, PreparedPicturesAreThoseScaledOneByOne) {
    const QImage mono = Page(QSize(609, 808), QImage::Format_Mono);
    const QImage grey = Page(QSize(609, 808), QImage::Format_Grayscale8);
    const QImage other = Page(QSize(601, 797), QImage::Format_Mono);
    const QSize middle(274, 364);
    // Each entry gives an item number, its page and the size to scale to. Different items may
    // share one page, as 1 and 5 do in the second case.
    const struct {
        const char* name;
        QList<FXFlowPictureCache::Wanted> wanted;
    } cases[] = {
        {"one page", {{1, mono, middle}}},
        {"five one-bit pages",
         {{1, mono, middle},
          {2, Page(QSize(609, 808), QImage::Format_Mono).mirrored(true, false), middle},
          {3, mono.mirrored(false, true), middle},
          {4, mono.transformed(QTransform().rotate(180)), middle},
          {5, mono, middle}}},
        {"grey and one-bit pages together",
         {{1, grey, middle}, {2, mono, middle}, {3, grey.mirrored(), middle}}},
        {"pages of other sizes, colours or sizes to scale to",
         {{1, mono, middle},
          {2, other, middle},
          {3, Recoloured(mono, qRgb(250, 240, 200), qRgb(20, 30, 120)), middle},
          {4, Recoloured(mono, qRgba(255, 255, 255, 0), qRgb(0, 0, 0)), middle},
          {5, Page(QSize(609, 808), QImage::Format_RGB32), middle},
          {6, mono, QSize(100, 133)},
          {7, mono, QSize(400, 530)},
          {8, other, middle}}},
        {"an item wanted twice", {{1, mono, middle}, {1, mono, middle}, {2, grey, middle}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new cache, since the same item numbers stand for other pages in the
        // next one.
        FXFlowPictureCache cache(qsizetype(64) << 20);
        cache.Prepare(c.wanted);
        // Taken before the first request, so that a picture made and kept only on request would
        // show as growth.
        const qsizetype prepared = cache.Bytes();
        for (const auto& page : c.wanted) {
            SCOPED_TRACE(page.item);
            // The last two arguments are the size to show and the largest size, equal here; the
            // next test lets them differ.
            const QImage picture = cache.Picture(page.item, page.source, page.size, page.size);
            EXPECT_TRUE(picture == FXFlowPictureCache::SmoothScaled(page.source, page.size));
        }
        // The paint that follows finds every picture kept.
        EXPECT_EQ(cache.Bytes(), prepared);
    }
}

// A background whose every pixel differs from its neighbours, bluish or reddish.
QImage Background(int blue) {
    // At 120 x 90, x * 2 reaches 238 and y * 2 reaches 178, so both stay within a colour byte and
    // do not wrap.
    QImage background(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(x * 2, y * 2, blue));
    return background;
}

TEST(FlowPictureCacheTest, DrawnPicturesAndReflectionsAreThoseMadeOneByOne) {
    const QImage mono = Page(QSize(609, 808), QImage::Format_Mono);
    const QHash<quint64, QImage> sources{{1, mono},
                                         {2, Page(QSize(609, 808), QImage::Format_Grayscale8)},
                                         {3, mono.mirrored(false, true)},
                                         {4, mono.mirrored(true, false)}};
    const QSize middle(274, 364);
    // A drawn slot gives the item, the size it shows at, the largest size and the band of rows for
    // its reflection. The band is 0 or negative where the slot reaches the bottom or passes it.
    const struct {
        const char* name;
        QList<FXFlowPictureCache::Drawn> drawn;
        int reflection;
        // Whether every picture the paint asks for is kept ahead.
        bool kept;
    } cases[] = {
        {"slots either side and the middle",
         {{1, {222, 295}, middle, 70}, {2, {247, 328}, middle, 55}, {3, middle, middle, 30}},
         100,
         true},
        {"no reflection", {{1, {247, 328}, middle, 55}, {3, middle, middle, 30}}, 0, true},
        {"slots reaching the bottom or below it",
         {{1, {247, 328}, middle, 0}, {2, {222, 295}, middle, -4}},
         100,
         true},
        {"a slot larger than the middle",
         {{1, {300, 400}, middle, 20}, {2, {247, 328}, middle, 55}},
         100,
         false},
        {"an item without its middle-sized picture",
         {{4, {247, 328}, middle, 55}, {1, {247, 328}, middle, 55}},
         100,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FXFlowPictureCache prepared(qsizetype(64) << 20);
        FXFlowPictureCache alone(qsizetype(64) << 20);
        // Only this cache is prepared; the other makes its pictures when asked and serves as the
        // reference. Item 4 is not among the three, for the case that draws it without its
        // middle-sized picture.
        prepared.Prepare({{1, sources[1], middle}, {2, sources[2], middle}, {3, sources[3], middle}});
        // A new background makes the reflections again over the pictures kept.
        const struct {
            quint64 id;
            QImage picture;
        } backgrounds[] = {{7, Background(90)}, {8, Background(200)}};
        for (const auto& background : backgrounds) {
            SCOPED_TRACE(background.id);
            prepared.PrepareDrawn(c.drawn, c.reflection, background.id, background.picture);
            // Read after the preparation and before the requests, because the comparison at the
            // end of the pass is against what was kept ahead.
            const qsizetype bytes = prepared.Bytes();
            for (const FXFlowPictureCache::Drawn& slot : c.drawn) {
                SCOPED_TRACE(testing::Message() << slot.item << " at " << slot.size.width());
                // A const QHash returns the value by copy from operator[], and binding it to a
                // const reference keeps that copy alive for the loop body.
                const QImage& source = sources[slot.item];
                const QImage picture = prepared.Picture(slot.item, source, slot.size, slot.largest);
                const QImage expected = alone.Picture(slot.item, source, slot.size, slot.largest);
                EXPECT_TRUE(picture == expected);
                // A reflection of 0 means none is drawn, and a band of 0 or -4 has no rows to
                // fill, so no reflection is requested for either.
                if (c.reflection > 0 && slot.band > 0) {
                    EXPECT_TRUE(prepared.Reflection(slot.item, picture, slot.band, c.reflection,
                                                    background.id, background.picture) ==
                                alone.Reflection(slot.item, expected, slot.band, c.reflection, background.id,
                                                 background.picture));
                }
            }
            // The cases marked false ask for 300 x 400, above the middle size of 274 x 364, or for
            // the unprepared item 4. Only their pixels are checked, and the byte count may change.
            if (c.kept) {
                EXPECT_EQ(prepared.Bytes(), bytes);
            }
        }
    }
}

TEST(FlowPictureCacheTest, ReflectionMirrorsTheRowsThatReachIntoTheBand) {
    const QImage background = Background(90);
    // Rows differ by 8 in red and switch blue between 0 and 255, and columns differ by 6 in green,
    // so a reflection shifted by one row or column cannot match. The largest red is 29 * 8 = 232
    // and the least green 255 - 39 * 6 = 21.
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(y * 8, 255 - x * 6, y % 2 ? 255 : 0));
    // Row 0 of the band shows the background alone, row n the picture's row (its height - n).
    const auto expected = [&](int height) {
        // The whole background is stretched over the band before the rows go on top. The 155
        // passed to Reflection is matched by an opacity of 100 / 255, as 255 - 155 is 100. Band
        // row 1 takes the picture's last row, 29, and row 2 takes row 28.
        QImage band(picture.width(), height, QImage::Format_RGB32);
        QPainter painter(&band);
        painter.drawImage(band.rect(), background);
        painter.setOpacity(100 / 255.0);
        for (int n = 1; n < height && n <= picture.height(); ++n)
            painter.drawImage(QPoint(0, n), picture, QRect(0, picture.height() - n, picture.width(), 1));
        return band;
    };
    // One row, two rows, shorter than the picture, just as tall and taller.
    for (const int height : {1, 2, 12, 30, 31, 45}) {
        // A band of 12 shows picture rows 29 down to 19. At 30 it stops at row 1, 31 is the first
        // height that reaches row 0, and at 45 the band's rows 31 to 44 are background alone.
        SCOPED_TRACE(height);
        // The item and background numbers are the same for each height, so a fresh cache rules out
        // an answer kept from another height.
        FXFlowPictureCache cache(qsizetype(1) << 20);
        EXPECT_TRUE(cache.Reflection(1, picture, height, 155, 1, background) == expected(height));
    }
}

} // namespace
