/*
 * Compares the requested pages with the current ones, deletes those that left and starts the
 * transition of a changed top. pages_ holds the requested stack, while a popped top lives on in
 * leaving_ until its transition calls finishLeaving(), so page() and top() no longer find it. Both
 * lists are laid out together, and updateVisibility() decides from them what is shown.
 */
#include "rendering/navigator/navigator.h"

#include <algorithm>

namespace korvel {

namespace {

bool listed(const std::vector<AnimatedTransitionPage*>& v, AnimatedTransitionPage* p) {
    return std::find(v.begin(), v.end(), p) != v.end();
}

}  // namespace

Navigator::Navigator(QQuickItem* parent) : LayoutItem(parent) { setClip(true); }

Navigator::~Navigator() = default;

AnimatedTransitionPage* Navigator::page(const std::string& key) const {
    for (AnimatedTransitionPage* p : pages_)
        if (p->key() == key) return p;
    return nullptr;
}

bool Navigator::transitionRunning() const {
    if (!leaving_.empty()) return true;
    return std::any_of(pages_.begin(), pages_.end(), [](auto* p) { return p->transitionRunning(); });
}

void Navigator::setPages(std::vector<AnimatedTransitionPage*> pages, PageTransition kind) {
    AnimatedTransitionPage* oldTop = top();
    const std::vector<AnimatedTransitionPage*> old = pages_;
    pages_ = std::move(pages);
    AnimatedTransitionPage* newTop = top();

    for (AnimatedTransitionPage* p : old) {
        if (listed(pages_, p)) continue;
        // The old top goes with its transition when it uncovers a page that was already there.
        if (p == oldTop && newTop && listed(old, newTop) && p->animates()) {
            // Going from [A, B] to [A] keeps B here until its run ends; going to [A, C] deletes B
            // at once, as C was not there before. B is listed before the run starts, because with
            // kind None finishLeaving() is called before runTransition() returns.
            leaving_.push_back(p);
            // Pages have z from 0 to size - 1, so the leaving page is above them: one page and one
            // leaving give 2.
            p->setZ(pages_.size() + leaving_.size());
            p->runTransition(kind, 0, [this, p] { finishLeaving(p); });
            continue;
        }
        // Taken out of the layout children first, so that list holds no deleted page.
        removeLayoutChild(p);
        delete p;
    }
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        AnimatedTransitionPage* p = pages_[i];
        if (p->parentItem() != this) p->setParentItem(this);
        p->setZ(double(i));
    }
    if (newTop && newTop != oldTop && !listed(old, newTop)) {
        // A page pushed on top of others slides in; the first pages appear at once.
        if (!old.empty() && newTop->animates())
            newTop->runTransition(kind, 1, [this] { updateVisibility(); });
        else
            newTop->runTransition(PageTransition::None, 1, {});
    }
    std::vector<LayoutItem*> children(pages_.begin(), pages_.end());
    // Leaving pages stay layout children, so they follow a resize while they animate.
    children.insert(children.end(), leaving_.begin(), leaving_.end());
    setLayoutChildren(children);
    updateVisibility();
    // Emitted last, so handlers find the children and the visibility already updated.
    if (newTop != oldTop) emit topChanged();
}

void Navigator::finishLeaving(AnimatedTransitionPage* page) {
    leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), page), leaving_.end());
    removeLayoutChild(page);
    page->setVisible(false);
    // This can run inside the page's own animation handler, so the page has to outlive the call.
    page->deleteLater();
    updateVisibility();
}

void Navigator::updateVisibility() {
    // The top page, and while a transition runs the page it covers or uncovers.
    AnimatedTransitionPage* t = top();
    const bool moving = !leaving_.empty() || (t && t->transitionRunning());
    // With three pages, indexes 1 and 2 are visible during a transition and only index 2 at rest.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const bool isTop = i + 1 == pages_.size();
        const bool below = i + 2 == pages_.size();
        pages_[i]->setVisible(isTop || (below && moving) || (isTop && moving));
    }
    if (!leaving_.empty() && pages_.size() >= 1) pages_.back()->setVisible(true);
}

QSizeF Navigator::performLayout(const LayoutConstraints& c) {
    const QSizeF size = c.biggest();
    for (LayoutItem* k : layoutChildren()) {
        k->layout(LayoutConstraints::tight(size));
        // The pages stay at the origin; a transition moves the child inside its page, so a layout
        // does not disturb it.
        k->setPosition({0, 0});
    }
    return size;
}

}  // namespace korvel
