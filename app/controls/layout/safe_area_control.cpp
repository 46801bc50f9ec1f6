/*
 * Turns the control's flags and minimum_padding into one padding and hands it to a PaddedBox
 * around a single content widget. update() creates the box once, since the content is built as its
 * child, and then resolves the padding anew each time. pageInsets() gives zeros, so here
 * resolvePadding() comes down to the larger of zero and the minimum.
 */
#include "controls/layout/safe_area_control.h"

#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/layout/padded_box.h"
#include "values/geometry.h"

namespace korvel {

SafeAreaControl::SafeAreaControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

SafeAreaControl::~SafeAreaControl() { content_.reset(); }

SafeAreaControl::Insets SafeAreaControl::pageInsets() {
    // Desktop windows have no notches, system bars or on-screen keyboard inside them.
    return {};
}

QMarginsF SafeAreaControl::resolvePadding(const Control& c, const Insets& insets) {
    const QMarginsF minimum = parseEdgeInsets(c.property("minimum_padding"), QMarginsF()).value();
    QMarginsF media = insets.padding;
    if (c.getBool("maintain_bottom_view_padding"))
        media.setBottom(std::max(media.bottom(), insets.viewPadding.bottom()));
    // An inset of 24 with a minimum of 10 gives 24; with the side's flag off it gives 10. A side
    // whose flag is missing counts as on.
    auto side = [&](const char* key, double inset, double min) {
        return std::max(c.getBool(key, true) ? inset : 0.0, min);
    };
    return {side("avoid_intrusions_left", media.left(), minimum.left()),
            side("avoid_intrusions_top", media.top(), minimum.top()),
            side("avoid_intrusions_right", media.right(), minimum.right()),
            side("avoid_intrusions_bottom", media.bottom(), minimum.bottom())};
}

void SafeAreaControl::update() {
    const Control& c = control();
    if (!box_) {
        box_ = new PaddedBox();
        setRoot(box_);
    }
    ControlWidget* content = content_->buildWidget(c, "content", box_);
    if (!content) {
        // Emptied before the throw, so the box does not keep laying out content from an earlier
        // update.
        box_->setLayoutChildren({});
        throw KorvelError("SafeArea.content must be provided and visible");
    }
    box_->setPadding(resolvePadding(c, pageInsets()));
    box_->setLayoutChildren({content});
}

}  // namespace korvel
