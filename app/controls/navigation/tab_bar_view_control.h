// "TabBarView": one page per tab of the enclosing tab set, side by side; the pages follow the set's
// selection as it moves (and a horizontal drag swipes between them). Each page takes "viewport_fraction"
// of the width. Outside a tab set, with a number of pages other than the set's length, or with unbounded
// height (unless it expands), it shows an error box.
#pragma once

#include <QPointer>
#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class BoundedAxisBox;
class ChildWidgets;
class PagesBox;
class SwipeBox;
class TabController;

class TabBarViewControl : public ControlRenderer {
public:
    explicit TabBarViewControl(ControlWidget& host);
    ~TabBarViewControl() override;
    void update() override;
    static void registerRenderer();

    BoundedAxisBox* frame() const { return frame_; }
    PagesBox* pages() const { return pages_; }

private:
    BoundedAxisBox* frame_ = nullptr;
    PagesBox* pages_ = nullptr;
    SwipeBox* swipe_ = nullptr;
    std::unique_ptr<ChildWidgets> children_;
    QPointer<TabController> controller_;
};

}  // namespace korvel
