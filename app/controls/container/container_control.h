// The "Container" control: a decorated box (fill, gradient, image, border, radius or circle, shadows,
// blend mode, foreground decoration) around its "content", with padding, alignment and clipping. It is
// clickable when it asks for "click", "tap_down", "long_press" or "hover" or has a "url": with "ink" the
// press shows a splash clipped to the box. With "animate", changes of padding, alignment, fill color and
// corner radii move smoothly and "animation_end" reports "container".
#pragma once

#include <QColor>
#include <memory>
#include <optional>

#include "rendering/control_renderer.h"
#include "values/decoration.h"

namespace korvel {

class ChildWidgets;
class ContainerBox;
class GestureRecognizer;
class ImplicitAnimation;

class ContainerControl : public ControlRenderer {
public:
    explicit ContainerControl(ControlWidget& host);
    ~ContainerControl() override;
    void update() override;

    static void registerRenderer();

    ContainerBox* box() const { return box_; }

private:
    void onGesture(const std::string& name, const Value& data);
    void openUrl();
    void applyAnimated(const std::vector<double>& v);

    ContainerBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    std::unique_ptr<GestureRecognizer> recognizer_;
    std::unique_ptr<ImplicitAnimation> animation_;
    std::optional<BoxDecoration> decoration_;  // the target decoration
    QMarginsF padding_;
    std::optional<Alignment> alignment_;
};

}  // namespace korvel
