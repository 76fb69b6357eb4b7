/*
 * Checks the nine squares laid out for a canvas against fixed positions, slot 4 being the middle
 * and largest one.
 */
#include "ui/pictureflow/FXFlowLayout.h"

#include <gtest/gtest.h>

namespace {

// An expected square together with its slot, so that a case may list only some of the nine.
struct Square {
    int slot;
    int left;
    int top;
    int side;
};

TEST(FlowLayoutTest, SquaresStepOutwardFromTheMiddle) {
    // In the canvas 325 wide, slot 4 is centred at 68 + 94 = 162. Slots 0 and 8 lie wholly outside
    // it, one ending at -127 + 122 = -5 and the other starting at 329.
    const struct {
        QSize canvas;
        QList<Square> squares;
    } cases[] = {
        {QSize(325, 235),
         {{0, -127, 44, 122},
          {1, -97, 37, 136},
          {2, -56, 29, 152},
          {3, -2, 21, 169},
          {4, 68, 11, 188},
          {5, 157, 21, 169},
          {6, 228, 29, 152},
          {7, 285, 37, 136},
          {8, 329, 44, 122}}},
        // The second step's factor in single precision times the half side 20 shifts by 12.
        {QSize(200, 57), {{4, 78, 3, 45}, {3, 62, 5, 40}, {2, 50, 7, 36}, {6, 115, 7, 36}}},
    };
    for (const auto& c : cases) {
        const QList<QRect> squares = FXFlowLayout::Squares(c.canvas);
        ASSERT_EQ(squares.size(), 9);
        for (const Square& square : c.squares)
            EXPECT_EQ(squares.at(square.slot), QRect(square.left, square.top, square.side, square.side))
                << c.canvas.width() << " x " << c.canvas.height() << " slot " << square.slot;
    }
}

} // namespace
