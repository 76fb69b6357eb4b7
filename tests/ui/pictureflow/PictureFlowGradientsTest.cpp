#include "platform/PlatformExceptions.h"
#include "ui/pictureflow/FXPictureFlow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const FXGradientStyle kRedToBlue{{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}};

// The rounded makers round whatever the class's own plain makers draw.
class GreenFlow : public FXPictureFlow {
public:
    QImage CreateRadialGradient(int width, int height, const FXGradientStyle&) override {
        QImage plain(width, height, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::green);
        return plain;
    }
};

TEST(PictureFlowGradientsTest, TheRadialGradientGradesTheRingsFromTheEdgeToTheCentre) {
    FXPictureFlow flow;
    const QImage picture = flow.CreateRadialGradient(100, 50, kRedToBlue);
    ASSERT_EQ(picture.size(), QSize(100, 50));
    for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49)})
        EXPECT_EQ(picture.pixelColor(corner), QColor(255, 0, 0)) << corner.x() << "," << corner.y();
    // Along the middle row ring j begins at x = j: half way in lies ring 25, half red and half
    // blue; one ring more or less is within a step of 5.
    const QColor half = picture.pixelColor(25, 24);
    EXPECT_LE(std::abs(half.red() - 127), 6);
    EXPECT_LE(std::abs(half.blue() - 127), 6);
    EXPECT_EQ(half.green(), 0);
    // The innermost rings, a few pixels across, round to fewer pixels still.
    EXPECT_LE(picture.pixelColor(50, 24).red(), 26);
    for (int x = 1; x <= 50; ++x)
        EXPECT_LE(picture.pixelColor(x, 24).red(), picture.pixelColor(x - 1, 24).red()) << x;
}

TEST(PictureFlowGradientsTest, TheRadialGradientsFewStops) {
    FXPictureFlow flow;
    const QImage single = flow.CreateRadialGradient(20, 10, {{0.3, QColor(10, 20, 30)}});
    for (const QPoint at : {QPoint(0, 0), QPoint(10, 5)})
        EXPECT_EQ(single.pixelColor(at), QColor(10, 20, 30));
    // Two stops within one ring paint it in the first one's colour.
    const QImage narrow = flow.CreateRadialGradient(
        100, 100, {{0.0, QColor(255, 0, 0)}, {0.5, QColor(0, 255, 0)}, {0.505, QColor(0, 0, 255)}});
    EXPECT_EQ(narrow.pixelColor(50, 50), QColor(0, 255, 0));
    EXPECT_THROW(flow.CreateRadialGradient(20, 10, {}), OutOfBoundsException);
}

TEST(PictureFlowGradientsTest, TheRoundedMakersAreOpaqueInsideTheirCornersOnly) {
    FXPictureFlow flow;
    GreenFlow green;
    const QImage linear = flow.CreateGradientRound(60, 40, kRedToBlue, true, 20, 20);
    const QImage radial = flow.CreateRadialGradientRound(60, 40, kRedToBlue, 20, 20);
    const QImage own = green.CreateRadialGradientRound(60, 40, kRedToBlue, 20, 20);
    for (const QImage* rounded : {&linear, &radial, &own}) {
        ASSERT_EQ(rounded->size(), QSize(60, 40));
        for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 39), QPoint(59, 39)})
            EXPECT_EQ(rounded->pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(rounded->pixelColor(30, 0).alpha(), 255);
        EXPECT_EQ(rounded->pixelColor(0, 20).alpha(), 255);
    }
    EXPECT_EQ(radial.pixelColor(30, 20), flow.CreateRadialGradient(60, 40, kRedToBlue).pixelColor(30, 20));
    EXPECT_EQ(linear.pixelColor(30, 20), flow.CreateGradient(60, 40, kRedToBlue, true).pixelColor(30, 20));
    EXPECT_EQ(own.pixelColor(30, 20), QColor(Qt::green));
}

} // namespace
