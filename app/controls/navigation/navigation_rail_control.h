// "NavigationRail": the side rail: "leading" above, the destinations (icon, selected icon, label) grouped
// at "group_alignment" (-1 top, 0 centre, 1 bottom), "trailing" after them, over the rail's surface.
// Narrow (80 wide, labels by "label_type") or "extended" (labels beside the icons). A click on a
// destination writes "selected_index" (with notification), reports it, then sends "change"; none
// selected when "selected_index" is none. Needs a bounded height (or shows the unbounded-height error).
#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "controls/navigation/destination_support.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class BoundedAxisBox;
class ChildWidgets;
class ErrorControl;

class NavigationRailControl : public ValueControl {
public:
    explicit NavigationRailControl(ControlWidget& host);
    ~NavigationRailControl() override;
    static void registerRenderer();

    QQuickItem* destinationItem(std::size_t index) const;
    BoundedAxisBox* frame() const { return frame_; }
    BarBox* bar() const { return box_; }

protected:
    void apply() override;

private:
    struct Destination {
        std::unique_ptr<StyleView> view;
        QPointer<ErrorControl> error;  // shown instead of the view without a label
    };
    void choose(std::size_t index);
    QSizeF measure(const LayoutConstraints& c);
    void arrange(QSizeF size);
    QQuickItem* slot(std::size_t index) const;

    BoundedAxisBox* frame_ = nullptr;
    BarBox* box_ = nullptr;
    StyleView surface_;
    std::vector<Destination> items_;
    std::vector<ControlPtr> destinations_;
    std::unique_ptr<ChildWidgets> leading_, trailing_;
    ControlWatch watch_;
    bool extended_ = false;
    double minWidth_ = 80, minExtendedWidth_ = 256, groupAlignment_ = -1;
};

}  // namespace korvel
