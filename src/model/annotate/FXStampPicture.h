#pragma once

#include <QImage>

// The forms of a stamp picture. A stamp is RGB32 in which pure white means "no mark".
class FXStampPicture {
public:
    // The picture as a stamp: drawn over white, so that transparent parts become unmarked.
    static QImage OnWhite(const QImage& picture);
    // The stamp in grey: each pixel takes on all three channels the ITU-R BT.601 luma of its
    // colour over white (0.299 red + 0.587 green + 0.114 blue, rounded); white stays white.
    static QImage Grey(const QImage& picture);
    // The stamp as it is drawn: ARGB32 with its white pixels fully transparent.
    static QImage Transparent(const QImage& stamp);
};
