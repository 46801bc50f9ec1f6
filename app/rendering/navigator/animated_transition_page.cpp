/*
 * Keeps one content item at the page's size and moves, scales or fades it as a single progress
 * value goes between 0 and 1. Setting a child, stepping the animation and laying out all end in
 * applyProgress(), which derives the child's look from the stored state and the page's size. A new
 * run first stops the one before it, whose done callback is then dropped. When there is nothing to
 * animate, the end state is set and done is called before runTransition() returns.
 */
#include "rendering/navigator/animated_transition_page.h"

namespace korvel {

namespace {

QEasingCurve transitionCurve(PageTransition kind) {
    if (kind == PageTransition::Cupertino) return QEasingCurve(QEasingCurve::OutCubic);
    // Material's fast-out-slow-in.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

}  // namespace

AnimatedTransitionPage::AnimatedTransitionPage(std::string key, QQuickItem* parent)
    : LayoutItem(parent), key_(std::move(key)) {}

AnimatedTransitionPage::~AnimatedTransitionPage() { stopTransition(); }

void AnimatedTransitionPage::setChild(LayoutItem* child) {
    if (child == child_) return;
    child_ = child;
    if (child_) {
        // The page owns its content.
        if (child_->parent() != this) child_->setParent(this);
        if (child_->parentItem() != this) child_->setParentItem(this);
        setLayoutChildren({child_});
    } else {
        setLayoutChildren({});
    }
    applyProgress();
}

void AnimatedTransitionPage::setTransition(bool fade, int durationMs, bool fullscreenDialog) {
    fade_ = fade;
    durationMs_ = durationMs;
    fullscreenDialog_ = fullscreenDialog;
}

void AnimatedTransitionPage::setProgress(qreal p) {
    progress_ = p;
    applyProgress();
}

bool AnimatedTransitionPage::transitionRunning() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

void AnimatedTransitionPage::stopTransition() {
    if (!animation_) return;
    QVariantAnimation* a = animation_;
    // The pointer is cleared and the handlers are cut off before stop(), so no late value or end
    // signal reaches the page: progress stays where it was and done is not called.
    animation_.clear();
    a->disconnect(this);
    a->stop();
    a->deleteLater();
}

void AnimatedTransitionPage::runTransition(PageTransition kind, qreal to, std::function<void()> done) {
    stopTransition();
    kind_ = kind;
    if (kind == PageTransition::None || !animates()) {
        setProgress(to);
        if (done) done();
        return;
    }
    // Time runs linearly; a push follows the curve forwards, a pop plays it backwards.
    const QEasingCurve curve = transitionCurve(kind);
    const bool push = to > progress_;
    auto* a = new QVariantAnimation(this);
    a->setDuration(durationMs_);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    connect(a, &QVariantAnimation::valueChanged, this, [this, curve, push](const QVariant& v) {
        const qreal t = v.toReal();
        setProgress(push ? curve.valueForProgress(t) : curve.valueForProgress(1 - t));
    });
    animation_ = a;
    connect(a, &QAbstractAnimation::finished, this, [this, a, to, done = std::move(done)] {
        if (animation_ != a) return;
        // Cleared before done runs, so transitionRunning() is already false there and done may
        // start another run.
        animation_.clear();
        a->deleteLater();
        setProgress(to);
        if (done) done();
    });
    setProgress(push ? 0 : 1);
    a->start();
}

void AnimatedTransitionPage::applyProgress() {
    if (!child_) return;
    const qreal p = progress_;
    const qreal w = width(), h = height();
    // Each kind changes only some of these and the rest are reset to neutral, so nothing is left
    // over from another kind. At p = 1 every kind gives offset 0, scale 1 and opacity 1. With p =
    // 0.5 and a width of 400, Cupertino gives x = 200, and FadeForwards gives x = 50 with opacity
    // 0.5.
    qreal x = 0, y = 0, scale = 1, opacity = 1;
    switch (kind_) {
        case PageTransition::Cupertino: x = (1 - p) * w; break;
        case PageTransition::Zoom:
            scale = 0.85 + 0.15 * p;
            opacity = p;
            break;
        case PageTransition::FadeUpwards:
            y = (1 - p) * 0.25 * h;
            opacity = p;
            break;
        case PageTransition::OpenUpwards: y = (1 - p) * h; break;
        case PageTransition::FadeForwards:
        case PageTransition::Predictive:
            x = (1 - p) * 0.25 * w;
            opacity = p;
            break;
        case PageTransition::None:
            if (fade_ && durationMs_ > 0) opacity = p;
            break;
    }
    child_->setPosition({x, y});
    child_->setTransformOrigin(QQuickItem::Center);
    child_->setScale(scale);
    child_->setOpacity(opacity);
    // A shifted child must not draw outside the page during a run; at p = 1 it fills the page
    // exactly.
    setClip(p < 1);
}

QSizeF AnimatedTransitionPage::performLayout(const LayoutConstraints& c) {
    const QSizeF size = c.biggest();
    if (child_) child_->layout(LayoutConstraints::tight(size));
    // The size is set before applyProgress() reads width() and height(), so a resize during a run
    // keeps the child at the same fraction of its way.
    setSize(size);
    applyProgress();
    return size;
}

}  // namespace korvel
