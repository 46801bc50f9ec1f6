#include "parent_notify.h"

#include <unordered_map>

#include "session/control.h"

namespace korvel {

void notifyParentOnChange(const ControlPtr& control) {
    if (!control) return;
    // Controls already relaying, by address. A dead entry may share an address with a new control, so
    // entries are compared by identity through the weak pointer. All on the GUI thread.
    static std::unordered_map<const Control*, std::weak_ptr<Control>> relaying;
    auto it = relaying.find(control.get());
    if (it != relaying.end() && it->second.lock() == control) return;
    if (relaying.size() > 1024) std::erase_if(relaying, [](const auto& e) { return e.second.expired(); });
    std::weak_ptr<Control> weak = control;
    control->addListener([weak] {
        if (auto c = weak.lock())
            if (auto parent = c->parent()) parent->notify();
    });
    relaying[control.get()] = weak;
}

}  // namespace korvel
