/*
 * Draws linear and circular progress indicators and fits them into the layout. Each control's
 * update() resolves its properties against the theme into one ProgressLook, then hands the sizes
 * and the look to a ProgressBox, which passes the look on to its ProgressItem. The item repaints
 * when the look changes and, while there is no value, runs a looping animation whose phase_ the
 * paint code turns into positions. The ring's overhang ties box and item together: the box
 * enlarges the item by it and paintCircular() takes the same amount off again.
 */
#include "controls/progress/progress_controls.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>
#include <numbers>

#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "values/getters.h"
#include "values/theme.h"

namespace korvel {

namespace {

// The curve intervals in paintLinear() are written as fractions of 1800, so this value and those
// have to change together.
constexpr int kLinearCycleMs = 1800;
constexpr int kCircularPathMs = 1333;
constexpr int kCircularRotationMs = 2222;
// From here on come the sizes used when neither the control nor the theme gives one.
constexpr double kLinearHeight = 4;
constexpr double kRingStroke = 4;
constexpr double kRingSize = 36;
constexpr double kTrackGap = 4;
constexpr double kStopRadius = 2;

QEasingCurve cubic(double x1, double y1, double x2, double y2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) by itself and ends at (1, 1), so every curve made here maps 0 to
    // 0 and 1 to 1.
    c.addCubicBezierSegment({x1, y1}, {x2, y2}, {1, 1});
    return c;
}

// The curve value over the part [begin, end] of t (0 before, 1 after).
double interval(double t, double begin, double end, const QEasingCurve& curve) {
    return curve.valueForProgress(std::clamp((t - begin) / (end - begin), 0.0, 1.0));
}

Qt::PenCapStyle penCap(StrokeCap cap) {
    switch (cap) {
        case StrokeCap::Round: return Qt::RoundCap;
        case StrokeCap::Square: return Qt::SquareCap;
        case StrokeCap::Butt: break;
    }
    // Butt ends up here, as would a value outside the enumeration.
    return Qt::FlatCap;
}

void fillBar(QPainter& p, const QRectF& r, const BorderRadius& radius, const QColor& color) {
    // paintLinear() relies on this check: it passes zero or negative widths for pieces of the
    // track that have no room left.
    if (r.width() <= 0 || r.height() <= 0 || color.alpha() == 0) return;
    if (radius.isZero()) {
        p.fillRect(r, color);
        return;
    }
    QPainterPath path;
    // The radius is held to half the shorter side, so a bar 4 high and 2 wide with radius 2 is
    // drawn with radius 1.
    const double cap = std::min(r.width(), r.height()) / 2;
    path.addRoundedRect(r, std::min(radius.topLeft, cap), std::min(radius.topLeft, cap));
    p.fillPath(path, color);
}

}  // namespace

QString semanticsValueText(double value) {
    // Seventeen digits are enough to read back any finite double. This text also stays for NaN,
    // which equals nothing and so never ends the loop early.
    QString text = QString::number(value, 'g', 17);
    // The shortest text that reads back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
        // For 0.25, one digit does not read back as the same number, but two digits do, and the
        // loop stops there.
        const QString t = QString::number(value, 'g', digits);
        if (t.toDouble() == value) {
            text = t;
            break;
        }
    }
    // The letter n catches both "nan" and "inf"; these and exponent forms stay as they are, while
    // "3" becomes "3.0".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

ProgressItem::ProgressItem(bool circular, QQuickItem* parent)
    : QQuickPaintedItem(parent), circular_(circular), animation_(new QVariantAnimation(this)) {
    setAcceptedMouseButtons(Qt::NoButton);
    setFillColor(Qt::transparent);
    setAntialiasing(true);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    // The ring's two cycle times have no common factor, so their product, 2961926 ms or about 49
    // minutes, is the shortest time after which both cycles end together. The loop can then start
    // over without a jump in either one.
    animation_->setDuration(circular ? kCircularPathMs * kCircularRotationMs : kLinearCycleMs);
    // A count of -1 repeats until updateAnimation() stops it.
    animation_->setLoopCount(-1);
    QObject::connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
}

void ProgressItem::setLook(const ProgressLook& look) {
    // Controls send their look on every update; an equal one causes no repaint and leaves a
    // running animation alone.
    if (look == look_) return;
    look_ = look;
    updateAnimation();
    update();
}

double ProgressItem::overhang() const {
    if (!circular_) return 0;
    // With a thickness of 4, a centred stroke gives 2 + 1 = 3, one inside the edge 0 + 1 = 1, and
    // one outside 4 + 1 = 5.
    return std::max(0.0, look_.thickness / 2 * (1 + look_.strokeAlign)) + 1;
}

void ProgressItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    // Both changes feed the run condition in updateAnimation(), so the animation stops when the
    // item is hidden or leaves its window and starts again when it is back.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateAnimation();
}

void ProgressItem::updateAnimation() {
    const bool run = !look_.value && isVisible() && window();
    // The state check keeps a running animation from being started anew when the look changes but
    // still has no value.
    if (run && animation_->state() != QAbstractAnimation::Running) animation_->start();
    if (!run && animation_->state() == QAbstractAnimation::Running) animation_->stop();
    // Going back to 0 makes the next endless run begin at the start of its cycle.
    if (!run) phase_ = 0;
}

void ProgressItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    if (circular_)
        paintCircular(*painter);
    else
        paintLinear(*painter);
}

void ProgressItem::paintLinear(QPainter& p) {
    const double w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    const double gap = look_.trackGap;
    if (look_.value) {
        const double v = std::clamp(*look_.value, 0.0, 1.0);
        const double end = v * w;
        // With a width of 200, a gap of 4 and a value of 0.5, the progress covers 0 to 100 and the
        // track 104 to 200. At 0 the track takes the full width, without a gap. At 1 it would
        // start at 204, and fillBar() drops it.
        const double trackStart = v > 0 ? end + gap : 0;
        fillBar(p, QRectF(trackStart, 0, w - trackStart, h), look_.radius, look_.trackColor);
        // The dot is centred half a bar height from the right end and goes away once the track
        // starts within the last h of the width: for 200 by 4, from 196 on.
        if (look_.stopRadius > 0 && trackStart < w - h) {
            const double r = std::min(look_.stopRadius, h / 2);
            p.setPen(Qt::NoPen);
            p.setBrush(look_.stopColor);
            p.drawEllipse(QPointF(w - h / 2, h / 2), r, r);
        }
        fillBar(p, QRectF(0, 0, end, h), look_.radius, look_.color);
        return;
    }
    // Two bars chase each other across the track, each with its own head and tail curves.
    static const QEasingCurve head1 = cubic(0.2, 0, 0.8, 1), tail1 = cubic(0.4, 0, 1, 1);
    static const QEasingCurve head2 = cubic(0, 0, 0.65, 1), tail2 = cubic(0.1, 0, 0.45, 1);
    const double t = phase_;
    // Each row holds a bar's tail, then its head, as fractions of the width. A head starts before
    // its tail, so the bar first grows and then shrinks: the first head runs from 0 to 750 ms, its
    // tail from 333 to 1083 ms. At phase 0 all four values are 0 and at phase 1 all are 1, so no
    // bar has any width where the loop wraps.
    const double bars[2][2] = {
        {interval(t, 333.0 / 1800, 1083.0 / 1800, tail1), interval(t, 0, 750.0 / 1800, head1)},
        {interval(t, 1267.0 / 1800, 1.0, tail2), interval(t, 1000.0 / 1800, 1567.0 / 1800, head2)},
    };
    // Without a gap the whole track goes underneath the bars; with one, it is drawn in pieces
    // around them.
    if (gap <= 0) fillBar(p, QRectF(0, 0, w, h), look_.radius, look_.trackColor);
    double trackFrom = 0;
    for (const auto& bar : bars) {
        const double x0 = bar[0] * w, x1 = bar[1] * w;
        // A bar without width leaves the track whole. With a width of 200, a gap of 4 and a single
        // bar from 60 to 120, this paints the track from 0 to 56 and moves trackFrom to 124, and
        // the fill after the loop adds 124 to 200.
        if (gap > 0 && x1 > x0) {
            fillBar(p, QRectF(trackFrom, 0, x0 - gap - trackFrom, h), look_.radius, look_.trackColor);
            trackFrom = std::max(trackFrom, x1 + gap);
        }
        fillBar(p, QRectF(x0, 0, x1 - x0, h), look_.radius, look_.color);
    }
    if (gap > 0) fillBar(p, QRectF(trackFrom, 0, w - trackFrom, h), look_.radius, look_.trackColor);
}

void ProgressItem::paintCircular(QPainter& p) {
    // Takes off the margin that ProgressBox::performLayout() added, which gives back the ring's
    // own square.
    const double o = overhang();
    const QRectF square = boundingRect().adjusted(o, o, -o, -o);
    const double size = std::min(square.width(), square.height());
    if (size <= 0) return;
    const double stroke = std::max(0.0, look_.thickness);
    // The stroke's centre line sits on the edge moved in (inside) or out by the stroke alignment.
    const double inset = stroke / 2 * (-look_.strokeAlign);
    // The square is centred in whatever room there is. For a size of 36 and a stroke of 4, the
    // inset is 2 inside the edge (a box of 32), 0 when centred (36) and -2 outside (40).
    const QRectF arcBox =
        QRectF(square.x() + (square.width() - size) / 2, square.y() + (square.height() - size) / 2, size, size)
            .adjusted(inset, inset, -inset, -inset);
    // A thick stroke inside a small square can use up the whole width, and then there is no arc to
    // draw.
    if (arcBox.width() <= 0) return;
    QPen pen(look_.color, stroke, Qt::SolidLine, look_.cap);
    const double fullCircle = 360 * 16;
    double start = 90 * 16, sweep = 0;  // Qt angles: 1/16 degree, counter-clockwise from three o'clock
    if (look_.value) {
        // Negative because Qt counts counter-clockwise: 0.25 gives -1440, a quarter turn clockwise
        // from twelve to three o'clock.
        sweep = -std::clamp(*look_.value, 0.0, 1.0) * fullCircle;
    } else {
        // One grow-and-shrink of the arc every kCircularPathMs, one turn every kCircularRotationMs.
        const double elapsed = phase_ * animation_->duration();
        // The remainder gives the place within the current cycle: 1000 ms into the animation, path
        // is 0.75 and rotation 0.45.
        const double path = std::fmod(elapsed / kCircularPathMs, 1.0);
        const double rotation = std::fmod(elapsed / kCircularRotationMs, 1.0);
        static const QEasingCurve fastOutSlowIn = cubic(0.4, 0, 0.2, 1);
        // The head moves during the first half of the path and the tail during the second, so the
        // arc opens first and then closes behind its head.
        const double headValue = interval(path, 0, 0.5, fastOutSlowIn),
                     tailValue = interval(path, 0.5, 1, fastOutSlowIn);
        const double arcStart = tailValue * 1.5 + rotation + path * 0.25;  // turns, clockwise from twelve
        const double arcSweep = std::max(0.001, (headValue - tailValue) * 1.5);
        start = 90 * 16 - arcStart * fullCircle;
        sweep = -arcSweep * fullCircle;
    }
    // The track: the rest of the circle, less a gap at each end of the progress.
    if (look_.trackColor.alpha() > 0) {
        const double radius = arcBox.width() / 2;
        // Turns the gap from a length along the circle into Qt's angle units. Round and square
        // caps reach half a stroke past each end, so one full stroke is added to keep the visible
        // gap. A gap of 4, a stroke of 4 with round caps and a radius of 16 give 8 / 16 = 0.5
        // radians, about 458 units. Without progress there is no gap and the track closes to a
        // full circle.
        const double gapAngle =
            look_.trackGap > 0 && std::abs(sweep) > 0
                ? (look_.trackGap + (look_.cap == Qt::FlatCap ? 0 : stroke)) / radius * 180 / std::numbers::pi * 16
                : 0;
        const double trackSweep = fullCircle - std::abs(sweep) - 2 * gapAngle;
        // With those figures, a value of 0.5 leaves 5760 - 2880 - 917 = 1963 units of track. From
        // about 0.84 on, the two gaps use up the rest and no track is drawn.
        if (trackSweep > 0) {
            p.setPen(QPen(look_.trackColor, stroke, Qt::SolidLine, look_.cap));
            // Starts one gap past the progress's end and carries on clockwise, up to one gap
            // before its start.
            p.drawArc(arcBox, int(std::lround(start + sweep - gapAngle)), -int(std::lround(trackSweep)));
        }
    }
    if (std::abs(sweep) > 0) {
        p.setPen(pen);
        p.drawArc(arcBox, int(std::lround(start)), int(std::lround(sweep)));
    }
}

ProgressBox::ProgressBox(bool circular, QQuickItem* parent)
    : LayoutItem(parent), circular_(circular), item_(new ProgressItem(circular, this)) {}

void ProgressBox::setLook(const ProgressLook& look) {
    // The overhang depends on thickness and stroke alignment, and the item's size depends on the
    // overhang. Comparing it before and after limits a new layout to those changes; a new value or
    // color just repaints.
    const double overhang = item_->overhang();
    item_->setLook(look);
    if (item_->overhang() != overhang) markNeedsLayout();
}

void ProgressBox::setMetrics(double height, const BoxConstraints& sizeLimits, const QMarginsF& padding) {
    // Controls call this on every update, and equal sizes should not cause a new layout.
    if (height == height_ && sizeLimits == limits_ && padding == padding_) return;
    height_ = height, limits_ = sizeLimits, padding_ = padding;
    markNeedsLayout();
}

QSizeF ProgressBox::performLayout(const LayoutConstraints& c) {
    if (!circular_) {
        // The bar spans the width it is offered.
        const QSizeF s = c.constrain({c.hasBoundedWidth() ? c.maxWidth : c.minWidth, height_});
        item_->setPosition({0, 0});
        item_->setSize(s);
        return s;
    }
    // The ring's own size limits are brought within what the parent allows once the padding is
    // taken off.
    const LayoutConstraints inner =
        LayoutConstraints{limits_.minWidth, limits_.maxWidth, limits_.minHeight, limits_.maxHeight}.enforce(
            c.deflate(padding_));
    // The ring takes its smallest permitted size; the maximum limits do not make it grow.
    const QSizeF ring = inner.constrain({limits_.minWidth, limits_.minHeight});
    // The painted item reaches past the ring's square by the stroke's overhang, so that nothing is cut.
    const double o = item_->overhang();
    // For a ring of 36 with an overhang of 3 and no padding, the item sits at (-3, -3) and is 42
    // wide and high.
    item_->setPosition({padding_.left() - o, padding_.top() - o});
    item_->setSize(ring + QSizeF(2 * o, 2 * o));
    // The overhang is left out of the reported size, so a thicker stroke does not push neighbours
    // away.
    return c.constrain(
        {ring.width() + padding_.left() + padding_.right(), ring.height() + padding_.top() + padding_.bottom()});
}

void registerProgressControls() {
    ProgressBarControl::registerRenderer();
    ProgressRingControl::registerRenderer();
}

// ---- ProgressBar ----

ProgressBarControl::ProgressBarControl(ControlWidget& host) : ControlRenderer(host) {}

void ProgressBarControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ProgressBarControl>("ProgressBarControl");
}

void ProgressBarControl::update() {
    const Props p = props();
    const ColorScheme& scheme = p.theme().colorScheme;
    const ComponentTheme& t = p.theme().component(Component::ProgressIndicator);
    // The box is made once and kept, so an endless animation runs on through later updates.
    if (!box_) {
        box_ = new ProgressBox(false);
        setRoot(box_);
    }
    // A property on the control wins over the theme's entry, and that over the given default. The
    // same order holds for themedNumber.
    const auto themed = [&](std::optional<QColor> v, const char* key, const QColor& def) {
        if (v) return *v;
        const QColor* c = t.get<QColor>(key);
        return c ? *c : def;
    };
    const auto themedNumber = [&](std::optional<double> v, const char* key, double def) {
        if (v) return *v;
        const double* n = t.get<double>(key);
        return n ? *n : def;
    };
    const bool* themeYear = t.get<bool>("year_2023");
    const bool year2023 = p.optionalFlag("year_2023").value_or(themeYear ? *themeYear : true);
    const double height = std::max(0.0, themedNumber(p.number("bar_height"), "linear_min_height", kLinearHeight));
    // Starts from defaults on each update, so what a branch below leaves out is off: the 2023 look
    // gets a gap and a stop radius of 0, and with them a plain track without a dot.
    ProgressLook look;
    look.value = p.number("value");
    look.thickness = height;
    look.color = themed(p.color("color"), "color", scheme.primary);
    if (year2023) {
        look.trackColor = themed(p.color("bgcolor"), "linear_track_color", scheme.surfaceContainerHighest);
        look.radius = p.borderRadius("border_radius").value_or(BorderRadius{});
    } else {
        look.trackColor = themed(p.color("bgcolor"), "linear_track_color", scheme.secondaryContainer);
        look.trackGap = std::max(0.0, themedNumber(p.number("track_gap"), "track_gap", kTrackGap));
        look.stopColor = themed(p.color("stop_indicator_color"), "stop_indicator_color", scheme.primary);
        look.stopRadius =
            std::max(0.0, themedNumber(p.number("stop_indicator_radius"), "stop_indicator_radius", kStopRadius));
        // Half the height gives fully rounded ends, where the 2023 look defaults to square ones.
        look.radius = p.borderRadius("border_radius").value_or(BorderRadius::all(height / 2));
    }
    // A theme radius replaces the default of either look, but not a radius set on the control.
    if (const BorderRadius* r = t.get<BorderRadius>("border_radius"); r && !p.has("border_radius")) look.radius = *r;
    // A bar uses just the height; its layout does not read the size limits or the padding.
    box_->setMetrics(height, {}, {});
    box_->setLook(look);
    box_->setProperty("semanticsLabel", p.qtext("semantics_label"));
    if (auto v = p.number("semantics_value")) box_->setProperty("semanticsValue", semanticsValueText(*v));
}

// ---- ProgressRing ----

ProgressRingControl::ProgressRingControl(ControlWidget& host) : ControlRenderer(host) {}

void ProgressRingControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ProgressRingControl>("ProgressRingControl");
}

void ProgressRingControl::update() {
    const Props p = props();
    const ColorScheme& scheme = p.theme().colorScheme;
    const ComponentTheme& t = p.theme().component(Component::ProgressIndicator);
    if (!box_) {
        box_ = new ProgressBox(true);
        setRoot(box_);
    }
    const auto themed = [&](std::optional<QColor> v, const char* key, const QColor& def) {
        if (v) return *v;
        const QColor* c = t.get<QColor>(key);
        return c ? *c : def;
    };
    const auto themedNumber = [&](std::optional<double> v, const char* key, double def) {
        if (v) return *v;
        const double* n = t.get<double>(key);
        return n ? *n : def;
    };
    // Only "year2023" is read here; the bar's "year_2023" is ignored.
    const bool* themeYear = t.get<bool>("year_2023");
    const bool year2023 = p.optionalFlag("year2023").value_or(themeYear ? *themeYear : true);
    ProgressLook look;
    look.value = p.number("value");
    look.thickness = std::max(0.0, themedNumber(p.number("stroke_width"), "stroke_width", kRingStroke));
    look.color = themed(p.color("color"), "color", scheme.primary);
    // The cap stays empty when neither the control nor the theme sets one, because the default
    // differs between the branches below.
    std::optional<StrokeCap> cap = p.enumeration<StrokeCap>("stroke_cap");
    if (!cap) cap = t.enumValue<StrokeCap>("stroke_cap");
    if (year2023) {
        look.trackColor = themed(p.color("bgcolor"), "circular_track_color", Qt::transparent);
        look.strokeAlign = themedNumber(p.number("stroke_align"), "stroke_align", 0);
        // With a value the ends are flat, so that the arc's length shows the fraction exactly; the
        // endless ring gets square ends.
        look.cap = penCap(cap.value_or(look.value ? StrokeCap::Butt : StrokeCap::Square));
    } else {
        look.trackColor = themed(p.color("bgcolor"), "circular_track_color", scheme.secondaryContainer);
        look.trackGap = std::max(0.0, themedNumber(p.number("track_gap"), "track_gap", kTrackGap));
        // The default here is inside the edge, while the 2023 look centres the stroke. For a
        // stroke of 4 that changes the overhang from 3 to 1.
        look.strokeAlign = themedNumber(p.number("stroke_align"), "stroke_align", -1);
        look.cap = penCap(cap.value_or(StrokeCap::Round));
    }
    // Limits replace one another as a whole and are not merged: the fixed size of 36, then the
    // theme's, then the control's.
    BoxConstraints limits{kRingSize, kRingSize, kRingSize, kRingSize};
    if (const BoxConstraints* tl = t.get<BoxConstraints>("size_constraints")) limits = *tl;
    if (auto l = getBoxConstraints(control(), "size_constraints")) limits = *l;
    QMarginsF padding;
    // The theme's padding counts for the current look alone, while padding set on the control
    // applies to both.
    if (const QMarginsF* tp = t.get<QMarginsF>("circular_track_padding"); tp && !year2023) padding = *tp;
    if (auto pad = p.insets("padding")) padding = *pad;
    // The height is 0 because the ring's layout does not read it.
    box_->setMetrics(0, limits, padding);
    box_->setLook(look);
    box_->setProperty("semanticsLabel", p.qtext("semantics_label"));
    if (auto v = p.number("semantics_value")) box_->setProperty("semanticsValue", semanticsValueText(*v));
}

}  // namespace korvel
