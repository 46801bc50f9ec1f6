#include "rendering/layout/scroll_box.h"

#include <QVariantAnimation>
#include <QWheelEvent>

namespace korvel {

namespace {
// A burst of wheel events ends after this much quiet.
constexpr int kWheelIdleMs = 150;
}  // namespace

ScrollBox::ScrollBox(Axis axis, QQuickItem* parent) : LayoutItem(parent), axis_(axis) {
    setClip(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setFiltersChildMouseEvents(false);
    wheelIdle_.setSingleShot(true);
    wheelIdle_.setInterval(kWheelIdleMs);
    connect(&wheelIdle_, &QTimer::timeout, this, [this] {
        if (direction_ != Direction::Idle) {
            direction_ = Direction::Idle;
            emit userDirectionChanged(direction_);
        }
        if (!isAnimating()) endActivity();
    });
}

ScrollBox::~ScrollBox() {
    stopAnimation();
    uncull();
}

void ScrollBox::setAxis(Axis a) {
    if (a != axis_) axis_ = a, markNeedsLayout();
}

void ScrollBox::setInteractive(bool i) { interactive_ = i; }

void ScrollBox::setReversed(bool reversed) {
    if (reversed == reversed_) return;
    reversed_ = reversed;
    placeChild();
}

void ScrollBox::setOffset(double offset) {
    offset = std::clamp(offset, 0.0, maxOffset_);
    if (offset == offset_) return;
    offset_ = offset;
    placeChild();
    emit offsetChanged(offset_);
}

void ScrollBox::beginActivity() {
    if (active_) return;
    active_ = true;
    emit activityStarted();
}

void ScrollBox::endActivity() {
    if (!active_) return;
    active_ = false;
    emit activityEnded();
}

void ScrollBox::jumpTo(double offset) {
    stopAnimation();
    beginActivity();
    setOffset(offset);
    endActivity();
}

bool ScrollBox::isAnimating() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

void ScrollBox::stopAnimation() {
    if (!animation_) return;
    animation_->disconnect(this);
    animation_->stop();
    animation_.reset();
}

void ScrollBox::animateTo(double offset, int durationMs, const QEasingCurve& curve) {
    startAnimation(offset, false, durationMs, curve);
}

void ScrollBox::animateToEnd(int durationMs, const QEasingCurve& curve) {
    startAnimation(maxOffset_, true, durationMs, curve);
}

void ScrollBox::startAnimation(double target, bool followEnd, int durationMs, const QEasingCurve& curve) {
    stopAnimation();
    if (durationMs <= 0) {
        jumpTo(followEnd ? maxOffset_ : target);
        return;
    }
    beginActivity();
    animFrom_ = offset_;
    animTo_ = target;
    animFollowEnd_ = followEnd;
    animDuration_ = durationMs;
    animCurve_ = curve;
    // The animation only ticks once per frame; where the move stands comes from the wall clock, so a move
    // takes its duration even where the frame clock runs ahead of real time (a screen without vsync).
    animation_ = std::make_unique<QVariantAnimation>();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(1000);
    animation_->setLoopCount(-1);
    connect(animation_.get(), &QVariantAnimation::valueChanged, this, &ScrollBox::animationTick);
    animClock_.start();
    animation_->start();
}

void ScrollBox::animationTick() {
    const double t = std::min(1.0, double(animClock_.elapsed()) / double(animDuration_));
    const double to = animFollowEnd_ ? maxOffset_ : animTo_;
    setOffset(animFrom_ + (to - animFrom_) * animCurve_.valueForProgress(t));
    if (t < 1 || !animation_) return;
    // Done. The animation object is released later: we are inside its signal.
    animation_->disconnect(this);
    animation_->stop();
    animation_.release()->deleteLater();
    if (!wheelIdle_.isActive()) endActivity();
}

QSizeF ScrollBox::performLayout(const LayoutConstraints& c) {
    LayoutItem* child = layoutChildren().empty() ? nullptr : layoutChildren().front();
    if (!child) return c.smallest();
    const bool vertical = axis_ == Axis::Vertical;
    const LayoutConstraints cc = vertical ? LayoutConstraints{c.minWidth, c.maxWidth, 0, kUnbounded}
                                          : LayoutConstraints{0, kUnbounded, c.minHeight, c.maxHeight};
    const QSizeF s = child->layout(cc);
    const QSizeF own = c.constrain(s);
    const double extent = vertical ? s.height() - own.height() : s.width() - own.width();
    const double newMax = std::max(0.0, extent);
    const bool extentChangedNow = newMax != maxOffset_;
    maxOffset_ = newMax;
    offset_ = std::clamp(offset_, 0.0, maxOffset_);
    placeChild(false);  // culled once the size is set
    if (extentChangedNow) emit extentChanged();
    return own;
}

void ScrollBox::placeChild(bool cullNow) {
    if (layoutChildren().empty()) return;
    const double at = visualOffset();
    layoutChildren().front()->setPosition(axis_ == Axis::Vertical ? QPointF(0, -at) : QPointF(-at, 0));
    if (cullNow) cull();
}

void ScrollBox::cull() {
    LayoutItem* content = layoutChildren().empty() ? nullptr : layoutChildren().front();
    if (!content || content->layoutChildren().size() < kCullThreshold) {
        if (culled_) uncull();
        return;
    }
    // The viewport along the axis in the content's coordinates, widened by half a viewport on each side
    // for paint that reaches past a child's box (shadows, transforms).
    const bool vertical = axis_ == Axis::Vertical;
    const double margin = viewportExtent() / 2;
    const double viewStart = visualOffset() - margin, viewEnd = visualOffset() + viewportExtent() + margin;
    const auto& kids = content->layoutChildren();
    auto startOf = [&](const LayoutItem* k) { return vertical ? k->y() : k->x(); };
    auto endOf = [&](const LayoutItem* k) { return startOf(k) + (vertical ? k->height() : k->width()); };

    // A column in a vertical view (or a left-to-right row in a horizontal one) has its children in
    // order along the axis: the shown range is found by bisection and only its edges change.
    auto* flex = qobject_cast<FlexBox*>(content);
    const bool ordered = flex && flex->axis() == axis_ && !flex->wrap() && !(flex->isRightToLeft() && !vertical);
    if (ordered && culled_ && kids == culledChildren_) {
        const auto first =
            std::partition_point(kids.begin(), kids.end(), [&](const LayoutItem* k) { return endOf(k) < viewStart; });
        const auto last =
            std::partition_point(first, kids.end(), [&](const LayoutItem* k) { return startOf(k) <= viewEnd; });
        const std::size_t from = std::size_t(first - kids.begin()), to = std::size_t(last - kids.begin());
        for (std::size_t i = shownFrom_; i < shownTo_; ++i)
            if (i < from || i >= to) kids[i]->setVisible(false);
        for (std::size_t i = from; i < to; ++i)
            if (i < shownFrom_ || i >= shownTo_) kids[i]->setVisible(true);
        shownFrom_ = from;
        shownTo_ = to;
        return;
    }
    shownFrom_ = kids.size();
    shownTo_ = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const bool show = endOf(kids[i]) >= viewStart && startOf(kids[i]) <= viewEnd;
        kids[i]->setVisible(show);
        if (show) shownFrom_ = std::min(shownFrom_, i), shownTo_ = i + 1;
    }
    if (shownTo_ == 0) shownFrom_ = 0;
    culledChildren_ = kids;
    culled_ = true;
}

void ScrollBox::uncull() {
    if (!culled_) return;
    culled_ = false;
    culledChildren_.clear();
    LayoutItem* content = layoutChildren().empty() ? nullptr : layoutChildren().front();
    if (!content) return;
    for (LayoutItem* k : content->layoutChildren()) k->setVisible(true);
}

void ScrollBox::wheelEvent(QWheelEvent* event) {
    if (!interactive_ || maxOffset_ <= 0) {
        event->ignore();
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint degrees = event->angleDelta();
    double delta = 0;
    if (!pixels.isNull())
        delta = axis_ == Axis::Vertical ? pixels.y() : (pixels.x() ? pixels.x() : pixels.y());
    else
        delta = (axis_ == Axis::Vertical ? degrees.y() : (degrees.x() ? degrees.x() : degrees.y())) / 120.0 * 60.0;
    if (delta == 0) {
        event->ignore();
        return;
    }
    // The wheel moves what shows the same way in both directions: down shows what lies below.
    if (reversed_) delta = -delta;
    const double before = offset_;
    const double wanted = offset_ - delta;
    // At an end already and pushing further: leave the event to an enclosing scrollable.
    if ((wanted < 0 && before <= 0) || (wanted > maxOffset_ && before >= maxOffset_)) {
        if (active_) emit overscrolled(wanted < 0 ? wanted : wanted - maxOffset_, 0.0);
        event->ignore();
        return;
    }
    stopAnimation();
    beginActivity();
    // A positive wheel delta moves towards the start: forward.
    const Direction d = delta > 0 ? Direction::Forward : Direction::Reverse;
    if (d != direction_) {
        direction_ = d;
        emit userDirectionChanged(d);
    }
    setOffset(wanted);
    if (wanted != offset_) emit overscrolled(wanted - offset_, 0.0);
    wheelIdle_.start();
    event->accept();
}

}  // namespace korvel
