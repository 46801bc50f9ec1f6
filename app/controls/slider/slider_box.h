// Hosts a slider view and, for the interaction modes the view's own pointer handling cannot give (it
// jumps to the press point and follows the pointer from there), takes the pointer itself:
// - "tapOnly": a press moves the value to the pointer; dragging does nothing;
// - "slideOnly": a press does nothing; a drag past the drag distance moves the value by the distance
//   dragged (not to the pointer);
// - "slideThumb": the same, but only for a drag that starts on the thumb.
// In the default mode ("tapAndSlide") the view keeps the pointer. Keyboard input always stays the view's.
//
// The box reports positions along the track (0 to 1); the renderer turns them into values.
#pragma once

#include <functional>

#include "rendering/layout/implicit_size_box.h"
#include "values/enums.h"

namespace korvel {

class SliderBox : public ImplicitSizeBox {
    Q_OBJECT
public:
    explicit SliderBox(QQuickItem* parent = nullptr);

    void setInteraction(SliderInteraction mode);
    SliderInteraction interaction() const { return mode_; }

    // A user interaction began, the position changed, the interaction ended.
    std::function<void()> onStart;
    std::function<void(double position)> onMove;
    std::function<void()> onEnd;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    // Track geometry of the view in this box's coordinates: where position 0 is and the length of travel.
    double trackStart() const;
    double travel() const;
    double positionAt(double x) const;
    double viewPosition() const;
    bool onThumb(QPointF p) const;
    void begin();
    void finish();

    SliderInteraction mode_ = SliderInteraction::TapAndSlide;
    QPointF pressPoint_;
    double startPosition_ = 0;
    bool tracking_ = false;  // the press may become an interaction
    bool active_ = false;    // onStart was reported
};

}  // namespace korvel
