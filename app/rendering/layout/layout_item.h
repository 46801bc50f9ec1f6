// Base of every item that takes part in the box layout.
//
// The parent calls layout(constraints) on each child, the child answers its size (and sets it on itself);
// the parent then places the child with setPosition(). A child whose layout inputs have not changed
// answers from its cache without touching its own children, so a relayout walks only dirty paths.
//
// markNeedsLayout() marks this item and its ancestors dirty up to the nearest relayout boundary (an item
// whose size cannot change: tight constraints, or a root); the boundary schedules itself with polish(),
// and the layout runs once per frame in updatePolish().
#pragma once

#include <QQuickItem>
#include <memory>
#include <optional>
#include <vector>

#include "rendering/layout/layout_constraints.h"

namespace korvel {

// How a child of a flex layout fills its share of the free space.
enum class FlexFit { Tight, Loose };

// Distances from the edges of a positioning parent (a stack), each set or not; negative distances
// place the child past the edge.
struct EdgeInsetsOpt {
    std::optional<double> left, top, right, bottom;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const EdgeInsetsOpt&) const = default;
};

class LayoutItem : public QQuickItem {
    Q_OBJECT
public:
    explicit LayoutItem(QQuickItem* parent = nullptr);
    ~LayoutItem() override;

    // Lays this item out within the constraints and gives its size.
    QSizeF layout(const LayoutConstraints& constraints);
    void markNeedsLayout();
    bool needsLayout() const { return dirty_; }
    const LayoutConstraints& constraints() const { return constraints_; }

    // Layout children, in order (they are also visual children of this item).
    const std::vector<LayoutItem*>& layoutChildren() const { return children_; }
    void setLayoutChildren(std::vector<LayoutItem*> children);
    void appendLayoutChild(LayoutItem* child);
    void removeLayoutChild(LayoutItem* child);
    LayoutItem* parentLayoutItem() const { return parentLayout_; }

    // Data read by the parent's layout.
    int flex() const { return flex_; }
    FlexFit flexFit() const { return fit_; }
    void setFlex(int flex, FlexFit fit);
    const EdgeInsetsOpt& positioned() const;
    void setPositioned(const EdgeInsetsOpt& p);

    // A root (no layout parent) lays itself out with these constraints; by default the item's own size
    // when it has one, else unbounded. The size it takes becomes its implicit size.
    void setRootConstraints(const LayoutConstraints& c);

    // Runs pending layout now (tests, benchmarks, grabbing).
    void layoutNow();

protected:
    // Lays the children out and gives this item's size; the result is constrained by the caller.
    virtual QSizeF performLayout(const LayoutConstraints& constraints) = 0;
    // Called after the size was set by a layout pass.
    virtual void didLayout(QSizeF) {}

    // During performLayout: whether only some children asked for a new layout since the last pass, with
    // the same constraints and nothing of this item's own changed; those children are listed. A layout
    // may then redo only what those children affect.
    bool onlyChildrenDirty() const { return !selfDirty_ && !dirtyChildren_.empty(); }
    const std::vector<LayoutItem*>& dirtyChildren() const { return dirtyChildren_; }

    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    LayoutConstraints rootConstraints() const;
    bool isRelayoutBoundary() const;
    void markDirty();
    void childNeedsLayout(LayoutItem* child);

    std::vector<LayoutItem*> children_;
    LayoutItem* parentLayout_ = nullptr;
    LayoutConstraints constraints_{-1, -1, -1, -1};
    bool dirty_ = true;
    bool selfDirty_ = true;
    std::vector<LayoutItem*> dirtyChildren_;
    bool inLayout_ = false;
    int flex_ = 0;
    FlexFit fit_ = FlexFit::Tight;
    // What few items have: root constraints (roots) and a position in a stack. Made on first use, so
    // that the items of a page (several per control) do not each carry them.
    struct Rare {
        std::optional<LayoutConstraints> rootConstraints;
        EdgeInsetsOpt positioned;
    };
    std::unique_ptr<Rare> rare_;
};

}  // namespace korvel
