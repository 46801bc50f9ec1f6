#include "rendering/layout/layout_item.h"

#include <algorithm>

namespace korvel {

namespace {

// The layout children follow one another among the child items, in layout order: what stacking each after
// the one before it would give.
bool inPaintOrder(const QList<QQuickItem*>& items, const std::vector<LayoutItem*>& children) {
    if (children.empty()) return true;
    const qsizetype first = items.indexOf(children.front());
    if (first < 0 || items.size() - first < qsizetype(children.size())) return false;
    for (std::size_t k = 1; k < children.size(); ++k)
        if (items[first + qsizetype(k)] != children[k]) return false;
    return true;
}

}  // namespace

LayoutItem::LayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

LayoutItem::~LayoutItem() {
    for (LayoutItem* c : children_) c->parentLayout_ = nullptr;
    if (parentLayout_) {
        // A layout child appears once: stop at it (a parent deleting its children front to back then
        // finds each one first).
        auto& siblings = parentLayout_->children_;
        if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) siblings.erase(it);
        auto& dirty = parentLayout_->dirtyChildren_;
        dirty.erase(std::remove(dirty.begin(), dirty.end(), this), dirty.end());
    }
}

QSizeF LayoutItem::layout(const LayoutConstraints& constraints) {
    if (!dirty_ && constraints == constraints_) return size();
    if (constraints != constraints_) selfDirty_ = true;
    constraints_ = constraints;
    inLayout_ = true;
    const QSizeF s = constraints.constrain(performLayout(constraints));
    setSize(s);
    inLayout_ = false;
    dirty_ = false;
    selfDirty_ = false;
    dirtyChildren_.clear();
    didLayout(s);
    return s;
}

void LayoutItem::markNeedsLayout() {
    selfDirty_ = true;
    markDirty();
}

void LayoutItem::childNeedsLayout(LayoutItem* child) {
    if (!selfDirty_) {
        // Past a few, a full pass is as cheap as tracking them.
        if (dirtyChildren_.size() < 16)
            dirtyChildren_.push_back(child);
        else
            selfDirty_ = true;
    }
    markDirty();
}

void LayoutItem::markDirty() {
    if (dirty_) {
        // Already dirty: a pending boundary has been scheduled, unless we are dirty because we never ran.
        if (!parentLayout_) polish();
        return;
    }
    dirty_ = true;
    if (parentLayout_ && !isRelayoutBoundary())
        parentLayout_->childNeedsLayout(this);
    else
        polish();
}

bool LayoutItem::isRelayoutBoundary() const { return constraints_.isTight() && constraints_.minWidth >= 0; }

void LayoutItem::updatePolish() {
    // A root given constraints is polished when they change too, with nothing in it dirty. (An item that
    // a lazy box lays out by hand has no layout parent and no root constraints of its own.)
    if (!parentLayout_ && rare_ && rare_->rootConstraints) return layoutNow();
    if (!dirty_) return;
    if (parentLayout_) {
        // A relayout boundary: same constraints, so the size stays and only the subtree is laid out again.
        if (parentLayout_->needsLayout()) return;  // the parent's pass covers us
        layout(constraints_.minWidth < 0 ? LayoutConstraints{} : constraints_);
        return;
    }
    layoutNow();
}

void LayoutItem::layoutNow() {
    if (parentLayout_) {
        if (dirty_) layout(constraints_.minWidth < 0 ? LayoutConstraints{} : constraints_);
        return;
    }
    if (!dirty_ && constraints_ == rootConstraints()) return;
    const QSizeF s = layout(rootConstraints());
    setImplicitSize(s.width(), s.height());
}

LayoutConstraints LayoutItem::rootConstraints() const {
    return rare_ && rare_->rootConstraints ? *rare_->rootConstraints : LayoutConstraints{};
}

void LayoutItem::setRootConstraints(const LayoutConstraints& c) {
    if (rare_ && rare_->rootConstraints == c) return;
    if (!rare_) rare_ = std::make_unique<Rare>();
    rare_->rootConstraints = c;
    if (!parentLayout_) polish();
}

void LayoutItem::setLayoutChildren(std::vector<LayoutItem*> children) {
    if (children == children_) return;
    for (LayoutItem* c : children_)
        if (std::find(children.begin(), children.end(), c) == children.end()) c->parentLayout_ = nullptr;
    children_ = std::move(children);
    for (LayoutItem* c : children_) {
        if (c->parentLayout_ && c->parentLayout_ != this) {
            auto& other = c->parentLayout_->children_;
            other.erase(std::remove(other.begin(), other.end(), c), other.end());
            c->parentLayout_->markNeedsLayout();
        }
        c->parentLayout_ = this;
        if (c->parentItem() != this) c->setParentItem(this);
    }
    // Keep paint order equal to layout order (later children on top). Restacking one item searches the
    // child list, so it is done only when the order differs (new children are appended in order).
    if (!inPaintOrder(childItems(), children_)) {
        QQuickItem* previous = nullptr;
        for (LayoutItem* c : children_) {
            if (previous) c->stackAfter(previous);
            previous = c;
        }
    }
    markNeedsLayout();
}

void LayoutItem::appendLayoutChild(LayoutItem* child) {
    auto next = children_;
    next.push_back(child);
    setLayoutChildren(std::move(next));
}

void LayoutItem::removeLayoutChild(LayoutItem* child) {
    auto next = children_;
    next.erase(std::remove(next.begin(), next.end(), child), next.end());
    setLayoutChildren(std::move(next));
}

void LayoutItem::setFlex(int flex, FlexFit fit) {
    if (flex == flex_ && fit == fit_) return;
    flex_ = flex;
    fit_ = fit;
    if (parentLayout_) parentLayout_->markNeedsLayout();
}

const EdgeInsetsOpt& LayoutItem::positioned() const {
    static const EdgeInsetsOpt none;
    return rare_ ? rare_->positioned : none;
}

void LayoutItem::setPositioned(const EdgeInsetsOpt& p) {
    if (p == positioned()) return;
    if (!rare_) rare_ = std::make_unique<Rare>();
    rare_->positioned = p;
    if (parentLayout_) parentLayout_->markNeedsLayout();
}

void LayoutItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemParentHasChanged && parentLayout_ && data.item != parentLayout_) {
        auto& siblings = parentLayout_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parentLayout_->markNeedsLayout();
        parentLayout_ = nullptr;
    }
    if (change == ItemSceneChange && data.window && dirty_ && !parentLayout_) polish();
    QQuickItem::itemChange(change, data);
}

}  // namespace korvel
