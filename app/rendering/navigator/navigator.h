// The stack of pages the page shows: one AnimatedTransitionPage per visible view (or the one start-up page),
// the last one on top. setPages() compares the new list with the current one: a new top page is pushed with
// its transition, a top page that left is popped with its transition (and deleted when it ends), other pages
// that left are deleted at once. Once no transition runs, only the top page is visible.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rendering/layout/layout_item.h"
#include "rendering/navigator/animated_transition_page.h"

namespace korvel {

class Navigator : public LayoutItem {
    Q_OBJECT
public:
    explicit Navigator(QQuickItem* parent = nullptr);
    ~Navigator() override;

    // The page under that key among the current pages (not those leaving), or null.
    AnimatedTransitionPage* page(const std::string& key) const;
    const std::vector<AnimatedTransitionPage*>& pages() const { return pages_; }
    AnimatedTransitionPage* top() const { return pages_.empty() ? nullptr : pages_.back(); }

    // The pages to show, bottom first. Pages are made by the caller with this navigator as parent; pages
    // no longer listed are deleted by the navigator. kind: the theme's page transition.
    void setPages(std::vector<AnimatedTransitionPage*> pages, PageTransition kind);

    // Pages popped and still animating out.
    std::size_t leavingCount() const { return leaving_.size(); }
    bool transitionRunning() const;

signals:
    // The top page changed (a push, a pop or a replacement).
    void topChanged();

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    void updateVisibility();
    void finishLeaving(AnimatedTransitionPage* page);

    std::vector<AnimatedTransitionPage*> pages_;
    std::vector<AnimatedTransitionPage*> leaving_;
};

}  // namespace korvel
