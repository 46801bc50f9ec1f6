// Insets, alignments, sizes, box constraints and offsets.
//
//   parseEdgeInsets(8)                   -> 8 on every side
//   parseEdgeInsets({"left": 4})         -> left 4, top 0, right 0, bottom 0
//   parseAlignment({"x": -1, "y": 1})    -> bottom left
//   parseBoxConstraints({"max_width": 100}) -> 0 <= w <= 100, 0 <= h <= inf
//   parseOffset([1, 2]) / parseOffset({"y": 3})
//
// Numbers inside maps are read loosely (parseDouble); a missing or unreadable one takes the key's default.
#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <limits>
#include <optional>
#include <vector>

#include "protocol/value.h"

namespace korvel {

// Insets with start and end sides, resolved against the text direction.
struct EdgeInsetsDirectional {
    double start = 0, top = 0, end = 0, bottom = 0;
    QMarginsF resolve(bool rightToLeft) const {
        return rightToLeft ? QMarginsF(end, top, start, bottom) : QMarginsF(start, top, end, bottom);
    }
    bool operator==(const EdgeInsetsDirectional&) const = default;
};

// A point in a box: x -1 is the left edge, 0 the center, 1 the right edge; y likewise top to bottom.
struct Alignment {
    double x = 0, y = 0;

    static constexpr Alignment center() { return {0, 0}; }
    static constexpr Alignment centerLeft() { return {-1, 0}; }
    static constexpr Alignment centerRight() { return {1, 0}; }
    static constexpr Alignment topLeft() { return {-1, -1}; }

    // The point this alignment names inside rect.
    QPointF withinRect(const QRectF& rect) const {
        return {rect.center().x() + x * rect.width() / 2, rect.center().y() + y * rect.height() / 2};
    }
    // The top-left corner of a child of childSize placed in a parent of parentSize.
    QPointF inscribe(const QSizeF& childSize, const QSizeF& parentSize) const {
        return {(parentSize.width() - childSize.width()) * (x + 1) / 2,
                (parentSize.height() - childSize.height()) * (y + 1) / 2};
    }
    bool operator==(const Alignment&) const = default;
};

struct BoxConstraints {
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double minWidth = 0, minHeight = 0, maxWidth = kInfinity, maxHeight = kInfinity;

    QSizeF constrain(const QSizeF& size) const;
    bool operator==(const BoxConstraints&) const = default;
};

std::optional<QMarginsF> parseEdgeInsets(const Value& value, std::optional<QMarginsF> def = std::nullopt);
std::optional<EdgeInsetsDirectional> parseEdgeInsetsDirectional(
    const Value& value, std::optional<EdgeInsetsDirectional> def = std::nullopt);

// A map with "x" and "y" (default 0); anything else gives the default.
std::optional<Alignment> parseAlignment(const Value& value, std::optional<Alignment> def = std::nullopt);

// A map whose "width" and "height" both read as numbers; otherwise the default.
std::optional<QSizeF> parseSize(const Value& value, std::optional<QSizeF> def = std::nullopt);

std::optional<BoxConstraints> parseBoxConstraints(const Value& value, std::optional<BoxConstraints> def = std::nullopt);

// A list of at least two numbers [x, y] (an unreadable one counts 0) or a map with "x" and "y" (default 0).
std::optional<QPointF> parseOffset(const Value& value, std::optional<QPointF> def = std::nullopt);
// A list of offsets; entries that are not offsets are dropped. None when the value is not a list.
std::optional<std::vector<QPointF>> parseOffsetList(const Value& value);

}  // namespace korvel
