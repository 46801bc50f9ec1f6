/*
 * Draws and filters decoded pictures. The two paint functions share one path: fittedSize() gives
 * the drawn size, the alignment places it in the box, and the painter is clipped to the box and
 * restored afterwards. colorFiltered() lets QPainter blend where it has the mode and otherwise
 * uses blendNonSeparable(), which works on colors with the alpha divided out. blurImage() runs
 * repeated box passes over premultiplied pixels, so transparent pixels add no color of their own.
 */
#include "rendering/images/image_painting.h"

#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "values/decoration_painter.h"

namespace korvel {

// A 400x200 picture in a 100x100 box has scales 0.25 and 0.5: Contain takes the smaller and gives
// 100x50, Cover the larger and gives 200x100, overflowing the box. ScaleDown is Contain that never
// enlarges. An empty input or box gives an empty size, which the callers take as nothing to paint.
QSizeF fittedSize(BoxFit fit, QSizeF input, QSizeF box) {
    if (input.isEmpty() || box.isEmpty()) return {};
    const double sx = box.width() / input.width(), sy = box.height() / input.height();
    switch (fit) {
        case BoxFit::Fill: return box;
        case BoxFit::Contain: return input * std::min(sx, sy);
        case BoxFit::Cover: return input * std::max(sx, sy);
        case BoxFit::FitWidth: return input * sx;
        case BoxFit::FitHeight: return input * sy;
        case BoxFit::None: return input;
        case BoxFit::ScaleDown: return input * std::min(1.0, std::min(sx, sy));
    }
    return input;
}

// Shrinks to the maxima first, then grows to the minima, changing the other side by the ratio each
// time. The last constrain() settles limits that cannot all be met with the ratio kept: 400x200
// with both maxima 100 becomes 100x50, a minimum height of 80 makes it 160x80, and the result is
// 100x80.
QSizeF constrainPreservingAspect(const LayoutConstraints& c, QSizeF size) {
    if (c.isTight()) return c.smallest();
    if (size.isEmpty()) return c.constrain(size);
    double w = size.width(), h = size.height();
    const double ratio = w / h;
    if (w > c.maxWidth) w = c.maxWidth, h = w / ratio;
    if (h > c.maxHeight) h = c.maxHeight, w = h * ratio;
    if (w < c.minWidth) w = c.minWidth, h = w / ratio;
    if (h < c.minHeight) h = c.minHeight, w = h * ratio;
    return c.constrain({w, h});
}

void paintFittedImage(QPainter& painter, const QRectF& box, const QImage& image, BoxFit fit, const Alignment& alignment,
                      ImageRepeat repeat, bool smooth) {
    if (image.isNull() || box.isEmpty()) return;
    const QSizeF dest = fittedSize(fit, QSizeF(image.size()), box.size());
    // A box without finite bounds can give an infinite size, which can be neither placed nor
    // tiled.
    if (dest.isEmpty() || !std::isfinite(dest.width()) || !std::isfinite(dest.height())) return;
    const QRectF first(box.topLeft() + alignment.inscribe(dest, box.size()), dest);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    const bool repeatX = repeat == ImageRepeat::Repeat || repeat == ImageRepeat::RepeatX;
    const bool repeatY = repeat == ImageRepeat::Repeat || repeat == ImageRepeat::RepeatY;
    if (!repeatX && !repeatY) {
        painter.drawImage(first, image);
    } else {
        // Tiles below half a pixel would never end; they cannot be seen either.
        if (dest.width() < 0.5 || dest.height() < 0.5) {
            painter.restore();
            return;
        }
        // Steps back by whole tiles so that tiling starts at or before the box edge, yet stays in
        // line with the aligned tile. With the box at 0 and a 20-wide tile aligned at 30, ceil(30
        // / 20) = 2 tiles back gives a start of -10.
        const double startX = repeatX
                                  ? first.left() - std::ceil((first.left() - box.left()) / dest.width()) * dest.width()
                                  : first.left();
        const double startY =
            repeatY ? first.top() - std::ceil((first.top() - box.top()) / dest.height()) * dest.height() : first.top();
        // On an axis that does not repeat, the half pixel lets the loop run exactly once: tiles
        // are at least 0.5 long here, so the second position is already at or past the end.
        const double endX = repeatX ? box.right() : first.left() + 0.5;
        const double endY = repeatY ? box.bottom() : first.top() + 0.5;
        for (double y = startY; y < endY; y += dest.height())
            for (double x = startX; x < endX; x += dest.width()) painter.drawImage(QRectF(QPointF(x, y), dest), image);
    }
    painter.restore();
}

void paintFittedSvg(QPainter& painter, const QRectF& box, QSvgRenderer& svg, QSizeF natural, BoxFit fit,
                    const Alignment& alignment) {
    if (box.isEmpty()) return;
    // A document without a size of its own is taken to be as large as the box, so each fit then
    // fills the box.
    if (natural.isEmpty()) natural = box.size();
    const QSizeF dest = fittedSize(fit, natural, box.size());
    if (dest.isEmpty()) return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    svg.render(&painter, QRectF(box.topLeft() + alignment.inscribe(dest, box.size()), dest));
    painter.restore();
}

bool painterHasBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Hue:
        case BlendMode::Saturation:
        case BlendMode::Color:
        case BlendMode::Luminosity: return false;
        default: return true;
    }
}

// The source picture is left unchanged, since painting or blending detaches the copy. The color
// layer matches the picture's size so that the blend reaches every pixel.
QImage colorFiltered(const QImage& image, const QColor& color, BlendMode mode) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!painterHasBlendMode(mode)) {
        QImage layer(out.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(color);
        blendNonSeparable(out, layer, mode);
        return out;
    }
    QPainter p(&out);
    p.setCompositionMode(compositionMode(mode));
    p.fillRect(out.rect(), color);
    return out;
}

namespace {

using Rgb = std::array<double, 3>;

// The weights add up to 1, so adding the same amount to all three channels changes the result by
// exactly that amount; setLum() depends on this.
double lum(const Rgb& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

// Pulls channels outside 0..1 toward the gray of equal luminosity, which keeps lum() unchanged.
// For (1.2, 0.6, 0.2) lum is 0.736, distances from it shrink by 0.264 / 0.464, and the result is
// about (1, 0.66, 0.43). The extremes are read before the loop because it overwrites the channels.
Rgb clipColor(Rgb c) {
    const double l = lum(c);
    const double n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
    for (double& v : c) {
        if (n < 0 && l - n > 1e-12) v = l + (v - l) * l / (l - n);
        if (x > 1 && x - l > 1e-12) v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

Rgb setLum(Rgb c, double l) {
    const double d = l - lum(c);
    for (double& v : c) v += d;
    return clipColor(c);
}

double sat(const Rgb& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

// Stretches the channels so that the smallest becomes 0 and the largest s, with the middle one in
// proportion: (0.2, 0.5, 0.8) with s = 0.3 gives (0, 0.15, 0.3).
Rgb setSat(Rgb c, double s) {
    int mx = 0, mn = 0;
    for (int i = 1; i < 3; ++i) {
        if (c[i] > c[mx]) mx = i;
        if (c[i] < c[mn]) mn = i;
    }
    // All channels are equal: a gray has no hue to stretch, and the division below would be by
    // zero.
    if (mx == mn) return {0, 0, 0};
    // The three indexes add up to 3, so this is the one left over.
    const int mid = 3 - mx - mn;
    Rgb out{0, 0, 0};
    out[mid] = (c[mid] - c[mn]) * s / (c[mx] - c[mn]);
    out[mx] = s;
    out[mn] = 0;
    return out;
}

}  // namespace

void blendNonSeparable(QImage& dst, const QImage& srcImage, BlendMode mode) {
    if (dst.format() != QImage::Format_ARGB32_Premultiplied)
        dst = dst.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage src = srcImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only the overlap from the top left corner is blended; the rest of dst stays as it was.
    const int w = std::min(dst.width(), src.width()), h = std::min(dst.height(), src.height());
    for (int y = 0; y < h; ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const double as = qAlpha(s[x]) / 255.0;
            // A transparent source pixel changes nothing, and skipping it avoids dividing by zero
            // alpha below.
            if (as <= 0) continue;
            const double ab = qAlpha(d[x]) / 255.0;
            // The blend formulas need plain colors, so the premultiplied alpha is divided out here
            // and applied again when co is computed.
            const Rgb cs{qRed(s[x]) / 255.0 / as, qGreen(s[x]) / 255.0 / as, qBlue(s[x]) / 255.0 / as};
            const Rgb cb = ab > 0 ? Rgb{qRed(d[x]) / 255.0 / ab, qGreen(d[x]) / 255.0 / ab, qBlue(d[x]) / 255.0 / ab}
                                  : Rgb{0, 0, 0};
            Rgb b;
            switch (mode) {
                case BlendMode::Hue: b = setLum(setSat(cs, sat(cb)), lum(cb)); break;
                case BlendMode::Saturation: b = setLum(setSat(cb, sat(cs)), lum(cb)); break;
                case BlendMode::Color: b = setLum(cs, lum(cb)); break;
                // Luminosity, and any mode without a case above, takes the source's luminosity
                // with the backdrop's hue and saturation.
                default: b = setLum(cb, lum(cs)); break;
            }
            const double ao = as + ab * (1 - as);
            int out[3];
            for (int i = 0; i < 3; ++i) {
                // The blended color counts only as far as the backdrop is opaque: over a
                // transparent pixel (ab = 0) the source color comes through as it is.
                const double mixed = (1 - ab) * cs[i] + ab * std::clamp(b[i], 0.0, 1.0);
                const double co = as * mixed + (1 - as) * ab * cb[i];  // premultiplied
                out[i] = std::clamp(int(std::lround(co * 255)), 0, 255);
            }
            d[x] = qRgba(out[0], out[1], out[2], std::clamp(int(std::lround(ao * 255)), 0, 255));
        }
    }
}

namespace {

// One box blur of the given radius along rows (horizontal) or columns, on premultiplied pixels.
void boxBlurPass(QImage& img, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int w = img.width(), h = img.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    // Holds a copy of the line, because the results overwrite the image while later windows still
    // need the old pixels.
    std::vector<QRgb> line(static_cast<std::size_t>(length));
    const double scale = 1.0 / (2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i)
            line[std::size_t(i)] = horizontal ? reinterpret_cast<const QRgb*>(img.constScanLine(l))[i]
                                              : reinterpret_cast<const QRgb*>(img.constScanLine(i))[l];
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Pixels beyond the ends count as transparent while the divisor stays 2 * radius + 1,
            // so edges fade: with radius 1 the end of an opaque row gets alpha (0 + 255 + 255) / 3
            // = 170.
            if (i < 0 || i >= length) return;
            const QRgb p = line[std::size_t(i)];
            sum[0] += sign * qAlpha(p), sum[1] += sign * qRed(p), sum[2] += sign * qGreen(p), sum[3] += sign * qBlue(p);
        };
        for (int i = -radius; i <= radius; ++i) add(i, 1);
        for (int i = 0; i < length; ++i) {
            const QRgb out = qRgba(int(sum[1] * scale + 0.5), int(sum[2] * scale + 0.5), int(sum[3] * scale + 0.5),
                                   int(sum[0] * scale + 0.5));
            if (horizontal)
                reinterpret_cast<QRgb*>(img.scanLine(l))[i] = out;
            else
                reinterpret_cast<QRgb*>(img.scanLine(i))[l] = out;
            // Slides the window by one pixel, dropping the first and adding the next, so the cost
            // per pixel does not grow with the radius.
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

int boxRadius(double sigma) {
    // Three box blurs of radius r have the variance r(r + 1), close to a Gaussian of sigma about r.
    return sigma > 0 ? std::max(1, int(std::lround(sigma))) : 0;
}

}  // namespace

// An axis whose sigma is 0 or less has radius 0 and is left alone, so the blur can run along one
// axis only. Radii stop at 256, so a larger sigma blurs no further.
void blurImage(QImage& image, double sigmaX, double sigmaY) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int rx = std::min(boxRadius(sigmaX), 256), ry = std::min(boxRadius(sigmaY), 256);
    for (int i = 0; i < 3; ++i) {
        boxBlurPass(image, rx, true);
        boxBlurPass(image, ry, false);
    }
}

}  // namespace korvel
