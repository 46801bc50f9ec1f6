// Merging property updates into a control.
#include "session/control.h"

namespace korvel {

namespace {

std::string keyText(const Value& key) { return key.isString() ? std::string(key.asString()) : key.toString(); }

bool isReservedKey(const Value& key) { return key.isString() && (key.asString() == "_i" || key.asString() == "_c"); }

}  // namespace

// Walks the source depth first and descends into maps and same-id controls instead of replacing
// them. An update {"window": {"_i": 2, "width": 300}} on a page that holds control 2 records the
// path "window.width" and queues the window, not the page.
void Control::mergeMaps(Map& target, const Map& source, Control& owner, const std::string& prefix,
                        std::vector<std::string>& changed, std::vector<ControlPtr>& toNotify) {
    for (const auto& [key, newValue] : source) {
        std::string path = prefix.empty() ? keyText(key) : prefix + "." + keyText(key);
        Value* current = target.find(key);
        if (current && current->isMap() && newValue.isMap()) {
            mergeMaps(*current->asMap(), *newValue.asMap(), owner, path, changed, toNotify);
            continue;
        }
        if (current && current->isControl() && newValue.isMap()) {
            const Value& newId = newValue.asMap()->get("_i");
            ControlPtr nested = current->asControl();
            if (newId.isInt() && newId.asInt() == nested->id_) {
                mergeMaps(nested->properties_, *newValue.asMap(), *nested, path, changed, toNotify);
                continue;
            }
        }
        // An absent key counts as nil, so a nil for it is neither stored nor reported.
        if ((current ? *current : Value::nil()) == newValue) continue;
        if (isReservedKey(key)) continue;
        Value transformed = transform(newValue, owner, owner.session_);
        if (current)
            *current = std::move(transformed);
        else
            target.append(key, std::move(transformed));
        // Comparing the maps limits this to the control's own property; a "visible" key inside a
        // nested map does not count.
        if (&target == &owner.properties_ && key.isString() && key.asString() == "visible") owner.noteVisibility();
        changed.push_back(std::move(path));
        bool queued = false;
        for (const auto& c : toNotify) queued = queued || c->id_ == owner.id_;
        if (!queued) {
            if (auto self = owner.weak_from_this().lock()) toNotify.push_back(std::move(self));
        }
    }
}

bool Control::update(const Map& properties, bool shouldNotify) {
    // A listener may drop the last outside reference to this control while update() is still
    // running.
    auto keepAlive = weak_from_this().lock();
    std::vector<std::string> changed;
    std::vector<ControlPtr> toNotify;
    mergeMaps(properties_, properties, *this, std::string(), changed, toNotify);
    if (shouldNotify)
        for (const auto& c : toNotify) c->notify();
    for (const auto& path : changed) {
        // Only this control's own "visible" matches, since nested ones have a longer path. The
        // parent is told even when shouldNotify is false.
        if (path == "visible") {
            if (auto p = parent_.lock()) p->notify();
            break;
        }
    }
    return !changed.empty();
}

}  // namespace korvel
