/*
 * Runs a splash and a hover tint from two animations: grow_ widens radius_ after a press, and
 * fade_ then lowers splashOpacity_. The fade starts at whichever comes last, the end of the growth
 * or the release, which is why both the finished handler and release() can start it. paint() only
 * reads the state that the setters and animation callbacks leave behind.
 */
#include "controls/container/ink_layer.h"

#include <QPainter>
#include <cmath>

namespace korvel {

InkLayer::InkLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setFillColor(Qt::transparent);
    // The ink takes no presses itself, so they reach other items and the owner has to call press()
    // and release().
    setAcceptedMouseButtons(Qt::NoButton);
    grow_.setDuration(kGrowMs);
    grow_.setEasingCurve(QEasingCurve::OutCubic);
    grow_.setStartValue(0.0);
    grow_.setEndValue(1.0);
    connect(&grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // Distance from the press point to the farthest corner, so the full circle covers the
        // item. In a 100 by 40 item that is about 108 from a corner and 54 from the center.
        const double reach = std::max(std::hypot(center_.x(), center_.y()),
                                      std::max(std::hypot(width() - center_.x(), center_.y()),
                                               std::max(std::hypot(center_.x(), height() - center_.y()),
                                                        std::hypot(width() - center_.x(), height() - center_.y()))));
        radius_ = reach * v.toDouble();
        update();
    });
    connect(&grow_, &QVariantAnimation::finished, this, [this] {
        if (!pressed_) fade_.start();
    });
    fade_.setDuration(kFadeMs);
    fade_.setStartValue(1.0);
    fade_.setEndValue(0.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        splashOpacity_ = v.toDouble();
        update();
    });
}

void InkLayer::setColors(QColor splash, QColor hover) {
    if (splash == splash_ && hover == hover_) return;
    splash_ = splash;
    hover_ = hover;
    update();
}

void InkLayer::setOutline(const QPainterPath& path) {
    if (path == outline_) return;
    outline_ = path;
    update();
}

void InkLayer::press(QPointF pos) {
    pressed_ = true;
    // A fade still running from the last splash would dim the new one.
    fade_.stop();
    center_ = pos;
    radius_ = 0;
    splashOpacity_ = 1;
    grow_.stop();
    grow_.start();
    update();
}

void InkLayer::release() {
    // A second release, or a cancel after it, must not restart the fade, which would bring the
    // splash back at full opacity.
    if (!pressed_) return;
    pressed_ = false;
    // The splash finishes growing, then fades.
    if (grow_.state() != QAbstractAnimation::Running) fade_.start();
}

void InkLayer::setHovered(bool hovered) {
    if (hovered == hovered_) return;
    hovered_ = hovered;
    update();
}

void InkLayer::paint(QPainter* painter) {
    const bool splash = splashOpacity_ > 0 && radius_ > 0 && splash_.alpha() > 0;
    const bool hover = hovered_ && hover_.alpha() > 0;
    if (!splash && !hover) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath clip = outline_.isEmpty() ? [this] {
        QPainterPath p;
        p.addRect(QRectF(0, 0, width(), height()));
        return p;
    }()
                                                  : outline_;
    painter->setClipPath(clip);
    if (hover) painter->fillPath(clip, hover_);
    if (splash) {
        // Set after the hover fill, so the fade dims the splash alone.
        painter->setOpacity(splashOpacity_);
        painter->setPen(Qt::NoPen);
        painter->setBrush(splash_);
        painter->drawEllipse(center_, radius_, radius_);
    }
}

}  // namespace korvel
