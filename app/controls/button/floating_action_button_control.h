// The "FloatingActionButton": with `icon` and `content` the extended button (icon and label side by side),
// with only `content` a round button holding it, with only `icon` a round icon button (small when `mini`).
// Colors, elevations by state and the shape override the Material 3 look. A press opens `url` and sends
// "click"; Enter and Space activate it while focused.
#pragma once

#include <QPointer>
#include <memory>

#include "controls/button/button_interaction.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class ImplicitSizeBox;

class FloatingActionButtonControl : public ControlRenderer {
public:
    explicit FloatingActionButtonControl(ControlWidget& host);
    ~FloatingActionButtonControl() override;
    void update() override;
    static void registerRenderer();

    QQuickItem* view() const { return view_.item(); }

private:
    QPointer<ImplicitSizeBox> box_;
    ButtonInteraction interaction_;
    StyleView view_;
    std::unique_ptr<ChildWidgets> label_, leading_;
    bool autofocusDone_ = false;
};

}  // namespace korvel
