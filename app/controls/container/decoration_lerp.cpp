/*
 * Mixes two optional box decorations at a fraction t, property by property. lerpDecoration answers
 * both ends itself and copies the target for everything between, so the helpers run only with t
 * strictly between 0 and 1 and whatever they don't overwrite is the target's. Where just one side
 * has a border side or a shadow, the helpers pair it with an invisible counterpart, so it fades
 * instead of popping. The helpers are pure functions and share no state.
 */
#include "controls/container/decoration_lerp.h"

#include <algorithm>

namespace korvel {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

QColor lerp(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF(), t)), float(lerp(a.greenF(), b.greenF(), t)),
                            float(lerp(a.blueF(), b.blueF(), t)), float(lerp(a.alphaF(), b.alphaF(), t)));
}

// Keeps the red, green and blue and drops only the alpha. Fading red in from this gives red at
// half alpha at t = 0.5; fading from transparent black would pass through a dark red.
QColor transparentOf(const QColor& c) {
    QColor r = c;
    r.setAlphaF(0);
    return r;
}

Alignment lerp(const Alignment& a, const Alignment& b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

std::optional<QColor> lerpColor(const std::optional<QColor>& a, const std::optional<QColor>& b, double t) {
    if (!a && !b) return std::nullopt;
    const QColor from = a.value_or(transparentOf(*b)), to = b.value_or(transparentOf(*a));
    return lerp(from, to, t);
}

std::optional<Gradient> lerpGradient(const std::optional<Gradient>& a, const std::optional<Gradient>& b, double t) {
    // The loops below pair colors and stops by index, so both counts must match. Otherwise a
    // gradient that is going away stays as it is until t reaches 1, while a new or differently
    // built one replaces the old at once.
    if (!a || !b || a->type != b->type || a->colors.size() != b->colors.size() || a->stops.size() != b->stops.size())
        return t < 1 && !b ? a : b;
    Gradient g = *b;
    for (std::size_t i = 0; i < g.colors.size(); ++i) g.colors[i] = lerp(a->colors[i], b->colors[i], t);
    for (std::size_t i = 0; i < g.stops.size(); ++i) g.stops[i] = lerp(a->stops[i], b->stops[i], t);
    g.rotation = lerp(a->rotation, b->rotation, t);
    g.begin = lerp(a->begin, b->begin, t);
    g.end = lerp(a->end, b->end, t);
    g.center = lerp(a->center, b->center, t);
    g.radius = lerp(a->radius, b->radius, t);
    g.startAngle = lerp(a->startAngle, b->startAngle, t);
    g.endAngle = lerp(a->endAngle, b->endAngle, t);
    return g;
}

std::optional<BorderSide> lerpSide(const std::optional<BorderSide>& a, const std::optional<BorderSide>& b, double t) {
    if (!a && !b) return std::nullopt;
    BorderSide from = a.value_or(BorderSide{}), to = b.value_or(BorderSide{});
    // The missing side borrows the other's color and alignment at width 0, so only thickness and
    // opacity move. An opaque side 4 wide that goes away is 3 wide at 75% alpha at t = 0.25.
    if (!a) from.color = transparentOf(to.color), from.width = 0, from.strokeAlign = to.strokeAlign;
    if (!b) to.color = transparentOf(from.color), to.width = 0, to.strokeAlign = from.strokeAlign;
    BorderSide s = to;
    if (to.style == BorderStyle::None) s.style = from.style;  // fades out rather than vanishing
    s.color = lerp(from.color, to.color, t);
    s.width = lerp(from.width, to.width, t);
    s.strokeAlign = lerp(from.strokeAlign, to.strokeAlign, t);
    return s;
}

std::optional<Border> lerpBorder(const std::optional<Border>& a, const std::optional<Border>& b, double t) {
    if (!a && !b) return std::nullopt;
    // Sides are blended separately: going from a top line alone to a bottom line alone, the top
    // thins out while the bottom grows.
    const Border from = a.value_or(Border{}), to = b.value_or(Border{});
    return Border{lerpSide(from.top, to.top, t), lerpSide(from.right, to.right, t), lerpSide(from.bottom, to.bottom, t),
                  lerpSide(from.left, to.left, t)};
}

BoxShadow lerpShadow(const BoxShadow& a, const BoxShadow& b, double t) {
    BoxShadow s = b;
    s.color = lerp(a.color, b.color, t);
    s.offset = a.offset + (b.offset - a.offset) * t;
    s.blurRadius = lerp(a.blurRadius, b.blurRadius, t);
    s.spreadRadius = lerp(a.spreadRadius, b.spreadRadius, t);
    return s;
}

}  // namespace

std::optional<BoxDecoration> lerpDecoration(const std::optional<BoxDecoration>& a,
                                            const std::optional<BoxDecoration>& b, double t) {
    // A t outside 0 to 1, as an overshooting easing curve gives, returns an end unchanged rather
    // than extrapolating colors and widths.
    if (t <= 0) return a;
    if (t >= 1 || (!a && !b)) return b;
    const BoxDecoration from = a.value_or(BoxDecoration{}), to = b.value_or(BoxDecoration{});
    BoxDecoration d = to;
    d.color = lerpColor(from.color, to.color, t);
    d.gradient = lerpGradient(from.gradient, to.gradient, t);
    d.border = lerpBorder(from.border, to.border, t);
    if (from.borderRadius || to.borderRadius) {
        const BorderRadius r0 = from.borderRadius.value_or(BorderRadius{}),
                           r1 = to.borderRadius.value_or(BorderRadius{});
        d.borderRadius = BorderRadius{lerp(r0.topLeft, r1.topLeft, t), lerp(r0.topRight, r1.topRight, t),
                                      lerp(r0.bottomLeft, r1.bottomLeft, t), lerp(r0.bottomRight, r1.bottomRight, t)};
        if (to.shape == BoxShape::Circle) d.borderRadius.reset();
    }
    d.shadows.clear();
    // Shadows pair up by position in the list. Going from two to one, the first is blended with
    // its partner and the second keeps its offset, blur and spread while its alpha falls to 0.
    const std::size_t n = std::max(from.shadows.size(), to.shadows.size());
    for (std::size_t i = 0; i < n; ++i) {
        BoxShadow s0 = i < from.shadows.size() ? from.shadows[i] : BoxShadow{};
        BoxShadow s1 = i < to.shadows.size() ? to.shadows[i] : BoxShadow{};
        if (i >= from.shadows.size()) s0 = s1, s0.color = transparentOf(s1.color);
        if (i >= to.shadows.size()) s1 = s0, s1.color = transparentOf(s0.color);
        d.shadows.push_back(lerpShadow(s0, s1, t));
    }
    // A fill that is fading out keeps the source's blend mode, or its look would jump on the first
    // step. With nothing left to fill, the mode is dropped.
    if ((d.color || d.gradient) && !d.blendMode) d.blendMode = from.blendMode;
    if (!d.color && !d.gradient) d.blendMode.reset();
    return d;
}

}  // namespace korvel
