/*
 * Keeps two sides of a collection apart: ItemControls maps an index to a control, and ItemWidgets
 * maps an item's key to a live widget. reset() settles where the items come from, and the indices
 * of size(), at() and find() then skip the entries of a list that were hidden at that time. A
 * layout pass calls begin(), then take() for each item it needs, then end(); a widget whose key is
 * taken again survives, and the rest are deleted.
 */
#include "controls/list/lazy_items.h"

#include "rendering/control_widget.h"

namespace korvel {

namespace {

ControlPtr shownControl(const Value& v) {
    if (!v.isControl()) return nullptr;
    ControlPtr c = Control::unwrapComponent(v.asControl());
    return c && c->visible() ? c : nullptr;
}

// shownControl without copying shared pointers, for scanning a long list.
bool isShown(const Value& v) {
    if (!v.isControl()) return false;
    const auto raw = [](const Value& x) { return static_cast<const Control*>(x.asControlNode().get()); };
    const Control* c = raw(v);
    // Walks through nested components to the first plain control; a component without a body
    // control counts as hidden.
    while (c && c->isComponent()) {
        const Value& body = c->property("_b");
        c = body.isControl() ? raw(body) : nullptr;
    }
    return c && c->visible();
}

}  // namespace

void ItemControls::reset(const Value& list, bool mayHaveHidden) {
    isExplicit_ = false;
    explicit_.clear();
    shown_.clear();
    allShown_ = true;
    single_ = Value();
    list_.reset();
    if (list.isControl()) {
        single_ = list;
        allShown_ = shownControl(single_) != nullptr;
        return;
    }
    if (!list.isList()) return;
    list_ = list.asList();
    const List& items = *list_;
    if (!mayHaveHidden) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (isShown(items[i])) continue;
        // Some are left out: index the rest.
        allShown_ = false;
        shown_.reserve(items.size());
        // With item 2 of 5 hidden, shown_ becomes 0, 1, 3, 4, so at(2) reads list entry 3. The
        // entries before i have already been found shown.
        for (std::size_t j = 0; j < i; ++j) shown_.push_back(std::uint32_t(j));
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (isShown(items[j])) shown_.push_back(std::uint32_t(j));
        break;
    }
}

void ItemControls::reset(std::vector<ControlPtr> controls) {
    list_.reset();
    single_ = Value();
    shown_.clear();
    isExplicit_ = true;
    // Taken as given: neither hidden nor null entries are left out.
    explicit_ = std::move(controls);
}

std::size_t ItemControls::size() const {
    if (isExplicit_) return explicit_.size();
    if (!single_.isNil()) return allShown_ ? 1 : 0;
    if (!list_) return 0;
    return allShown_ ? list_->size() : shown_.size();
}

ControlPtr ItemControls::at(std::size_t index) const {
    if (index >= size()) return nullptr;
    if (isExplicit_) return explicit_[index];
    if (!single_.isNil()) return shownControl(single_);
    // Visibility is looked at again here, so an item hidden since reset() gives null although its
    // index is in range.
    return shownControl((*list_)[allShown_ ? index : shown_[index]]);
}

std::int64_t ItemControls::find(const std::string& key, std::size_t near) const {
    const std::size_t n = size();
    if (n == 0) return -1;
    near = std::min(near, n - 1);
    // Searches outwards, so an item that moved a little is found soon: from 5 the order is 5, 6,
    // 4, 7, 3.
    for (std::size_t d = 0; d < n; ++d) {
        if (near + d < n)
            if (auto c = at(near + d); c && itemKey(*c) == key) return std::int64_t(near + d);
        if (d > 0 && d <= near)
            if (auto c = at(near - d); c && itemKey(*c) == key) return std::int64_t(near - d);
        if (near + d >= n && d > near) break;
    }
    return -1;
}

std::string itemKey(const Control& control) {
    try {
        if (auto key = control.key()) return "k:" + key->toString();
    } catch (const std::exception&) {
        // A key of an unknown kind: the widget shows that error; the item is kept by its id.
    }
    // The prefixes keep a key 7 (k:7) apart from an id 7 (#7).
    return "#" + std::to_string(control.id());
}

ItemWidgets::~ItemWidgets() { clear(); }

void ItemWidgets::begin() {
    for (auto& entry : live_) candidates_.insert(entry);
    live_.clear();
}

ControlWidget* ItemWidgets::take(const ControlPtr& control, QQuickItem* parent) {
    std::string key = itemKey(*control);
    // A second item with the same key in one pass gets the same widget, so no widget is entered
    // twice.
    if (auto it = live_.find(key); it != live_.end()) return it->second;
    ControlWidget* w = nullptr;
    if (auto it = candidates_.find(key); it != candidates_.end()) {
        w = it->second;
        candidates_.erase(it);
        // The same key can come with a new control object; the widget is kept and pointed at it.
        if (w->control() != control) w->setControl(control);
        if (w->parentItem() != parent) w->setParentItem(parent);
    } else {
        w = new ControlWidget(control, owner_.context(), &owner_, parent);
    }
    live_.emplace(std::move(key), w);
    return w;
}

void ItemWidgets::end() {
    for (auto& [key, w] : candidates_) delete w;
    candidates_.clear();
}

void ItemWidgets::clear() {
    // Also deletes candidates left by a pass that did not reach end().
    end();
    for (auto& [key, w] : live_) delete w;
    live_.clear();
}

ControlWidget* ItemWidgets::find(const std::string& key) const {
    auto it = live_.find(key);
    return it == live_.end() ? nullptr : it->second;
}

}  // namespace korvel
