// "NavigationDrawer": the content a screen's drawer slides in (or a drawer-styled column anywhere): its
// "controls" top to bottom, each "NavigationDrawerDestination" as a destination pill (icon, selected
// icon, label, disabled) and any other control as itself. The drawer's surface is 360 wide at most and
// scrolls when its content is taller. "selected_index" counts destinations only; a click on one writes it
// (with notification), reports it, then sends "change".
#pragma once

#include <memory>
#include <vector>

#include "controls/navigation/destination_support.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class ChildWidgets;
class ScrollBox;

class NavigationDrawerControl : public ValueControl {
public:
    explicit NavigationDrawerControl(ControlWidget& host);
    ~NavigationDrawerControl() override;
    static void registerRenderer();

    // The view of the destination with this index among destinations (tests).
    QQuickItem* destinationItem(std::size_t index) const;

protected:
    void apply() override;

private:
    struct Entry {
        ControlPtr control;
        std::unique_ptr<StyleView> view;  // destinations
        QPointer<ControlWidget> widget;   // any other control
        std::size_t destination = 0;      // index among destinations
    };
    void choose(std::size_t destination);

    BarBox* box_ = nullptr;
    ScrollBox* scroll_ = nullptr;
    BarBox* column_ = nullptr;
    StyleView surface_;
    std::vector<Entry> entries_;
    std::unique_ptr<ChildWidgets> others_;
    ControlWatch watch_;
    QMarginsF tilePadding_{12, 0, 12, 0};
};

}  // namespace korvel
