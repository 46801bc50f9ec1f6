#include "rendering/tooltip_area.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include "rendering/qml_views.h"

namespace korvel {

TooltipArea::TooltipArea(QQuickItem* owner, QQmlEngine* engine) : owner_(owner), engine_(engine) {
    wait_.setSingleShot(true);
    wait_.setInterval(kDefaultWaitMs);
    connect(&wait_, &QTimer::timeout, this, &TooltipArea::show);
}

TooltipArea::~TooltipArea() { hide(); }

void TooltipArea::setMessage(const QString& message, int waitMs) {
    message_ = message;
    wait_.setInterval(waitMs);
    if (bubble_) bubble_->setProperty("text", message);
}

void TooltipArea::hoverEntered(QPointF scenePos) {
    pointer_ = scenePos;
    if (!bubble_) wait_.start();
}

void TooltipArea::hoverMoved(QPointF scenePos) { pointer_ = scenePos; }

void TooltipArea::hoverLeft() {
    wait_.stop();
    hide();
}

void TooltipArea::show() {
    QQuickWindow* window = owner_->window();
    if (!window || message_.isEmpty()) return;
    QQuickItem* layer = window->contentItem();
    bubble_ = QmlViews::createCore(engine_, QStringLiteral("TooltipBubble"), layer, {{"text", message_}});
    if (!bubble_) return;
    bubble_->setZ(1e6);
    const QPointF below = pointer_ + QPointF(0, 24);
    const double x =
        std::clamp(below.x() - bubble_->width() / 2, 0.0, std::max(0.0, layer->width() - bubble_->width()));
    double y = below.y();
    if (y + bubble_->height() > layer->height()) y = pointer_.y() - 24 - bubble_->height();
    bubble_->setPosition({x, y});
}

void TooltipArea::hide() {
    if (bubble_) delete bubble_.data();
    bubble_ = nullptr;
}

}  // namespace korvel
