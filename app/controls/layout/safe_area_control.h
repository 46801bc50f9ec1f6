// "SafeArea": pads its content away from the system's intrusions (notches, bars, the on-screen
// keyboard) on the sides it is asked to, and by "minimum_padding" at least on every side. A desktop
// window has no intrusions, so there the page media padding is zero and the minimum is what counts.
#pragma once

#include <QMarginsF>
#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class PaddedBox;

class SafeAreaControl : public ControlRenderer {
public:
    explicit SafeAreaControl(ControlWidget& host);
    ~SafeAreaControl() override;
    void update() override;

    // The page's insets from system intrusions: `padding` (what is covered now) and `viewPadding`
    // (what the hardware covers, the keyboard left out).
    struct Insets {
        QMarginsF padding, viewPadding;
    };
    static Insets pageInsets();
    // The padding for the control's flags over the given insets.
    static QMarginsF resolvePadding(const Control& c, const Insets& insets);

private:
    std::unique_ptr<ChildWidgets> content_;
    PaddedBox* box_ = nullptr;
};

}  // namespace korvel
