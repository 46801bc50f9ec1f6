// The "Container" control: a decorated box (fill, gradient, image, border, radius or circle, shadows,
// blend mode, foreground decoration) around its "content", with padding, alignment and clipping. It is
// clickable when it asks for "click", "tap_down", "long_press" or "hover" or has a "url": with "ink" the
// press shows a splash clipped to the box. "blur" blurs what lies behind the box (within its shape) and
// "color_filter" blends one color over the box and its content. With "animate", changes of size, margin,
// padding, alignment and the decoration (fill, gradient, border, radii, shadows) move smoothly and
// "animation_end" reports "container".
#pragma once

#include <QColor>
#include <memory>
#include <optional>

#include "rendering/control_renderer.h"
#include "rendering/kit/layer_effect.h"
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
    // The animated decoration, only while "animate" is set (a decoration takes some 650 bytes): from ->
    // target, the shown one in between; the generation counts targets (the animation moves its last value
    // from generationStart to generation).
    struct DecorationBlend {
        std::optional<BoxDecoration> from, target, shown;
        double generation = 0, generationStart = 0;
    };
    std::unique_ptr<DecorationBlend> blend_;
    QMarginsF padding_;
    std::optional<Alignment> alignment_;
    std::unique_ptr<LayerEffect> filter_;  // the color filter, on the box
};

}  // namespace korvel
