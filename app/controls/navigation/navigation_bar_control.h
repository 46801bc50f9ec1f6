// "NavigationBar": the bottom navigation bar, one destination per "NavigationBarDestination" child (icon,
// selected icon, label, disabled) over the bar's surface; the selected one shows the indicator pill.
// A click on a destination writes "selected_index" (with notification), reports it, then sends "change".
// A disabled bar takes no choices. "NavigationBarDestination" alone shows one destination.
//
// "CupertinoNavigationBar" (and an adaptive "NavigationBar" on an Apple platform) is the iOS-style tab
// bar: icons over small labels in the active or inactive color, a hairline border on top.
#pragma once

#include <memory>
#include <vector>

#include "controls/navigation/destination_support.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class RectItem;

class NavigationBarControl : public ValueControl {
public:
    explicit NavigationBarControl(ControlWidget& host, bool cupertino = false);
    static void registerRenderer();
    // The destination views (tests).
    QQuickItem* destinationItem(std::size_t index) const;
    std::size_t destinationCount() const { return items_.size(); }

protected:
    void apply() override;

private:
    void choose(std::size_t index);
    void applyCupertino(const Props& p, StyleView& view);

    const bool alwaysCupertino_;
    bool cupertino_ = false;
    BarBox* box_ = nullptr;
    RectItem* border_ = nullptr;
    StyleView surface_;
    std::vector<std::unique_ptr<StyleView>> items_;
    std::vector<ControlPtr> destinations_;
    ControlWatch watch_;
    double height_ = 80;
};

class CupertinoNavigationBarControl : public NavigationBarControl {
public:
    explicit CupertinoNavigationBarControl(ControlWidget& host) : NavigationBarControl(host, true) {}
    static void registerRenderer();
};

class NavigationBarDestinationControl : public ControlRenderer {
public:
    explicit NavigationBarDestinationControl(ControlWidget& host);
    Wrappers wrappers() const override { return Wrappers::Base; }
    void update() override;
    static void registerRenderer();

private:
    BarBox* box_ = nullptr;
    StyleView view_;
};

// Writes a destination control's icon, selected icon and label into a destination view.
void applyDestination(StyleView& view, const Control& destination, const RenderContext& context);

}  // namespace korvel
