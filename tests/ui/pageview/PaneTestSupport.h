#pragma once

#include "ui/pageview/FXPicturePane.h"

#include <QImage>
#include <QPoint>

#include <memory>

inline constexpr QRgb WhiteoutColour = 0xfffff5ef;

// A 1-bit page at the given resolution, white with a black bar at its top-left.
QImage FaxPage(int width, int height, double dpiX, double dpiY);
// A pane of the size, shown offscreen, with the owners' insets of 5.
std::unique_ptr<FXPicturePane> ShownPane(int width, int height, int insets = 5);
// Paints the pane once, as the system would, building the displayed page.
QImage PaintOnce(FXPicturePane& pane);
// A click without movement, or a drag in steps, with the left button.
void Click(FXPicturePane& pane, QPoint at);
void Drag(FXPicturePane& pane, QPoint from, QPoint to);
// Pixels of the colour in the picture's rectangle.
int CountColour(const QImage& picture, const QRect& area, QRgb colour);
// The bounding box of every pixel that is not white.
QRect MarkedArea(const QImage& layer);
