/*
 * Keeps a target index and a shown position, and moves the second towards the first. index_ jumps
 * to the target when a move starts, while value_ follows through setValue(), the one place that
 * emits valueChanged. Each new move, drag or reset first calls stop(), so at most one animation
 * drives the position.
 */
#include "controls/navigation/tab_controller.h"

#include <QVariantAnimation>
#include <algorithm>

namespace korvel {

TabController::TabController(QObject* parent) : QObject(parent) {}

TabController::~TabController() { stop(); }

// Disconnects first, so an interrupted move can neither change the value again nor emit settled().
void TabController::stop() {
    if (!animation_) return;
    animation_->disconnect(this);
    animation_->stop();
    animation_.reset();
}

bool TabController::isMoving() const {
    return dragging_ || (animation_ && animation_->state() == QAbstractAnimation::Running);
}

void TabController::reset(int length, int index) {
    stop();
    dragging_ = false;
    const bool lengthChangedNow = length != length_;
    length_ = std::max(0, length);
    index_ = length_ > 0 ? std::clamp(index, 0, length_ - 1) : 0;
    // Emitted before lengthChanged, so listeners may see the new value while they still hold the
    // old number of tabs.
    setValue(index_);
    if (lengthChangedNow) emit lengthChanged();
}

void TabController::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    emit valueChanged(value_);
}

void TabController::animateTo(int index) { animateTo(index, durationMs_, QEasingCurve(QEasingCurve::InOutQuad)); }

void TabController::animateTo(int index, int durationMs, const QEasingCurve& curve) {
    if (length_ == 0) return;
    stop();
    dragging_ = false;
    index_ = std::clamp(index, 0, length_ - 1);
    // Already being at the target still counts as a move and emits settled() at once.
    if (durationMs <= 0 || value_ == index_) {
        setValue(index_);
        emit settled(index_);
        return;
    }
    animation_ = std::make_unique<QVariantAnimation>();
    animation_->setStartValue(value_);
    animation_->setEndValue(double(index_));
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(curve);
    connect(animation_.get(), &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setValue(v.toDouble()); });
    connect(animation_.get(), &QVariantAnimation::finished, this, [this] {
        setValue(index_);
        // Released later: we are inside its signal.
        if (animation_) animation_.release()->deleteLater();
        // Comes after animation_ is emptied, so a listener may start another move from here.
        emit settled(index_);
    });
    animation_->start();
}

void TabController::drag(double value) {
    if (length_ == 0) return;
    stop();
    dragging_ = true;
    setValue(std::clamp(value, 0.0, double(length_ - 1)));
}

void TabController::endDrag(int index) {
    // Cleared here too, because animateTo() returns early when there are no tabs.
    dragging_ = false;
    animateTo(index, durationMs_, QEasingCurve(QEasingCurve::OutCubic));
}

}  // namespace korvel
