#include "rendering/loading_page.h"

#include <QPainter>

namespace korvel {

LoadingPage::LoadingPage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void LoadingPage::setMessage(const QString& message) {
    if (message == message_) return;
    message_ = message;
    update();
}

void LoadingPage::setError(const QString& error) {
    if (error == error_) return;
    error_ = error;
    update();
}

void LoadingPage::paint(QPainter* painter) {
    const QRectF area = boundingRect();
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    if (!error_.isEmpty()) {
        painter->setPen(QColor(0xB3, 0x26, 0x1E));
        painter->drawText(area.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, error_);
        return;
    }
    const QPointF center = area.center();
    const QRectF ring(center.x() - 18, center.y() - 18, 36, 36);
    painter->setPen(QPen(QColor(0xE6, 0xE0, 0xE9), 4));
    painter->drawEllipse(ring);
    painter->setPen(QPen(QColor(0x67, 0x50, 0xA4), 4, Qt::SolidLine, Qt::RoundCap));
    painter->drawArc(ring, 90 * 16, -100 * 16);
    if (!message_.isEmpty()) {
        painter->setPen(QColor(0x1D, 0x1B, 0x20));
        painter->drawText(QRectF(area.left() + 20, ring.bottom() + 16, area.width() - 40, 60),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, message_);
    }
}

}  // namespace korvel
