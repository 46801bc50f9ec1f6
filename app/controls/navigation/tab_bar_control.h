// "TabBar": the tabs of the enclosing tab set ("Tab" children with a label and an icon; any other control
// is put into a plain tab), either scrolling along at their natural widths or dividing the bar's width,
// with the indicator that follows the tab set's selection as it moves and a divider line below. A tap
// moves the selection (and sends "click" with the tab's index); hovering sends "hover". Outside a tab
// set, or with a number of tabs other than the set's length, it shows an error box.
#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class BarBox;
class ChildWidgets;
class ControlWidget;
class RectItem;
class ScrollBox;
class TabController;

class TabBarControl : public ControlRenderer {
public:
    explicit TabBarControl(ControlWidget& host);
    ~TabBarControl() override;
    void update() override;
    static void registerRenderer();

    QQuickItem* tabItem(std::size_t index) const;
    RectItem* indicator() const { return indicator_; }

private:
    struct Tab {
        std::unique_ptr<StyleView> view;
        QPointer<ControlWidget> content;  // a control shown in the tab (a label control or a plain tab)
        double height = -1;
    };
    QSizeF measure(const LayoutConstraints& c);
    void arrange(QSizeF size);
    void placeIndicator();
    void connectController(TabController* controller);
    void tap(std::size_t index);

    ScrollBox* scroll_ = nullptr;
    BarBox* row_ = nullptr;
    RectItem* indicator_ = nullptr;
    RectItem* divider_ = nullptr;
    std::vector<Tab> tabs_;
    std::unique_ptr<ChildWidgets> contents_;
    QPointer<TabController> controller_;
    bool scrollable_ = true;
    int alignment_ = 0;  // TabAlignment
    bool labelIndicator_ = true;
    double indicatorThickness_ = 2;
    QMarginsF indicatorPadding_;
    double dividerHeight_ = 1;
};

}  // namespace korvel
