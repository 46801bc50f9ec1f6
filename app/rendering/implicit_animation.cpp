#include "rendering/implicit_animation.h"

#include <QPointF>

#include "values/numbers.h"

namespace korvel {

namespace {

// Curve names (lower-cased) and their easing curves.
QEasingCurve curveByName(const std::string& name) {
    std::string n;
    for (char ch : name) n += char(std::tolower(static_cast<unsigned char>(ch)));
    auto bezier = [](double x1, double y1, double x2, double y2) {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
        return c;
    };
    static const std::vector<std::pair<std::string, QEasingCurve::Type>> types = {
        {"bouncein", QEasingCurve::InBounce},         {"bounceinout", QEasingCurve::InOutBounce},
        {"bounceout", QEasingCurve::OutBounce},       {"easeinback", QEasingCurve::InBack},
        {"easeincirc", QEasingCurve::InCirc},         {"easeincubic", QEasingCurve::InCubic},
        {"easeinexpo", QEasingCurve::InExpo},         {"easeinoutback", QEasingCurve::InOutBack},
        {"easeinoutcirc", QEasingCurve::InOutCirc},   {"easeinoutcubic", QEasingCurve::InOutCubic},
        {"easeinoutexpo", QEasingCurve::InOutExpo},   {"easeinoutquad", QEasingCurve::InOutQuad},
        {"easeinoutquart", QEasingCurve::InOutQuart}, {"easeinoutquint", QEasingCurve::InOutQuint},
        {"easeinoutsine", QEasingCurve::InOutSine},   {"easeinquad", QEasingCurve::InQuad},
        {"easeinquart", QEasingCurve::InQuart},       {"easeinquint", QEasingCurve::InQuint},
        {"easeinsine", QEasingCurve::InSine},         {"easeoutback", QEasingCurve::OutBack},
        {"easeoutcirc", QEasingCurve::OutCirc},       {"easeoutcubic", QEasingCurve::OutCubic},
        {"easeoutexpo", QEasingCurve::OutExpo},       {"easeoutquad", QEasingCurve::OutQuad},
        {"easeoutquart", QEasingCurve::OutQuart},     {"easeoutquint", QEasingCurve::OutQuint},
        {"easeoutsine", QEasingCurve::OutSine},       {"elasticin", QEasingCurve::InElastic},
        {"elasticinout", QEasingCurve::InOutElastic}, {"elasticout", QEasingCurve::OutElastic},
    };
    for (const auto& [key, type] : types)
        if (key == n) return QEasingCurve(type);
    if (n == "ease") return bezier(0.25, 0.1, 0.25, 1.0);
    if (n == "easein") return bezier(0.42, 0, 1, 1);
    if (n == "easeout") return bezier(0, 0, 0.58, 1);
    if (n == "easeinout") return bezier(0.42, 0, 0.58, 1);
    if (n == "decelerate") return QEasingCurve(QEasingCurve::OutQuad);
    if (n == "fastoutslowin" || n == "easeinoutcubicemphasized") return bezier(0.4, 0, 0.2, 1);
    if (n == "easeintolinear") return bezier(0.67, 0.03, 0.65, 0.09);
    if (n == "lineartoeaseout") return bezier(0.35, 0.91, 0.33, 0.97);
    if (n == "fastlineartosloweasein") return bezier(0.18, 1.0, 0.04, 1.0);
    if (n == "slowmiddle") return bezier(0.15, 0.85, 0.85, 0.15);
    return QEasingCurve(QEasingCurve::Linear);
}

}  // namespace

std::optional<AnimationSpec> AnimationSpec::parse(const Value& value) {
    if (value.isBool())
        return value.asBool() ? std::optional<AnimationSpec>(AnimationSpec{1000, QEasingCurve::Linear}) : std::nullopt;
    if (value.isInt()) return AnimationSpec{int(value.asInt()), QEasingCurve::Linear};
    if (value.isMap()) {
        AnimationSpec spec;
        const Value& d = value["duration"];
        if (d.isDuration())
            spec.durationMs = int(d.asDuration().micros / 1000);
        else
            spec.durationMs = int(parseInt(d, std::int64_t(0)));
        if (value["curve"].isString()) spec.curve = curveByName(value["curve"].asString());
        return spec;
    }
    return std::nullopt;
}

ImplicitAnimation::ImplicitAnimation(std::function<void(const Values&)> onTick, std::function<void()> onEnd)
    : onTick_(std::move(onTick)), onEnd_(std::move(onEnd)) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    QObject::connect(&animation_, &QVariantAnimation::valueChanged, [this](const QVariant& v) {
        const double t = v.toDouble();
        current_.resize(to_.size());
        for (std::size_t i = 0; i < to_.size(); ++i) {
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
    if (target == to_ && !current_.empty()) return;
    if (current_.empty() || spec.durationMs <= 0) {
        const bool had = !current_.empty();
        jumpTo(target);
        if (had && onEnd_) onEnd_();
        return;
    }
    animation_.stop();
    from_ = current_;
    to_ = target;
    animation_.setDuration(spec.durationMs);
    animation_.setEasingCurve(spec.curve);
    animation_.start();
}

}  // namespace korvel
