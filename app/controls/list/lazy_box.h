// The content of a lazy collection inside a scroll view: only the items inside the viewport and the
// cache extent around it exist as widgets. The scroll view is this item's layout parent; every move of
// its offset lays the content out again in the same frame, building the items that came into range and
// deleting those that left it. Where the room along the scroll axis is unbounded the collection shrinks
// to its content and builds every item.
//
// Subclasses place the items (a list, a grid) in layoutItems(), given the window of the content to fill.
#pragma once

#include <QMarginsF>
#include <QPointer>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "controls/list/lazy_items.h"
#include "rendering/layout/layout_item.h"
#include "values/enums.h"

namespace korvel {

class ScrollBox;

class LazyBox : public LayoutItem {
    Q_OBJECT
public:
    static constexpr double kDefaultCacheExtent = 250;

    explicit LazyBox(ControlWidget& owner, QQuickItem* parent = nullptr);
    ~LazyBox() override;

    ItemControls& items() { return items_; }
    // Call after changing items().
    void itemsChanged();
    void setAxis(Axis axis);
    Axis axis() const { return axis_; }
    void setPadding(const QMarginsF& padding);
    // Item 0 at the end of the axis (the bottom or the right), the rest towards the start.
    void setReversed(bool reversed);
    bool reversed() const { return reversed_; }
    void setCacheExtent(double extent);
    // Build every item, not only those in range.
    void setBuildAll(bool all);
    // The viewport's extent along the axis (unbounded: shrink to the content), told by the frame before
    // each layout.
    void setViewport(double extent);

    // Keeps the item's widget built wherever the viewport goes (an item being dragged).
    void keepBuilt(std::optional<std::size_t> index);
    // Called after each layout pass (the owner places what it lays over the items).
    std::function<void()> onLaidOut;

    // The widgets built now, and of one item (null when it is not built).
    std::size_t builtCount() const { return widgets_.size(); }
    ControlWidget* builtWidget(std::size_t index) const;
    // The index of a built widget, or -1.
    std::int64_t builtIndex(const ControlWidget* widget) const;
    const std::vector<std::pair<std::size_t, ControlWidget*>>& built() const { return built_; }
    // The scroll view this content is in (null before it is placed in one).
    ScrollBox* scrollBox() const;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

    struct Window {
        double start, end;  // content coordinates along the axis to fill
        bool all;           // every item
    };
    // Builds (through take()) and places the items for the window; gives the content's extent along the
    // axis. `cross` is the room across the axis, inside the padding (unbounded possible).
    virtual double layoutItems(const Window& window, double cross) = 0;
    // Called when the items changed (keys may have moved).
    virtual void onItemsChanged() {}

    ControlWidget* take(std::size_t index);
    bool vertical() const { return axis_ == Axis::Vertical; }
    // The padding before item 0 and after the last item (the padding keeps its sides when reversed).
    double mainStartPadding() const {
        return vertical() ? (reversed_ ? padding_.bottom() : padding_.top())
                          : (reversed_ ? padding_.right() : padding_.left());
    }
    double mainEndPadding() const {
        return vertical() ? (reversed_ ? padding_.top() : padding_.bottom())
                          : (reversed_ ? padding_.left() : padding_.right());
    }
    double crossStartPadding() const { return vertical() ? padding_.left() : padding_.top(); }
    // Places an item at a position along the axis and across it (padding included by the caller), as
    // measured from the start of the collection (from its end, mirrored, when reversed).
    void place(LayoutItem* item, double main, double cross);
    // The offset changed by this much while laying out (content measured above the viewport).
    void correctScroll(double delta);

    ItemControls items_;
    ItemWidgets widgets_;
    std::vector<std::pair<std::size_t, ControlWidget*>> built_;  // this pass, by index

private:
    void connectScrollBox();

    Axis axis_ = Axis::Vertical;
    QMarginsF padding_;
    double cacheExtent_ = kDefaultCacheExtent;
    double viewport_ = -1;
    std::optional<std::size_t> kept_;
    bool buildAll_ = false;
    bool reversed_ = false;
    // A reversed collection knows where its end is only once every item of the pass is laid out: the
    // placements wait here until then. After that, the extent to mirror later placements in.
    bool holdPlacements_ = false;
    std::vector<std::tuple<QPointer<LayoutItem>, double, double>> held_;
    double mirrorExtent_ = 0;
    QPointer<ScrollBox> connectedBox_;
};

}  // namespace korvel
