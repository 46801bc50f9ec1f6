/*
 * The two ways into an editable control meet at one flag: update() raises it around apply(), and
 * commit() gives up at once while it is raised. The short commit() wraps its pair in a one-entry
 * map, so comparing, writing and sending the event happen only in the map version.
 */
#include "rendering/kit/value_control.h"

#include "rendering/control_widget.h"

namespace korvel {

ValueControl::ValueControl(ControlWidget& host) : ControlRenderer(host) {}

ValueControl::~ValueControl() = default;

void ValueControl::update() {
    applying_ = true;
    // The destructor lowers the flag even when apply() throws; otherwise one failed update would
    // make every later commit() return false.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{applying_};
    apply();
}

bool ValueControl::enabled() const { return !control().disabled(); }

bool ValueControl::commit(std::string_view key, const Value& value, std::string_view event, const Value& eventData,
                          Notify notify) {
    Map values;
    values.set(std::string(key), value);
    return commit(values, event, eventData, notify);
}

bool ValueControl::commit(const Map& values, std::string_view event, const Value& eventData, Notify notify) {
    if (applying_) return false;
    Control& c = control();
    bool changed = false;
    // One differing entry sends the whole map, while an empty map counts as unchanged.
    for (const auto& [key, value] : values)
        if (!key.isString() || c.property(key.asString()) != value) changed = true;
    if (!changed) return false;
    c.updateProperties(values, true, notify == Notify::Yes);
    if (!event.empty()) c.triggerEvent(std::string(event), eventData);
    return true;
}

}  // namespace korvel
