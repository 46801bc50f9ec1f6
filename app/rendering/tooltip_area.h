// The tooltip of the common wrappers: after the pointer rests on the widget for the wait (800 ms for a
// plain tooltip) the style library's tooltip shows the message below the pointer, in the window's overlay;
// it goes when the pointer leaves or presses.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include "rendering/kit/style_view.h"

class QQmlEngine;

namespace korvel {

class ThemeObject;

class TooltipArea : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWaitMs = 800;
    TooltipArea(QQuickItem* owner, QQmlEngine* engine, ThemeObject* theme);
    ~TooltipArea() override;

    void setMessage(const QString& message, int waitMs = kDefaultWaitMs);
    void setTheme(ThemeObject* theme);
    const QString& message() const { return message_; }
    bool isShown() const { return bool(bubble_); }
    // The shown tooltip (a popup of the style library), or null.
    QObject* bubble() const { return bubble_.object(); }

    void hoverEntered(QPointF scenePos);
    void hoverMoved(QPointF scenePos);
    void hoverLeft();

private:
    void show();
    void hide();
    QQuickItem* owner_;
    QPointer<QQmlEngine> engine_;
    QString message_;
    QTimer wait_;
    QPointF pointer_;
    ThemeObject* theme_;
    StyleView bubble_;
};

}  // namespace korvel
