// A session for tree tests: records events and property updates and keeps the id index.
#pragma once

#include <string>
#include <vector>

#include "protocol/debug_print.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"

namespace korvel::test {

struct SentEvent {
    std::int64_t id;
    std::string name;
    Value data;
};

struct SentUpdate {
    std::int64_t id;
    Map properties;
    bool python;
    bool notify;
};

class FakeSession : public ControlSession {
public:
    // The destructor body runs before the members are destroyed, so index is still intact while
    // detachControls() works.
    ~FakeSession() override { detachControls(); }

    // Recording is gated by the control's own flag: "click" is recorded only if on_click is true.
    // Calling triggerControlEventById directly skips that check.
    void triggerControlEvent(Control& control, const std::string& name, const Value& data) override {
        if (control.getBool("on_" + name)) triggerControlEventById(control.id(), name, data);
    }
    void triggerControlEventById(std::int64_t id, const std::string& name, const Value& data) override {
        events.push_back({id, name, data});
    }
    // The update is recorded even when the id is no longer indexed; python is recorded but plays
    // no part in the merge.
    void updateControl(std::int64_t id, const Map& properties, bool python, bool notify) override {
        if (auto c = index.get(id)) c->update(properties, notify);
        updates.push_back({id, properties, python, notify});
    }
    WeakValueMap& idIndex() override { return index; }

    ControlPtr build(const Value& description) { return Control::fromMap(description, weakRef()); }

    WeakValueMap index;
    std::vector<SentEvent> events;
    std::vector<SentUpdate> updates;
};

// Captures debug lines while alive.
class DebugCapture {
public:
    DebugCapture() {
        setDebugPrintEnabled(true);
        // The sink holds this object's address, so the destructor has to clear it before lines
        // goes away.
        setDebugPrintSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~DebugCapture() {
        setDebugPrintSink(nullptr);
        setDebugPrintEnabled(false);
    }
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Counts notifications of a control.
struct NotifyCounter {
    // The listener captures this, so a counter must stay at one address while it is registered.
    explicit NotifyCounter(const ControlPtr& c) : control(c) {
        id = c->addListener([this] { ++count; });
    }
    ~NotifyCounter() {
        // The weak pointer keeps the counter from extending the control's life; a control that is
        // already gone needs no removal.
        if (auto c = control.lock()) c->removeListener(id);
    }
    std::weak_ptr<Control> control;
    ListenerId id = 0;
    int count = 0;
};

}  // namespace korvel::test
