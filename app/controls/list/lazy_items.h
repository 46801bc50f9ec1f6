// The items of a lazy collection and the widgets of the ones that are built.
//
// ItemControls indexes the visible controls of a list property without copying it (a list of a hundred
// thousand controls costs one scan for invisible ones), or holds an explicit list (a reorderable list's
// local order). ItemWidgets keeps the widgets of the built items by the item's key (its control's "key",
// else its id) from one layout pass to the next: an item that moves keeps its widget, and with it its
// state; widgets of items that left the built range are deleted at the end of the pass.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "session/control.h"

class QQuickItem;

namespace korvel {

class ControlWidget;

class ItemControls {
public:
    // The visible controls of a list value (a single control counts as a list of one). Without
    // mayHaveHidden (see Control::mayHaveHiddenChildren) every item is taken as visible, unread.
    void reset(const Value& list, bool mayHaveHidden = true);
    // An explicit list of controls, in this order.
    void reset(std::vector<ControlPtr> controls);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    ControlPtr at(std::size_t index) const;
    // The index of the item with this key, searched outwards from `near` (items rarely move far); -1 when
    // it is gone.
    std::int64_t find(const std::string& key, std::size_t near) const;

private:
    ListPtr list_;
    Value single_;
    std::vector<std::uint32_t> shown_;  // indices into list_ when some items are invisible
    bool allShown_ = true;
    std::vector<ControlPtr> explicit_;
    bool isExplicit_ = false;
};

// The key that keeps an item's widget: "k:" and the control's key, or "#" and its id.
std::string itemKey(const Control& control);

class ItemWidgets {
public:
    explicit ItemWidgets(ControlWidget& owner) : owner_(owner) {}
    ~ItemWidgets();
    ItemWidgets(const ItemWidgets&) = delete;
    ItemWidgets& operator=(const ItemWidgets&) = delete;

    // A layout pass: every widget becomes a candidate for reuse; take() claims one (or makes a new one
    // under `parent`); end() deletes the candidates nobody claimed.
    void begin();
    ControlWidget* take(const ControlPtr& control, QQuickItem* parent);
    void end();
    void clear();

    std::size_t size() const { return live_.size(); }
    ControlWidget* find(const std::string& key) const;

private:
    ControlWidget& owner_;
    std::unordered_map<std::string, ControlWidget*> live_, candidates_;
};

}  // namespace korvel
