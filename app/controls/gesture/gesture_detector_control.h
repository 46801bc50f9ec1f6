// The "GestureDetector" control: its "content" inside a region that reports the gestures whose "on_" +
// event flag is true (taps, double taps, long presses, drags, scale, hover, enter, exit, scroll,
// right-button drags, multi-touch taps), and shows "mouse_cursor" over it.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class GestureRecognizer;
class PointerArea;

class GestureDetectorControl : public ControlRenderer {
public:
    explicit GestureDetectorControl(ControlWidget& host);
    ~GestureDetectorControl() override;
    void update() override;

    static void registerRenderer();
    // Every event name the control can send.
    static const std::vector<std::string>& eventNames();

    PointerArea* area() const { return area_; }

private:
    PointerArea* area_ = nullptr;
    std::unique_ptr<GestureRecognizer> recognizer_;
    std::unique_ptr<ChildWidgets> content_;
};

}  // namespace korvel
