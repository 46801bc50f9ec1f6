/*
 * Animates a list of numbers toward a target, passing each step to onTick_. One animation from 0
 * to 1 drives all components between from_ and to_, while current_ holds the values last
 * delivered.
 */
#include "rendering/implicit_animation.h"

namespace korvel {

ImplicitAnimation::ImplicitAnimation(std::function<void(const Values&)> onTick, std::function<void()> onEnd)
    : onTick_(std::move(onTick)), onEnd_(std::move(onEnd)) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    QObject::connect(&animation_, &QVariantAnimation::valueChanged, [this](const QVariant& v) {
        const double t = v.toDouble();
        current_.resize(to_.size());
        for (std::size_t i = 0; i < to_.size(); ++i) {
            // A component without a start value sits at its target from the first tick.
            const double a = i < from_.size() ? from_[i] : to_[i];
            current_[i] = a + (to_[i] - a) * t;
        }
        onTick_(current_);
    });
    QObject::connect(&animation_, &QVariantAnimation::finished, [this] {
        current_ = to_;
        onTick_(current_);
        if (onEnd_) onEnd_();
    });
}

ImplicitAnimation::~ImplicitAnimation() {
    // Disconnecting first keeps the callbacks from running during destruction.
    QObject::disconnect(&animation_, nullptr, nullptr, nullptr);
    animation_.stop();
}

bool ImplicitAnimation::running() const { return animation_.state() == QAbstractAnimation::Running; }

void ImplicitAnimation::jumpTo(const Values& target) {
    animation_.stop();
    from_ = to_ = current_ = target;
    onTick_(current_);
}

void ImplicitAnimation::animateTo(const Values& target, const AnimationSpec& spec) {
    // Repeating the current target lets a running animation continue instead of restarting it.
    if (target == to_ && !current_.empty()) return;
    if (current_.empty() || spec.milliseconds() <= 0) {
        // The first values ever set are not a change, so onEnd_ is not called for them.
        const bool had = !current_.empty();
        jumpTo(target);
        if (had && onEnd_) onEnd_();
        return;
    }
    animation_.stop();
    // Starting from the values last shown avoids a jump when a run is interrupted.
    from_ = current_;
    to_ = target;
    animation_.setDuration(spec.milliseconds());
    animation_.setEasingCurve(spec.curve);
    animation_.start();
}

}  // namespace korvel
