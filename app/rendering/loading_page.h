// The page's screen while it has no views: on a transparent background, a box in the theme's surface color
// with, while loading, a spinning progress ring (30 by 30, stroke 3) and the message under it; when not
// loading and a message is given (the session's error), the message in an error box (20 margin, 10 padding,
// radius 8, the scheme's error-container color) after an error-outline mark; otherwise nothing.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QTimer>

namespace korvel {

struct Theme;

class LoadingPage : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit LoadingPage(QQuickItem* parent = nullptr);

    bool isLoading() const { return loading_; }
    const QString& message() const { return message_; }
    void setState(bool loading, const QString& message);
    void setTheme(const Theme& theme);

    void paint(QPainter* painter) override;

private:
    bool loading_ = true;
    QString message_;
    QColor surface_ = QColor(0xFE, 0xF7, 0xFF);
    QColor primary_ = QColor(0x67, 0x50, 0xA4);
    QColor track_ = QColor(0xE6, 0xE0, 0xE9);
    QColor onSurface_ = QColor(0x1D, 0x1B, 0x20);
    QColor errorContainer_ = QColor(0xF9, 0xDE, 0xDC);
    QColor onErrorContainer_ = QColor(0x41, 0x0E, 0x0B);
    QFont bodySmall_;
    QTimer spin_;
    int angle_ = 0;
};

}  // namespace korvel
