/*
 * Turns loosely typed protocol values into layout types and clamps sizes to box constraints. The
 * parsers check the value's shape first and hand back the caller's default when it doesn't fit.
 * Inside an accepted map, a missing number usually falls back to its own key's default, so a
 * partial or empty map still gives a result. No state is shared between calls.
 */
#include "geometry.h"

#include <algorithm>

#include "numbers.h"

namespace korvel {

QSizeF BoxConstraints::constrain(const QSizeF& size) const {
    // std::clamp is undefined when the low bound exceeds the high one, so the maximum is first
    // raised to the minimum. The minimum therefore wins: with min 50 and max 20, any width becomes
    // 50.
    return {std::clamp(size.width(), minWidth, std::max(minWidth, maxWidth)),
            std::clamp(size.height(), minHeight, std::max(minHeight, maxHeight))};
}

std::optional<QMarginsF> parseEdgeInsets(const Value& value, std::optional<QMarginsF> def) {
    if (value.isNumber()) {
        double v = value.toDouble();
        return QMarginsF(v, v, v, v);
    }
    if (!value.isMap()) return def;
    return QMarginsF(parseDouble(value["left"], 0.0), parseDouble(value["top"], 0.0), parseDouble(value["right"], 0.0),
                     parseDouble(value["bottom"], 0.0));
}

std::optional<EdgeInsetsDirectional> parseEdgeInsetsDirectional(const Value& value,
                                                                std::optional<EdgeInsetsDirectional> def) {
    if (value.isNumber()) {
        double v = value.toDouble();
        return EdgeInsetsDirectional{v, v, v, v};
    }
    if (!value.isMap()) return def;
    return EdgeInsetsDirectional{parseDouble(value["left"], 0.0), parseDouble(value["top"], 0.0),
                                 parseDouble(value["right"], 0.0), parseDouble(value["bottom"], 0.0)};
}

std::optional<Alignment> parseAlignment(const Value& value, std::optional<Alignment> def) {
    if (!value.isMap()) return def;
    return Alignment{parseDouble(value["x"], 0.0), parseDouble(value["y"], 0.0)};
}

std::optional<QSizeF> parseSize(const Value& value, std::optional<QSizeF> def) {
    if (!value.isMap()) return def;
    auto w = parseDouble(value["width"]);
    auto h = parseDouble(value["height"]);
    // Unlike the other map parsers, a half-filled map is rejected whole: {"width": 10} gives the
    // default, not 10 by 0.
    if (!w || !h) return def;
    return QSizeF(*w, *h);
}

std::optional<BoxConstraints> parseBoxConstraints(const Value& value, std::optional<BoxConstraints> def) {
    if (!value.isMap()) return def;
    BoxConstraints c;
    c.minWidth = parseDouble(value["min_width"], 0.0);
    c.minHeight = parseDouble(value["min_height"], 0.0);
    // An absent maximum leaves that axis unbounded. Minimum and maximum are stored as read, even
    // if crossed; constrain() copes with that.
    c.maxWidth = parseDouble(value["max_width"], BoxConstraints::kInfinity);
    c.maxHeight = parseDouble(value["max_height"], BoxConstraints::kInfinity);
    return c;
}

std::optional<QPointF> parseOffset(const Value& value, std::optional<QPointF> def) {
    if (value.isList()) {
        const List& l = *value.asList();
        // Guards the two index reads below. [5] gives the default, while [1, 2, 3] gives (1, 2).
        if (l.size() < 2) return def;
        return QPointF(parseDouble(l[0], 0.0), parseDouble(l[1], 0.0));
    }
    if (value.isMap()) return QPointF(parseDouble(value["x"], 0.0), parseDouble(value["y"], 0.0));
    return def;
}

std::optional<std::vector<QPointF>> parseOffsetList(const Value& value) {
    if (!value.isList()) return std::nullopt;
    std::vector<QPointF> out;
    // No default is passed, so an unusable entry comes back empty and is skipped. Positions can
    // shift: [[1, 2], 7, [3, 4]] yields two points.
    for (const Value& e : *value.asList())
        if (auto o = parseOffset(e)) out.push_back(*o);
    return out;
}

}  // namespace korvel
