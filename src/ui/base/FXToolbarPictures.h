#pragma once

#include <QImage>

// A toolbar button's four pictures, as the functions that draw them.
struct FXToolbarPictures {
    QImage (*small)();
    QImage (*smallDisabled)();
    QImage (*large)();
    QImage (*largeDisabled)();
};
