#include "ui/base/ProgressWheel.h"

#include "support/EventWait.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage Shown(ProgressWheel& wheel) {
    QImage picture(wheel.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    wheel.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// The direction, in degrees clockwise from straight up, in which the wheel's ink weighs most.
double HeaviestDirection(const QImage& picture) {
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
    double x = 0;
    double y = 0;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            const double alpha = qAlpha(picture.pixel(column, row));
            x += (column + 0.5 - centre.x()) * alpha;
            y += (row + 0.5 - centre.y()) * alpha;
        }
    }
    return std::fmod(std::atan2(x, -y) * 180 / M_PI + 360, 360);
}

} // namespace

// A wheel, not a filled square: ink lies on a ring round an empty centre, with the corners
// empty, and the heaviest ink points at the head spoke.
TEST(ProgressWheel, DrawsARingOfSpokesHeadedByTheDarkest) {
    ProgressWheel wheel;
    wheel.resize(16, 16);
    const QImage picture = Shown(wheel);
    for (const QPoint empty : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15), QPoint(8, 8)})
        EXPECT_EQ(qAlpha(picture.pixel(empty)), 0) << empty.x() << "," << empty.y();
    int inked = 0;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            inked += qAlpha(picture.pixel(column, row)) > 0 ? 1 : 0;
    EXPECT_GT(inked, 40);
    // The head at the top, its trail fading counter-clockwise behind it: the weight leans
    // ahead of the trail, between straight up and the left.
    const double direction = HeaviestDirection(picture);
    EXPECT_TRUE(direction > 270 || direction < 1) << direction;
}

// Shown, the wheel turns on by itself; hidden, its timer stops, and it turns again when shown.
TEST(ProgressWheel, TurnsOnlyWhileShown) {
    ProgressWheel wheel;
    wheel.resize(16, 16);
    EXPECT_FALSE(wheel.Turning());
    wheel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wheel));
    EXPECT_TRUE(wheel.Turning());
    const int first = wheel.Step();
    const QImage before = Shown(wheel);
    ASSERT_TRUE(WaitFor([&] { return wheel.Step() != first; }, 5000));
    EXPECT_NE(Shown(wheel), before);

    wheel.hide();
    EXPECT_FALSE(wheel.Turning());
    const int stopped = wheel.Step();
    bool later = false;
    QTimer::singleShot(ProgressWheel::StepMilliseconds * 3, [&later] { later = true; });
    ASSERT_TRUE(WaitFor([&] { return later; }, 5000));
    EXPECT_EQ(wheel.Step(), stopped);

    wheel.show();
    EXPECT_TRUE(wheel.Turning());
}
