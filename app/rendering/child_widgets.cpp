/*
 * Matches a new list of controls against the widgets already held, reusing, rebinding, creating or
 * deleting ControlWidgets so that widgets_ ends up in the order of the list. Both build methods
 * fetch controls from a property and hand them to sync(), which does the matching. When
 * notifyParent_ is set, sync() also renews the listeners that make the owner schedule an update;
 * clear() drops those first and then the widgets.
 */
#include "rendering/child_widgets.h"

#include <unordered_map>

#include "rendering/control_widget.h"

namespace korvel {

ChildWidgets::ChildWidgets(ControlWidget& owner, bool notifyParent) : owner_(owner), notifyParent_(notifyParent) {}

ChildWidgets::~ChildWidgets() { clear(); }

void ChildWidgets::clear() {
    unsubscribe();
    for (ControlWidget* w : widgets_) delete w;
    widgets_.clear();
}

void ChildWidgets::unsubscribe() {
    // The weak reference lets a control die before its listener is removed; then there is nothing
    // left to remove.
    for (auto& [weak, id] : subscriptions_)
        if (auto c = weak.lock()) c->removeListener(id);
    subscriptions_.clear();
}

const std::vector<ControlWidget*>& ChildWidgets::sync(const std::vector<ControlPtr>& controls,
                                                      QQuickItem* visualParent) {
    // Index the current widgets by control object, then by id for controls replaced by a new object.
    std::unordered_map<const Control*, ControlWidget*> byObject;
    std::unordered_map<std::int64_t, ControlWidget*> byId;
    for (ControlWidget* w : widgets_) {
        byObject.emplace(w->control().get(), w);
        byId.emplace(w->control()->id(), w);
    }
    std::vector<ControlWidget*> next;
    next.reserve(controls.size());
    // Erases a reused widget from both indexes, so it cannot be matched twice and the delete loop
    // below spares it. It has to run before setControl(), because the keys come from the widget's
    // current control.
    auto take = [&](ControlWidget* w) {
        byObject.erase(w->control().get());
        byId.erase(w->control()->id());
        return w;
    };
    for (const ControlPtr& c : controls) {
        if (!c) continue;
        ControlWidget* w = nullptr;
        if (auto it = byObject.find(c.get()); it != byObject.end()) {
            w = take(it->second);
        } else if (auto jt = byId.find(c->id()); jt != byId.end()) {
            w = take(jt->second);
            w->setControl(c);
        } else {
            w = new ControlWidget(c, owner_.context(), &owner_);
        }
        if (w->parentItem() != visualParent) w->setParentItem(visualParent);
        next.push_back(w);
    }
    for (auto& [obj, w] : byObject) delete w;
    widgets_ = std::move(next);
    if (notifyParent_) {
        unsubscribe();
        ControlWidget* owner = &owner_;
        for (ControlWidget* w : widgets_)
            subscriptions_.emplace_back(w->control(), w->control()->addListener([owner] { owner->scheduleUpdate(); }));
    }
    return widgets_;
}

const std::vector<ControlWidget*>& ChildWidgets::buildWidgets(const Control& parent, std::string_view property,
                                                              QQuickItem* visualParent) {
    return sync(parent.children(property), visualParent);
}

ControlWidget* ChildWidgets::buildWidget(const Control& parent, std::string_view property, QQuickItem* visualParent) {
    ControlPtr child = parent.child(property);
    std::vector<ControlPtr> one;
    // An absent child gives an empty list, so sync() deletes the previous widget and null is
    // returned.
    if (child) one.push_back(std::move(child));
    const auto& widgets = sync(one, visualParent);
    return widgets.empty() ? nullptr : widgets.front();
}

}  // namespace korvel
