/*
 * Paints a box decoration in layers: shadows first, then the fill color, the gradient and the
 * border on top. Shadows, fills and a uniform border take their outline from BoxDecoration::path;
 * a border with differing sides is painted as straight bands instead. A blurred shadow is drawn
 * into its own image, blurred there and then copied to the painter. paintBoxDecoration saves and
 * restores the painter state, while paintBoxShadow called alone uses the painter as it finds it.
 */
#include "decoration_painter.h"

#include <QImage>
#include <cmath>
#include <vector>

namespace korvel {

namespace {

// One horizontal and one vertical box-blur pass of the given radius over the alpha-premultiplied image.
void boxBlur(QImage& img, int radius) {
    if (radius <= 0) return;
    const int w = img.width(), h = img.height();
    // A pass needs a second buffer: the sliding sum subtracts pixels the pass has already gone
    // over, so writing in place would subtract blurred values.
    QImage tmp(img.size(), img.format());
    auto pass = [&](const QImage& src, QImage& dst, bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        const int window = 2 * radius + 1;
        for (int o = 0; o < outer; ++o) {
            int sum[4] = {0, 0, 0, 0};
            // Pixels beyond the image count as transparent, so the blur fades out at the border.
            auto px = [&](int i) -> QRgb {
                i = std::clamp(i, -1, inner);
                if (i < 0 || i >= inner) return 0;
                return horizontal ? reinterpret_cast<const QRgb*>(src.constScanLine(o))[i]
                                  : reinterpret_cast<const QRgb*>(src.constScanLine(i))[o];
            };
            for (int i = -radius; i <= radius; ++i) {
                QRgb p = px(i);
                sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
            }
            for (int i = 0; i < inner; ++i) {
                // Averaging premultiplied channels weights each color by its alpha, so transparent
                // pixels do not darken the edge. Integer division rounds down.
                QRgb out = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
                if (horizontal)
                    reinterpret_cast<QRgb*>(dst.scanLine(o))[i] = out;
                else
                    reinterpret_cast<QRgb*>(dst.scanLine(i))[o] = out;
                // Moves the window one pixel: with radius 2 at i = 0, pixel 3 enters and pixel -2
                // leaves. The cost per pixel is thus the same for any radius.
                QRgb add = px(i + radius + 1), sub = px(i - radius);
                sum[0] += qAlpha(add) - qAlpha(sub), sum[1] += qRed(add) - qRed(sub);
                sum[2] += qGreen(add) - qGreen(sub), sum[3] += qBlue(add) - qBlue(sub);
            }
        }
    };
    pass(img, tmp, true);
    pass(tmp, img, false);
}

void strokeSide(QPainter& p, const QRectF& r, const BorderSide& s, Qt::Edge edge) {
    if (!s.visible()) return;
    // The band of the side, placed by its stroke alignment (-1 inside the edge ... 1 outside).
    const double outside = s.width * (s.strokeAlign + 1) / 2;
    QRectF band;
    // For width 4 and alignment 0, outside is 2: a top edge at y = 0 gives a band from -2 to 2.
    // Bottom and right also subtract the width because a rect starts at its top left: a bottom
    // edge at 100 gives 98 to 102.
    switch (edge) {
        case Qt::TopEdge: band = QRectF(r.left(), r.top() - outside, r.width(), s.width); break;
        case Qt::BottomEdge: band = QRectF(r.left(), r.bottom() + outside - s.width, r.width(), s.width); break;
        case Qt::LeftEdge: band = QRectF(r.left() - outside, r.top(), s.width, r.height()); break;
        case Qt::RightEdge: band = QRectF(r.right() + outside - s.width, r.top(), s.width, r.height()); break;
    }
    p.fillRect(band, s.color);
}

}  // namespace

QPainter::CompositionMode compositionMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Clear: return QPainter::CompositionMode_Clear;
        case BlendMode::Src: return QPainter::CompositionMode_Source;
        case BlendMode::Dst: return QPainter::CompositionMode_Destination;
        case BlendMode::SrcOver: return QPainter::CompositionMode_SourceOver;
        case BlendMode::DstOver: return QPainter::CompositionMode_DestinationOver;
        case BlendMode::SrcIn: return QPainter::CompositionMode_SourceIn;
        case BlendMode::DstIn: return QPainter::CompositionMode_DestinationIn;
        case BlendMode::SrcOut: return QPainter::CompositionMode_SourceOut;
        case BlendMode::DstOut: return QPainter::CompositionMode_DestinationOut;
        case BlendMode::SrcATop: return QPainter::CompositionMode_SourceAtop;
        case BlendMode::DstATop: return QPainter::CompositionMode_DestinationAtop;
        case BlendMode::Xor: return QPainter::CompositionMode_Xor;
        case BlendMode::Plus: return QPainter::CompositionMode_Plus;
        case BlendMode::Modulate:
        case BlendMode::Multiply: return QPainter::CompositionMode_Multiply;
        case BlendMode::Screen: return QPainter::CompositionMode_Screen;
        case BlendMode::Overlay: return QPainter::CompositionMode_Overlay;
        case BlendMode::Darken: return QPainter::CompositionMode_Darken;
        case BlendMode::Lighten: return QPainter::CompositionMode_Lighten;
        case BlendMode::ColorDodge: return QPainter::CompositionMode_ColorDodge;
        case BlendMode::ColorBurn: return QPainter::CompositionMode_ColorBurn;
        case BlendMode::HardLight: return QPainter::CompositionMode_HardLight;
        case BlendMode::SoftLight: return QPainter::CompositionMode_SoftLight;
        case BlendMode::Difference: return QPainter::CompositionMode_Difference;
        case BlendMode::Exclusion: return QPainter::CompositionMode_Exclusion;
        // Reached by Hue, Saturation, Color and Luminosity.
        default: return QPainter::CompositionMode_SourceOver;
    }
}

void paintBoxShadow(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration, const BoxShadow& shadow) {
    const QRectF box =
        rect.translated(shadow.offset)
            .adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius, shadow.spreadRadius);
    const double sigma = shadow.blurSigma();
    if (sigma <= 0) {
        painter.fillPath(decoration.path(box), shadow.color);
        return;
    }
    // Three box blurs of radius r have the variance r(r + 1), close to a Gaussian of sigma about r.
    const int radius = std::max(1, int(std::lround(sigma)));
    // Each blur reaches radius pixels further, three of them 3 * radius. The extra 2 covers the
    // rounding of sigma: 4.5 gives radius 5 and a reach of 15, within the margin of 14 + 2 = 16.
    const int margin = int(std::ceil(3 * sigma)) + 2;
    const QRect bounds = box.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage img(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The scope ends this painter before boxBlur writes to the image.
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        // Maps the painter's coordinates to the image, whose pixel 0, 0 is the top left of bounds.
        ip.translate(-bounds.topLeft());
        ip.fillPath(decoration.path(box), shadow.color);
    }
    for (int i = 0; i < 3; ++i) boxBlur(img, radius);
    painter.drawImage(bounds.topLeft(), img);
}

void paintBoxDecoration(QPainter& painter, const QRectF& rect, const BoxDecoration& d) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BoxShadow& s : d.shadows) paintBoxShadow(painter, rect, d, s);
    const QPainterPath path = d.path(rect);
    if (d.blendMode) painter.setCompositionMode(compositionMode(*d.blendMode));
    if (d.color) painter.fillPath(path, *d.color);
    if (d.gradient) painter.fillPath(path, d.gradient->toBrush(rect));
    // The blend mode is for the fills only; the border is drawn source-over.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (d.border) {
        const Border& b = *d.border;
        if (b.isUniform()) {
            // Dereferenced without a test: a uniform border must have its top side set.
            const BorderSide& s = *b.top;
            if (s.visible()) {
                // Stroke centred on a path moved by the stroke alignment.
                const double shift = s.width * s.strokeAlign / 2;
                // Width 4 and alignment 1 shift the outline 2 outward, so the centred stroke
                // covers 0 to 4 outside the rect; alignment -1 puts it 0 to 4 inside.
                const QRectF strokeRect = rect.adjusted(-shift, -shift, shift, shift);
                BoxDecoration outline = d;
                if (outline.borderRadius) {
                    BorderRadius r = *outline.borderRadius;
                    // The radii change by the same shift to keep the corners concentric, and stop
                    // at 0: radius 1 with shift -2 gives a square corner.
                    r = {std::max(0.0, r.topLeft + shift), std::max(0.0, r.topRight + shift),
                         std::max(0.0, r.bottomLeft + shift), std::max(0.0, r.bottomRight + shift)};
                    outline.borderRadius = r;
                }
                QPen pen(s.color, s.width);
                pen.setJoinStyle(Qt::MiterJoin);
                painter.strokePath(outline.path(strokeRect), pen);
            }
        } else {
            // Bands can overlap in the corners, where the later side covers the earlier one, so
            // the order counts.
            if (b.top) strokeSide(painter, rect, *b.top, Qt::TopEdge);
            if (b.right) strokeSide(painter, rect, *b.right, Qt::RightEdge);
            if (b.bottom) strokeSide(painter, rect, *b.bottom, Qt::BottomEdge);
            if (b.left) strokeSide(painter, rect, *b.left, Qt::LeftEdge);
        }
    }
    painter.restore();
}

}  // namespace korvel
