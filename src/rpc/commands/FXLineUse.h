#pragma once

#include <cstdint>

// The fax line in use: the server speaks of it as a bit mask, the user record holds the line's
// number counted from 1 (0 for none). Integer bit arithmetic, so no rounding can shift a line.
class FXLineUse {
public:
    // The position of the mask's highest set bit; 0 for 0. A negative mask (the top bit) is 32.
    static int NumberFromMask(int32_t mask);
    // 1 shifted left by number - 1; 0 for 0 and for a number outside 1 to 32.
    static int32_t MaskFromNumber(int number);
};
