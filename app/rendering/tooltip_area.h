// The tooltip of the common wrappers: after the pointer rests on the widget for the wait (800 ms for a
// plain tooltip) the message shows below the pointer, above everything else; it goes when the pointer
// leaves or presses.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

class QQmlEngine;

namespace korvel {

class TooltipArea : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWaitMs = 800;
    explicit TooltipArea(QQuickItem* owner, QQmlEngine* engine);
    ~TooltipArea() override;

    void setMessage(const QString& message, int waitMs = kDefaultWaitMs);
    const QString& message() const { return message_; }
    bool isShown() const { return bubble_ != nullptr; }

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
    QPointer<QQuickItem> bubble_;
};

}  // namespace korvel
