// "Tabs": a tab set. It holds one TabController for its "length" tabs that the "TabBar"s and
// "TabBarView"s inside its "content" share (they find it through their logical parents). The Python side
// moves the selection with "selected_index" (negative counts from the end) or the "move_to" method; every
// move, by the user or by code, ends with "selected_index" written and reported and one "change", when the
// selection comes to rest.
//
// "Tab": one tab's label and icon, shown by a tab bar; alone it shows as a tab button.
#pragma once

#include <memory>

#include "controls/navigation/tab_controller.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ChildWidgets;
class PaddedBox;

class TabsControl : public ControlRenderer {
public:
    explicit TabsControl(ControlWidget& host);
    ~TabsControl() override;
    void update() override;
    static void registerRenderer();

    TabController& controller() { return controller_; }
    // The tab set around a widget: the nearest logical ancestor that renders "Tabs", or null.
    static TabsControl* enclosing(const ControlWidget& widget);

private:
    void onSettled(int index);
    void onMethod(const std::string& name, const Value& args, MethodReply reply);
    int clampedIndex(int length) const;

    PaddedBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    TabController controller_;
    bool started_ = false;
    int lastSettled_ = 0;
};

class TabControl : public ControlRenderer {
public:
    explicit TabControl(ControlWidget& host);
    Wrappers wrappers() const override { return Wrappers::Base; }
    void update() override;
    static void registerRenderer();

private:
    StyleView view_;
};

}  // namespace korvel
