/*
 * Paints a canvas frame shape by shape. paintCanvas() sets scale and clip, draws the capture and
 * hands the shapes in list order to drawShape(), which picks the drawing code by the type string.
 * Most geometry becomes a QPainterPath that goes through drawPath(); shapes other than text reach
 * the painter through withPaint(), where blend mode and blur are decided. A missing required
 * coordinate throws before its shape draws anything, and paintCanvas() restores the painter on the
 * way out.
 */
#include "controls/canvas/canvas_painter.h"

#include <QPainterPath>
#include <QTextLayout>
#include <cmath>
#include <limits>
#include <numbers>

#include "controls/canvas/canvas_paint.h"
#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/images/image_painting.h"
#include "values/color.h"
#include "values/decoration_painter.h"
#include "values/geometry.h"
#include "values/numbers.h"
#include "values/text_style.h"
#include "values/theme.h"

namespace korvel {

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;

double required(const Control& c, const char* key) {
    const std::optional<double> v = parseDouble(c.property(key));
    if (!v) throw KorvelError(c.type() + " shape requires \"" + key + "\".");
    if (!std::isfinite(*v)) throw KorvelError(c.type() + " shape: \"" + key + "\" must be a finite number.");
    return *v;
}

// The lenient counterpart of required(): a missing or non-finite value turns into `def` instead of
// an error. `def` itself may be infinite, which drawText() uses to mean no width limit.
double number(const Control& c, const char* key, double def = 0) {
    const double v = parseDouble(c.property(key), def);
    return std::isfinite(v) ? v : def;
}

bool finite(const QPainterPath& path) {
    const QRectF r = path.controlPointRect();
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Runs `draw` with the paint's blend mode, anti-aliasing and blur. Modes QPainter has and unblurred
// paints draw straight into the target; the others draw into a layer that is blurred and/or blended
// into the target image per pixel.
void withPaint(QPainter& p, const CanvasPaint& paint, const std::function<void(QPainter&)>& draw) {
    // Blurring and per-pixel blending need the target's pixels, so they work only when the painter
    // draws into a QImage; for another device this is null and the shape is drawn directly,
    // without its blur.
    QImage* device = dynamic_cast<QImage*>(p.device());
    const bool direct =
        painterHasBlendMode(paint.blendMode) && (!paint.blur || (paint.blur->sigmaX <= 0 && paint.blur->sigmaY <= 0));
    if (direct || !device) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, paint.antiAlias);
        p.setCompositionMode(compositionMode(paint.blendMode));
        draw(p);
        p.restore();
        return;
    }
    QImage layer(device->size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // Painting into the layer has to end before the blur changes its pixels, so this painter
        // lives in a block of its own.
        QPainter lp(&layer);
        // The layer has the target's pixel size but no pixel ratio of its own, so it needs the
        // full device transform for the shape to land on the same pixels.
        lp.setTransform(p.deviceTransform());
        lp.setRenderHint(QPainter::Antialiasing, paint.antiAlias);
        draw(lp);
    }
    if (paint.blur) {
        // Sigmas are in canvas units but the blur works on layer pixels. The root of the
        // determinant is the mean linear scale: at scale 2 the determinant is 4, so a sigma of 3
        // becomes 6 pixels.
        const double scale = std::sqrt(std::abs(p.deviceTransform().determinant()));
        blurImage(layer, paint.blur->sigmaX * scale, paint.blur->sigmaY * scale);
    }
    if (!painterHasBlendMode(paint.blendMode)) {
        blendNonSeparable(*device, layer, paint.blendMode);
        return;
    }
    p.save();
    // The layer already carries the transform, so it is dropped here to avoid applying it twice;
    // the clip set by paintCanvas() stays in force.
    p.setWorldTransform(QTransform());
    p.setCompositionMode(compositionMode(paint.blendMode));
    // drawImage() takes logical units: an image 800 pixels wide at ratio 2 is drawn 400 wide, so
    // the layer maps one to one onto the target.
    const double dpr = device->devicePixelRatio();
    p.drawImage(QRectF(0, 0, device->width() / dpr, device->height() / dpr), layer);
    p.restore();
}

// Draws a shape's path with its paint: filled, or stroked (forced for lines), dashed when asked.
void drawPath(QPainter& p, QPainterPath path, const CanvasPaint& paint, bool forceStroke = false,
              bool dashable = true) {
    if (!finite(path)) throw KorvelError("Shape coordinates must be finite numbers.");
    if (dashable && paint.dashed()) path = dashPath(path, paint.dashes);
    const bool stroke = forceStroke || paint.stroke;
    withPaint(p, paint, [&](QPainter& q) {
        if (stroke)
            q.strokePath(path, paint.pen());
        else
            q.fillPath(path, paint.brush());
    });
}

QTextOption::WrapMode wrapFor(double maxWidth) {
    return std::isfinite(maxWidth) ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
}

// Joins the shape's value and its spans into one string, stacks its lines from y 0, and then
// places the finished box around the anchor (x, y). Styles fall back from span to shape to the
// theme's body style.
void drawText(QPainter& p, const Control& shape, const Theme& theme, bool rtl) {
    const double x = required(shape, "x"), y = required(shape, "y");
    const TextStyle body = theme.textStyle(TextThemeStyle::BodyMedium);
    TextStyle style = parseTextStyle(shape.property("style"), &theme).value_or(TextStyle{}).inheritFrom(body);
    // From here on the style has a color, which the dereferences for the span foreground and the
    // pen rely on.
    if (!style.color) style.color = body.color.value_or(Qt::black);
    QString text = QString::fromStdString(shape.getString("value"));
    QList<QTextLayout::FormatRange> formats;
    for (const ControlPtr& span : shape.children("spans")) {
        const QString spanText = QString::fromStdString(span->getString("text"));
        const TextStyle spanStyle =
            parseTextStyle(span->property("style"), &theme).value_or(TextStyle{}).inheritFrom(style);
        QTextCharFormat format;
        format.setFont(spanStyle.applyTo(QFont()));
        format.setForeground(spanStyle.color.value_or(*style.color));
        // The range starts at the length of the text so far, so it must be recorded before the
        // span is appended: after a value of three characters, a span of four gets start 3, length
        // 4.
        formats.append({int(text.size()), int(spanText.size()), format});
        text += spanText;
    }
    const double maxWidth = number(shape, "max_width", std::numeric_limits<double>::infinity());
    const std::int64_t maxLines = shape.getOptionalInt("max_lines").value_or(0);
    const QString ellipsis = QString::fromStdString(shape.getString("ellipsis"));
    const TextAlign align = parseEnum<TextAlign>(shape.property("text_align"), TextAlign::Start);

    const QFont font = style.applyTo(QFont());
    QTextLayout layout(text, font);
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(wrapFor(maxWidth));
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0, width = 0;
    // QTextLine is a handle into the layout, so `layout` has to outlive this list.
    std::vector<QTextLine> lines;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        if (std::isfinite(maxWidth)) line.setLineWidth(std::max(0.0, maxWidth));
        line.setPosition({0, height});
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
        lines.push_back(line);
        if (maxLines > 0 && std::int64_t(lines.size()) >= maxLines) break;
    }
    layout.endLayout();
    // Text is left over when the last line ends before the string does: with 40 characters and a
    // final permitted line ending at 25, the text counts as cut.
    const bool cut = !lines.empty() && lines.back().textStart() + lines.back().textLength() < text.size();
    const double boxWidth =
        std::isfinite(maxWidth) && align != TextAlign::Left && align != TextAlign::Start ? maxWidth : width;

    const std::optional<Alignment> alignment = parseAlignment(shape.property("alignment"));
    const Alignment a = alignment.value_or(Alignment::topLeft());
    // An alignment of -1 puts the anchor on the left or top edge, 0 in the middle, 1 on the right
    // or bottom. For x 200 and a box 100 wide, 0 gives a left edge of 150 and 1 gives 100.
    const QPointF topLeft(x - boxWidth / 2 * (a.x + 1), y - height / 2 * (a.y + 1));
    const double rotate = number(shape, "rotate");

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Moving to the anchor, turning and moving back makes the text rotate about (x, y) rather than
    // about the canvas origin.
    p.translate(x, y);
    p.rotate(rotate * kRadToDeg);
    p.translate(-x, -y);
    p.setPen(*style.color);
    QFontMetricsF metrics(font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines[i];
        double dx = 0;
        const double lw = line.naturalTextWidth();
        const bool right =
            align == TextAlign::Right || (align == TextAlign::End && !rtl) || (align == TextAlign::Start && rtl);
        if (align == TextAlign::Center)
            dx = (boxWidth - lw) / 2;
        else if (right)
            dx = boxWidth - lw;
        if (cut && i + 1 == lines.size() && !ellipsis.isEmpty()) {
            // The last line shortened to make room for the ellipsis.
            QString elided = text.mid(line.textStart(), line.textLength());
            const double limit = std::isfinite(maxWidth) ? maxWidth : width;
            while (!elided.isEmpty() && metrics.horizontalAdvance(elided + ellipsis) > limit) elided.chop(1);
            // The shortened line is drawn as a plain string in the shape's own font and color,
            // without span formats. This drawText() positions by the baseline, hence the added
            // ascent.
            p.setFont(font);
            p.drawText(QPointF(topLeft.x() + dx, topLeft.y() + line.y() + line.ascent()), elided + ellipsis);
            continue;
        }
        line.draw(&p, QPointF(topLeft.x() + dx, topLeft.y()));
    }
    p.restore();
}

void drawImageShape(QPainter& p, const Control& shape, const CanvasFrame& frame) {
    const double x = required(shape, "x"), y = required(shape, "y");
    const DecodedImagePtr image = frame.imageOf ? frame.imageOf(shape) : nullptr;
    if (!image || image->image.isNull()) return;
    const QImage& bitmap = image->image;
    // A width or height that is missing or not finite draws the picture at its own size.
    const double w = parseDouble(shape.property("width"), std::nan(""));
    const double h = parseDouble(shape.property("height"), std::nan(""));
    const QRectF source(QPointF(), QSizeF(bitmap.size()));
    const QRectF target = std::isfinite(w) && std::isfinite(h) ? QRectF(x, y, w, h)
                                                               : QRectF(QPointF(x, y), QSizeF(bitmap.size()));
    debugPrint([&] {
        const auto r = [](const QRectF& q) {
            return "Rect.fromLTRB(" + std::to_string(q.left()) + ", " + std::to_string(q.top()) + ", " +
                   std::to_string(q.right()) + ", " + std::to_string(q.bottom()) + ")";
        };
        return "canvas.drawImageRect(" + r(source) + ", " + r(target) + ")";
    });
    const CanvasPaint paint = parseCanvasPaint(shape.property("paint"), frame.theme);
    withPaint(p, paint, [&](QPainter& q) {
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        // Of the paint's color only the alpha counts here: a half-transparent color of any hue
        // draws the picture at half strength, untinted.
        q.setOpacity(paint.color.alphaF());
        q.drawImage(target, bitmap, source);
    });
}

void drawShadow(QPainter& p, const Control& shape, const Theme& theme) {
    QPainterPath path;
    addPathElements(path, shape.property("path"));
    if (!finite(path)) throw KorvelError("Shape coordinates must be finite numbers.");
    const QColor color = parseColor(shape.property("color"), &theme).value_or(Qt::black);
    const double elevation = std::max(0.0, number(shape, "elevation"));
    if (elevation <= 0) return;
    // The material shadow of a light above: an ambient shadow around the path and a key shadow below it.
    CanvasPaint ambient, key;
    QColor ambientColor = color, keyColor = color;
    ambientColor.setAlphaF(float(color.alphaF() * 0.24));
    keyColor.setAlphaF(float(color.alphaF() * 0.38));
    ambient.color = ambientColor;
    // Both blurs grow with the elevation: at 8 the sigma is 4, and the key shadow is also moved
    // down by 4. Being blurred, both go through the layer in withPaint() when painting into an
    // image.
    ambient.blur = Blur{elevation / 2, elevation / 2, std::nullopt};
    key.color = keyColor;
    key.blur = Blur{elevation / 2, elevation / 2, std::nullopt};
    const bool transparentOccluder = shape.getBool("transparent_occluder");
    const auto fill = [&](const CanvasPaint& paint, QPointF offset) {
        withPaint(p, paint, [&](QPainter& q) {
            if (!transparentOccluder) {
                QPainterPath clip;
                clip.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
                q.setClipPath(clip.subtracted(path), Qt::IntersectClip);
            }
            q.fillPath(path.translated(offset), paint.color);
        });
    };
    fill(ambient, {0, 0});
    fill(key, {0, elevation / 2});
}

void drawPoints(QPainter& p, const Control& shape, const CanvasPaint& paint) {
    if (shape.property("points").isNil()) throw KorvelError("Points shape requires \"points\".");
    std::vector<QPointF> points;
    // Entries that are not finite offsets are dropped and the remaining points close up. In lines
    // mode this changes the pairs: A, bad, C, D draws A to C and leaves D alone.
    if (shape.property("points").isList())
        for (const Value& v : *shape.property("points").asList())
            if (auto pt = parseOffset(v); pt && std::isfinite(pt->x()) && std::isfinite(pt->y())) points.push_back(*pt);
    const std::string mode = [&] {
        std::string m = shape.getString("point_mode", "points");
        for (char& c : m) c = char(std::tolower(static_cast<unsigned char>(c)));
        return m;
    }();
    withPaint(p, paint, [&](QPainter& q) {
        QPen pen = paint.pen();
        q.setPen(pen);
        if (mode == "lines") {
            for (std::size_t i = 0; i + 1 < points.size(); i += 2) q.drawLine(points[i], points[i + 1]);
        } else if (mode == "polygon") {
            // The polyline stays open; closing it takes the first point repeated at the end.
            q.drawPolyline(points.data(), int(points.size()));
        } else {
            // Other mode names, known or not, land here and draw separate dots. Their radius is
            // half the stroke width but at least 0.5, so width 6 gives 3 and width 0 still shows.
            for (const QPointF& pt : points) {
                // A dot of the stroke width: round or square by the cap.
                const double r = std::max(0.5, paint.strokeWidth / 2);
                QPainterPath dot;
                if (paint.cap == Qt::RoundCap)
                    dot.addEllipse(pt, r, r);
                else
                    dot.addRect(QRectF(pt - QPointF(r, r), QSizeF(2 * r, 2 * r)));
                q.fillPath(dot, paint.brush());
            }
        }
    });
}

// Types that need no paint map, or parse it themselves, return before the shared paint is parsed.
// `frame.theme` is dereferenced at once and must not be null.
void drawShape(QPainter& p, const Control& shape, const CanvasFrame& frame, QSizeF size) {
    const Theme& theme = *frame.theme;
    const std::string& type = shape.type();
    if (type == "Image") {
        drawImageShape(p, shape, frame);
        return;
    }
    if (type == "Text") {
        drawText(p, shape, theme, frame.rightToLeft);
        return;
    }
    if (type == "Shadow") {
        drawShadow(p, shape, theme);
        return;
    }
    if (type == "Color") {
        CanvasPaint paint;
        paint.color = parseColor(shape.property("color"), &theme).value_or(Qt::black);
        paint.blendMode = parseEnum<BlendMode>(shape.property("blend_mode"), BlendMode::SrcOver);
        withPaint(p, paint, [&](QPainter& q) { q.fillRect(QRectF(QPointF(), size), paint.color); });
        return;
    }
    // Parsed before the remaining types are told apart, so a bad gradient throws even for an
    // unknown type that draws nothing.
    const CanvasPaint paint = parseCanvasPaint(shape.property("paint"), &theme);
    if (type == "Fill") {
        withPaint(p, paint, [&](QPainter& q) { q.fillRect(QRectF(QPointF(), size), paint.brush()); });
        return;
    }
    if (type == "Points") {
        drawPoints(p, shape, paint);
        return;
    }
    QPainterPath path;
    if (type == "Line") {
        path.moveTo(required(shape, "x1"), required(shape, "y1"));
        path.lineTo(required(shape, "x2"), required(shape, "y2"));
        drawPath(p, path, paint, true);
    } else if (type == "Circle") {
        const double x = required(shape, "x"), y = required(shape, "y"), r = number(shape, "radius");
        path.addEllipse(QPointF(x, y), r, r);
        drawPath(p, path, paint);
    } else if (type == "Arc") {
        const QRectF box(required(shape, "x"), required(shape, "y"), number(shape, "width"), number(shape, "height"));
        // QPainterPath counts degrees counter-clockwise while the shape's angles are radians
        // clockwise, hence the sign: start 0 and sweep pi/2 become 0 and -90, an arc from the
        // right side to the bottom.
        const double start = -number(shape, "start_angle") * kRadToDeg,
                     sweep = -number(shape, "sweep_angle") * kRadToDeg;
        if (shape.getBool("use_center")) {
            // Starting at the center makes arcTo() draw the first radius and closeSubpath() the
            // second, which gives a wedge.
            path.moveTo(box.center());
            path.arcTo(box, start, sweep);
            path.closeSubpath();
        } else {
            // arcMoveTo() puts the start on the ellipse; without it arcTo() would add a line from
            // the path's origin.
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
        }
        drawPath(p, path, paint);
    } else if (type == "Oval") {
        path.addEllipse(
            QRectF(required(shape, "x"), required(shape, "y"), number(shape, "width"), number(shape, "height")));
        drawPath(p, path, paint);
    } else if (type == "Rect") {
        const QRectF box(required(shape, "x"), required(shape, "y"), number(shape, "width"), number(shape, "height"));
        // A missing width or height counts as 0, so such a rectangle draws nothing, not even its
        // stroke.
        if (box.isEmpty()) return;
        BoxDecoration d;
        d.borderRadius = parseBorderRadius(shape.property("border_radius"));
        drawPath(p, d.path(box), paint);
    } else if (type == "Path") {
        addPathElements(path, shape.property("elements"));
        drawPath(p, path, paint);
    }
}

}  // namespace

void paintCanvas(QPainter& painter, QSizeF size, double scale, const CanvasFrame& frame) {
    painter.save();
    // Scaling comes before the clip, so clip, capture and shapes are all in canvas units: a size
    // of 300 by 200 at scale 2 covers 600 by 400.
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), size), Qt::IntersectClip);
    if (!frame.capture.isNull()) painter.drawImage(QRectF(QPointF(), frame.captureSize), frame.capture);
    try {
        if (frame.shapes)
            for (const ControlPtr& shape : *frame.shapes) drawShape(painter, *shape, frame, size);
    } catch (...) {
        // The caller's painter gets its state back on failure too; the rethrow passes on the
        // original exception.
        painter.restore();
        throw;
    }
    painter.restore();
}

}  // namespace korvel
