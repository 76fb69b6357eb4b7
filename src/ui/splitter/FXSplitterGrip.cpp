/*
 * Chooses and paints the grip marks in the middle of a splitter bar, as dimples or as short
 * strokes. SetBackgroundDark derives the colours and dimple tables that the drawing methods read,
 * so it has to run again when the background changes. MarksOfType picks the shape, size and number
 * of marks, and Draw spaces them around the centre, handing each to DrawDimple or DrawBar.
 */
#include "FXSplitterGrip.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Brightness in hundredths, row by row as the dimple looks; -1 leaves the pixel alone.
const int kDimple[5][5] = {{-1, 49, 9, 48, -1},
                           {48, 2, 22, 29, 56},
                           {11, 37, 64, 75, 65},
                           {57, 64, 100, 100, 83},
                           {-1, 75, 96, 84, -1}};
const int kDimpleDisabled[5][5] = {{-1, 62, 42, 62, -1},
                                   {61, 38, 48, 51, 65},
                                   {44, 57, 71, 76, 72},
                                   {67, 70, 88, 89, 80},
                                   {-1, 77, 87, 81, -1}};

void Pixel(QPainter& painter, int x, int y, const QColor& colour) {
    painter.fillRect(x, y, 1, 1, colour);
}

// A line along one axis, both end points included.
void Line(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour) {
    // The 1 added makes both ends count: from 3 to 7 is 5 pixels. Either end may come first.
    painter.fillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1,
                     colour);
}

} // namespace

QColor FXSplitterGrip::Grey(double value) {
    // The clamp is needed because scaled or lifted values can exceed 1, which QColor does not
    // accept. NaN is caught separately, as clamp would pass it through.
    return QColor::fromHsvF(0, 0, std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0));
}

void FXSplitterGrip::SetBackgroundDark(bool dark) {
    mBackgroundDark = dark;
    mLight = Grey(dark ? 0.58 : 0.75);
    mLightDisabled = Grey(dark ? 0.63 : 0.87);
    mMedium = Grey(dark ? 0.5 : 0.62);
    mMediumDisabled = Grey(dark ? 0.55 : 0.82);
    mDark = Grey(dark ? 0.42 : 0.55);
    mDarkDisabled = Grey(dark ? 0.5 : 0.7);
    const double scale = dark ? 1.0 : 1.1;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // On a light background values rise by a tenth: 64 becomes 0.704, and 96 becomes
            // 1.056, which Grey cuts to 1. The -1 entries stay negative, which is how DrawDimple
            // knows to skip them.
            mDimple[row][column] = kDimple[row][column] / 100.0 * scale;
            mDimpleDisabled[row][column] = kDimpleDisabled[row][column] / 100.0 * scale;
        }
    }
}

FXSplitterGrip::Marks FXSplitterGrip::MarksOfType(int type, const Marks& current, bool backgroundDark,
                                                  int across, int along) {
    switch (type) {
    // Type 0 chooses by background and size. On a dark one, 8 across and 200 along gives one large
    // dimple, and 5 across gives three small ones. On a light one, 14 by 200 gives two large
    // strokes, 11 by 200 three small ones and 8 by 200 two small ones.
    case 0: {
        Marks marks{backgroundDark, false, 3};
        if (marks.dimple) {
            if (across >= 6 && along > 20)
                marks = {true, true, 1};
        } else if (across >= 13 && along > 120) {
            marks = {false, true, 2};
        } else if (across < 10) {
            marks.count = 2;
        }
        return marks;
    }
    case 1:
        return {false, false, 3};
    case 2:
        return {false, true, 2};
    case 3:
        return {true, false, 3};
    case 4:
        return {true, true, 1};
    // An unknown type keeps the current shape but has no marks: with a count of 0 the loop in Draw
    // does not run.
    default:
        return {current.dimple, current.large, 0};
    }
}

void FXSplitterGrip::Draw(QPainter& painter, const QSize& size, const Marks& marks, const Look& look) const {
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    if (look.outline) {
        // A negative top starts the frame above the widget without moving its lower edge: height 8
        // with top -1 gives rows -1 to 7. A positive top is treated as 0.
        const int d = look.top < 0 ? look.top : 0;
        const int w = size.width();
        const int h = size.height() - d;
        Line(painter, 0, d, w - 1, d, mDark);
        Line(painter, 0, d + h - 1, w - 1, d + h - 1, mDark);
        Line(painter, 0, d, 0, d + h - 1, mDark);
        Line(painter, w - 1, d, w - 1, d + h - 1, mDark);
        if (w > 2 && h > 2)
            painter.fillRect(1, d + 1, w - 2, h - 2, painter.background());
    }
    // This is half the distance between neighbouring marks. Three small strokes give an end of 3
    // and offsets -2, 0 and 2; two large ones start at -1.5 cut to -1 and give -1 and 2. One large
    // dimple lands on 0.
    const double h = marks.dimple ? (marks.large ? 5 : 3) : (marks.large ? 1.5 : 1);
    const double end = marks.count * h;
    for (double l = std::trunc(h - end); l <= end; l += 2 * h) {
        const int step = static_cast<int>(l);
        // Dimples follow one another along the bar, whereas strokes run lengthwise and are set
        // side by side across it; hence the offset goes to the other coordinate.
        if (marks.dimple) {
            if (look.vertical)
                DrawDimple(painter, cx, cy - step, marks.large, look);
            else
                DrawDimple(painter, cx - step, cy, marks.large, look);
        } else if (look.vertical) {
            DrawBar(painter, cx + step, cy, marks.large, look);
        } else {
            DrawBar(painter, cx, cy + step, marks.large, look);
        }
    }
}

void FXSplitterGrip::DrawBar(QPainter& painter, int x, int y, bool large, const Look& look) const {
    const QColor& light = look.enabled ? mLight : mLightDisabled;
    const QColor& medium = look.enabled ? mMedium : mMediumDisabled;
    const QColor& dark = look.enabled ? mDark : mDarkDisabled;
    // Half the length without the centre pixel, so strokes are 19 or 11 pixels long.
    const int v = large ? 9 : 5;
    if (!large) {
        if (look.vertical)
            Line(painter, x, y - v, x, y + v, dark);
        else
            Line(painter, x - v, y, x + v, y, dark);
        return;
    }
    if (look.vertical) {
        // The medium end caps are drawn last and cover the ends of the light line: around y 50 the
        // light part is left with 42 to 58 of 41 to 59.
        Line(painter, x, y - v, x, y + v, light);
        Line(painter, x - 1, y - v, x - 1, y + v, medium);
        Line(painter, x - 1, y - v, x, y - v, medium);
        Line(painter, x - 1, y + v, x, y + v, medium);
    } else {
        Line(painter, x - v, y, x + v, y, light);
        Line(painter, x - v, y - 1, x + v, y - 1, medium);
        Line(painter, x - v, y - 1, x - v, y, medium);
        Line(painter, x + v, y - 1, x + v, y, medium);
    }
}

void FXSplitterGrip::DrawDimple(QPainter& painter, int x, int y, bool large, const Look& look) const {
    if (large) {
        const auto& table = look.enabled ? mDimple : mDimpleDisabled;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
                if (table[row][column] >= 0)
                    Pixel(painter, x - 2 + column, y - 2 + row, Grey(table[row][column]));
        return;
    }
    const double lift = look.lifted ? 0.2 : 0.0;
    // The block of 3 by 3 is filled first and its cross overpainted, which leaves this grey at the
    // four corners. With the lift, 0.8 just reaches 1.
    painter.fillRect(x - 1, y - 1, 3, 3, Grey(lift + (mBackgroundDark ? 0.68 : 0.8)));
    Pixel(painter, x - 1, y, Grey(lift + 0.44));
    Pixel(painter, x, y - 1, Grey(lift + 0.44));
    Pixel(painter, x, y + 1, Grey(lift + 0.6));
    Pixel(painter, x + 1, y, Grey(lift + 0.6));
    Pixel(painter, x, y, Grey(lift + 0.3));
}
