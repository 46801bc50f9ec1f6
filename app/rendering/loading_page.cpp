/*
 * Paints either a turning arc or an error box from a few stored values. The setters and the timer
 * only store state and call update(); paint() later reads it and picks the branch. Loading is the
 * initial state, so the constructor starts the timer itself, and from then on setState() runs it
 * only while loading.
 */
#include "rendering/loading_page.h"

#include <QPainter>
#include <QPainterPath>

#include "values/theme.h"

namespace korvel {

LoadingPage::LoadingPage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    bodySmall_.setPixelSize(12);
    spin_.setInterval(16);
    connect(&spin_, &QTimer::timeout, this, [this] {
        // 6 degrees per 16 ms tick makes a full turn in 60 ticks, about a second; the modulo keeps
        // the angle within 0 to 354.
        angle_ = (angle_ + 6) % 360;
        update();
    });
    spin_.start();
}

void LoadingPage::setState(bool loading, const QString& message) {
    // An unchanged state must return here: start() on a running timer would restart its interval
    // and delay the next tick.
    if (loading == loading_ && message == message_) return;
    loading_ = loading;
    message_ = message;
    if (loading_)
        spin_.start();
    else
        spin_.stop();
    update();
}

void LoadingPage::setTheme(const Theme& theme) {
    const ColorScheme& s = theme.colorScheme;
    surface_ = s.surface;
    primary_ = s.primary;
    track_ = s.surfaceContainerHighest;
    onSurface_ = s.onSurface;
    errorContainer_ = s.errorContainer.isValid() ? s.errorContainer : s.error;
    onErrorContainer_ = s.onErrorContainer.isValid() ? s.onErrorContainer : s.onError;
    update();
}

void LoadingPage::paint(QPainter* painter) {
    const QRectF area = boundingRect();
    if (!loading_ && message_.isEmpty()) return;
    painter->fillRect(area, surface_);
    painter->setFont(bodySmall_);
    const QPointF center = area.center();
    if (loading_) {
        // The stroke is centred on this rectangle, so 27 plus 3 gives the outer 30.
        const QRectF ring(center.x() - 13.5, center.y() - 13.5 - (message_.isEmpty() ? 0 : 12), 27, 27);
        painter->setPen(QPen(primary_, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts sixteenths of a degree anticlockwise from three o'clock: angle 0 starts at the
        // top, 90 at three o'clock, and the negative span sweeps clockwise.
        painter->drawArc(ring, (90 - angle_) * 16, -270 * 16);
        if (!message_.isEmpty()) {
            painter->setPen(onSurface_);
            painter->drawText(QRectF(area.left() + 20, ring.bottom() + 1.5 + 10, area.width() - 40, 60),
                              Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, message_);
        }
        return;
    }
    // The error box: as wide as the message needs (at most the area less the margins), centred.
    const qreal maxText = std::max<qreal>(10, area.width() - 40 - 20 - 30 - 8);
    const QFontMetricsF fm(bodySmall_);
    // The huge height leaves only the width limiting the text: an area 400 wide allows 302.
    const QRectF textBounds = fm.boundingRect(QRectF(0, 0, maxText, 1e6), Qt::TextWordWrap, message_);
    const QSizeF box(10 + 30 + 8 + textBounds.width() + 10, 10 + std::max<qreal>(30, textBounds.height()) + 10);
    const QRectF boxRect(center.x() - box.width() / 2, center.y() - box.height() / 2, box.width(), box.height());
    QPainterPath path;
    path.addRoundedRect(boxRect, 8, 8);
    painter->fillPath(path, errorContainer_);
    // Error-outline mark: a ring with an exclamation mark.
    const QRectF icon(boxRect.left() + 10 + 2.5, boxRect.top() + 10 + 2.5, 25, 25);
    painter->setPen(QPen(onErrorContainer_, 2.5));
    painter->drawEllipse(icon);
    painter->drawLine(QPointF(icon.center().x(), icon.top() + 6), QPointF(icon.center().x(), icon.center().y() + 2));
    painter->drawPoint(QPointF(icon.center().x(), icon.bottom() - 6));
    painter->setPen(onErrorContainer_);
    // The extra pixel of width keeps rounding from wrapping the text differently than measured.
    painter->drawText(QRectF(boxRect.left() + 10 + 30 + 8, boxRect.top() + 10, textBounds.width() + 1, box.height()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message_);
}

}  // namespace korvel
