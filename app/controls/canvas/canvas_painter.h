// Draws a canvas: the captured bitmap stretched into its capture size, then each shape control in order
// (lines, circles, arcs, ovals, rectangles, paths, points, shadows, color and paint fills, text, images).
// The same code paints the screen and a capture, so a capture equals what is shown.
//
// The painter must draw into a raster image (QImage): blend modes QPainter lacks (hue, saturation, color,
// luminosity) and blurred paints are composed per pixel in a layer of the image's size.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <functional>
#include <vector>

#include "rendering/images/image_loader.h"
#include "session/control.h"

namespace korvel {

struct Theme;

struct CanvasFrame {
    const std::vector<ControlPtr>* shapes = nullptr;
    const Theme* theme = nullptr;
    bool rightToLeft = false;
    QImage capture;  // drawn first, stretched into captureSize
    QSizeF captureSize;
    // The decoded bitmap of an image shape, or null (the caller starts its load).
    std::function<DecodedImagePtr(const Control& shape)> imageOf;
};

// Paints the frame at `size` (logical pixels) with `scale` applied. Throws KorvelError at a shape that
// lacks a required value; what was drawn before it stays.
void paintCanvas(QPainter& painter, QSizeF size, double scale, const CanvasFrame& frame);

}  // namespace korvel
