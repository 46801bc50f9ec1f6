#include "rendering/tooltip_area.h"

#include <QQmlEngine>
#include <QQuickWindow>


namespace korvel {

TooltipArea::TooltipArea(QQuickItem* owner, QQmlEngine* engine, ThemeObject* theme)
    : owner_(owner), engine_(engine), theme_(theme) {
    wait_.setSingleShot(true);
    wait_.setInterval(kDefaultWaitMs);
    connect(&wait_, &QTimer::timeout, this, &TooltipArea::show);
}

TooltipArea::~TooltipArea() { hide(); }

void TooltipArea::setMessage(const QString& message, int waitMs) {
    message_ = message;
    wait_.setInterval(waitMs);
    bubble_.set("text", message);
}

void TooltipArea::setTheme(ThemeObject* theme) {
    theme_ = theme;
    bubble_.setTheme(theme);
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
    if (!window || message_.isEmpty() || !engine_) return;
    try {
        // The wait is ours (it depends on the tooltip's value), so the popup opens at once.
        bubble_.create(engine_, QStringLiteral("Tooltip"), theme_, owner_,
                       {{QStringLiteral("text"), message_}, {QStringLiteral("delay"), 0}});
    } catch (const std::exception&) {
        return;
    }
    QObject* popup = bubble_.object();
    const double width = popup->property("implicitWidth").toDouble();
    const double height = popup->property("implicitHeight").toDouble();
    // Below the pointer, centred on it; above it when there is no room below. The popup's margins keep it
    // inside the window.
    const QPointF pointer = owner_->mapFromScene(pointer_);
    double y = pointer.y() + 24;
    if (pointer_.y() + 24 + height > window->contentItem()->height()) y = pointer.y() - 24 - height;
    popup->setProperty("x", pointer.x() - width / 2);
    popup->setProperty("y", y);
    QMetaObject::invokeMethod(popup, "open");
}

void TooltipArea::hide() { bubble_.reset(); }

}  // namespace korvel
