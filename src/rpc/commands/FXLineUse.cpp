#include "FXLineUse.h"

#include <bit>

int FXLineUse::NumberFromMask(int32_t mask) {
    // Lower bits are lost: mask 6 gives 3, and 3 converts back to 4.
    return std::bit_width(static_cast<uint32_t>(mask));
}

int32_t FXLineUse::MaskFromNumber(int number) {
    if (number < 1 || number > 32)
        return 0;
    return static_cast<int32_t>(uint32_t{1} << (number - 1));
}
