// Drags its one child's content along an axis: a press anywhere inside (on an item that takes it too)
// becomes a swipe once it moves past the slop along the axis, and from then on the pointer is the
// swipe's (the item's own press is cancelled). The owner moves what shows as the swipe goes and decides
// where it settles on release, given the velocity along the axis (pixels per second, positive towards
// the end). Presses compete through PointerCompetition, so a tap stays the item's.
#pragma once

#include <QElapsedTimer>
#include <functional>

#include "controls/gesture/pointer_competition.h"
#include "rendering/layout/layout_item.h"
#include "values/enums.h"

namespace korvel {

class SwipeBox : public LayoutItem, public PointerCompetitor {
    Q_OBJECT
public:
    static constexpr double kMouseSlop = 4;
    static constexpr double kTouchSlop = 18;

    explicit SwipeBox(QQuickItem* parent = nullptr);
    void setAxis(Axis axis) { axis_ = axis; }
    void setEnabledSwipe(bool enabled);

    // The swipe started, moved by `delta` along the axis since the last call (positive: the pointer went
    // towards the end, so the content moves back), and ended with a velocity.
    std::function<void()> onStart;
    std::function<void(double delta)> onMove;
    std::function<void(double velocity)> onEnd;
    bool swiping() const { return swiping_; }

    // PointerCompetitor
    bool competesFor(const PointerSample& s) const override;
    void competitorPress(const PointerSample& s) override;
    bool competitorMove(const PointerSample& s) override;
    void competitorRelease(const PointerSample& s) override;
    void competitorYield() override {}
    void competitorCancel() override;
    bool competitorWouldClaim(const PointerSample& s) const override;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    double along(QPointF p) const { return axis_ == Axis::Horizontal ? p.x() : p.y(); }
    void finish(bool released);

    PointerCompetition* competition_;
    Axis axis_ = Axis::Horizontal;
    bool enabled_ = true;
    bool pressed_ = false, swiping_ = false;
    double slop_ = kMouseSlop;
    QPointF pressAt_;
    double last_ = 0;
    // The velocity from the last few moves.
    double velocity_ = 0;
    QElapsedTimer clock_;
    qint64 lastMs_ = 0;
};

}  // namespace korvel
