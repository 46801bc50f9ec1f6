// An implicitly animated value: setting a new target animates from the current value to it with the
// given duration and curve; ticks and the end are reported through callbacks.
#pragma once

#include <QEasingCurve>
#include <QVariantAnimation>
#include <functional>
#include <vector>

#include "protocol/value.h"
#include "values/animation.h"

namespace korvel {

class ImplicitAnimation {
public:
    using Values = std::vector<double>;
    ImplicitAnimation(std::function<void(const Values&)> onTick, std::function<void()> onEnd);
    ~ImplicitAnimation();

    const Values& current() const { return current_; }
    // Animates towards target (or jumps when there is no current value yet).
    void animateTo(const Values& target, const AnimationSpec& spec);
    void jumpTo(const Values& target);
    bool running() const;

private:
    QVariantAnimation animation_;
    Values from_, to_, current_;
    std::function<void(const Values&)> onTick_;
    std::function<void()> onEnd_;
};

}  // namespace korvel
