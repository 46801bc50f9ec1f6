// A scrolling viewport over one child. The child gets an unbounded main axis; the viewport takes the
// space it is given (or the child's size where that is smaller) and clips. The offset is item state:
// it survives updates of the child.
//
// Scrolling happens in activities: a burst of wheel input, an animated move or a jump. Each activity
// reports its start and end; offset changes report themselves in between. Wheel input also reports the
// user's direction (forward: towards the start, reverse: towards the end, idle when it stops) and the
// distance refused at either end (overscroll).
#pragma once

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "rendering/layout/flex_box.h"

class QVariantAnimation;

namespace korvel {

class ScrollBox : public LayoutItem {
    Q_OBJECT
public:
    enum class Direction { Idle, Forward, Reverse };

    explicit ScrollBox(Axis axis, QQuickItem* parent = nullptr);
    ~ScrollBox() override;

    Axis axis() const { return axis_; }
    void setAxis(Axis a);
    // Whether the user may scroll (wheel, drag); the offset can still be set from code.
    void setInteractive(bool interactive);
    double offset() const { return offset_; }
    double maxOffset() const { return maxOffset_; }
    // The viewport's extent along the axis.
    double viewportExtent() const { return axis_ == Axis::Vertical ? height() : width(); }
    void setOffset(double offset);
    // Moves the offset along with content that shifted under the viewport while laying itself out (a
    // lazy list that measured items above the viewport), without reporting a scroll. Called from the
    // content's layout; the offset is kept in range when this layout pass ends.
    void correctOffset(double delta) { offset_ += delta; }

    // A reversed view starts at the end of its content (the bottom or the right): offset 0 shows the
    // content's end, and a growing offset moves towards its start. The content lays itself out mirrored.
    void setReversed(bool reversed);
    bool reversed() const { return reversed_; }
    // Where the viewport stands in the content's own coordinates, from its start.
    double visualOffset() const { return reversed_ ? maxOffset_ - offset_ : offset_; }
    // The offset that puts the viewport's start at this position of the content.
    double offsetForVisual(double visual) const { return reversed_ ? maxOffset_ - visual : visual; }

    // Moves at once, as one activity.
    void jumpTo(double offset);
    // Moves over durationMs with the curve; a later move replaces a running one.
    void animateTo(double offset, int durationMs, const QEasingCurve& curve);
    // Like animateTo, with the target following the end of the content while the move runs.
    void animateToEnd(int durationMs, const QEasingCurve& curve);
    bool isAnimating() const;
    bool isScrolling() const { return active_; }

    // The content's own children that lie wholly outside the viewport are hidden, so that a long
    // column renders only what shows (with this many children or more). uncull() shows them all again,
    // before the content leaves the scroll view.
    static constexpr std::size_t kCullThreshold = 100;
    void uncull();

signals:
    void offsetChanged(double offset);
    void extentChanged();
    void activityStarted();
    void activityEnded();
    void userDirectionChanged(korvel::ScrollBox::Direction direction);
    void overscrolled(double distance, double velocity);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF) override { cull(); }
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeChild(bool cullNow = true);
    void cull();
    void beginActivity();
    void endActivity();
    void stopAnimation();
    void startAnimation(double target, bool followEnd, int durationMs, const QEasingCurve& curve);
    void animationTick();

    Axis axis_;
    bool interactive_ = true;
    bool reversed_ = false;
    double offset_ = 0;
    double maxOffset_ = 0;
    bool active_ = false;
    Direction direction_ = Direction::Idle;
    QTimer wheelIdle_;
    std::unique_ptr<QVariantAnimation> animation_;
    double animFrom_ = 0, animTo_ = 0;
    bool animFollowEnd_ = false;
    int animDuration_ = 0;
    QEasingCurve animCurve_;
    QElapsedTimer animClock_;
    bool culled_ = false;
    // The content's children when they were last culled, and the range of them shown since.
    std::vector<LayoutItem*> culledChildren_;
    std::size_t shownFrom_ = 0, shownTo_ = 0;
};

}  // namespace korvel
