// Layout constraints (box constraints): the sizes a parent allows a child to take. Constraints flow down, sizes flow
// up.
#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <algorithm>
#include <limits>

namespace korvel {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct LayoutConstraints {
    double minWidth = 0;
    double maxWidth = kUnbounded;
    double minHeight = 0;
    double maxHeight = kUnbounded;

    static LayoutConstraints tight(QSizeF s) { return {s.width(), s.width(), s.height(), s.height()}; }
    static LayoutConstraints loose(QSizeF s) { return {0, s.width(), 0, s.height()}; }
    // Tight on the given dimensions (negative means "not given"), unconstrained otherwise.
    static LayoutConstraints tightFor(double width, double height) {
        LayoutConstraints c;
        if (width >= 0) c.minWidth = c.maxWidth = width;
        if (height >= 0) c.minHeight = c.maxHeight = height;
        return c;
    }

    bool hasBoundedWidth() const { return maxWidth < kUnbounded; }
    bool hasBoundedHeight() const { return maxHeight < kUnbounded; }
    bool hasTightWidth() const { return minWidth >= maxWidth; }
    bool hasTightHeight() const { return minHeight >= maxHeight; }
    bool isTight() const { return hasTightWidth() && hasTightHeight(); }

    double constrainWidth(double w) const { return std::clamp(w, minWidth, std::max(minWidth, maxWidth)); }
    double constrainHeight(double h) const { return std::clamp(h, minHeight, std::max(minHeight, maxHeight)); }
    QSizeF constrain(QSizeF s) const { return {constrainWidth(s.width()), constrainHeight(s.height())}; }
    QSizeF biggest() const { return {constrainWidth(kUnbounded), constrainHeight(kUnbounded)}; }
    QSizeF smallest() const { return {minWidth, minHeight}; }

    LayoutConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
    // These constraints kept within `outer` (the parent's constraints win).
    LayoutConstraints enforce(const LayoutConstraints& outer) const {
        return {std::clamp(minWidth, outer.minWidth, outer.maxWidth),
                std::clamp(maxWidth, outer.minWidth, outer.maxWidth),
                std::clamp(minHeight, outer.minHeight, outer.maxHeight),
                std::clamp(maxHeight, outer.minHeight, outer.maxHeight)};
    }
    // Tightened to the given dimensions where given (negative means "not given"), within these constraints.
    LayoutConstraints tighten(double width, double height) const {
        LayoutConstraints c = *this;
        if (width >= 0) c.minWidth = c.maxWidth = std::clamp(width, minWidth, maxWidth);
        if (height >= 0) c.minHeight = c.maxHeight = std::clamp(height, minHeight, maxHeight);
        return c;
    }
    // Shrunk by insets on each side (margins, padding).
    LayoutConstraints deflate(const QMarginsF& m) const {
        const double h = m.left() + m.right(), v = m.top() + m.bottom();
        const double minW = std::max(0.0, minWidth - h), minH = std::max(0.0, minHeight - v);
        return {minW, std::max(minW, maxWidth - h), minH, std::max(minH, maxHeight - v)};
    }

    bool operator==(const LayoutConstraints&) const = default;
};

}  // namespace korvel
