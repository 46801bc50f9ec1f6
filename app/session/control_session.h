// What a control needs from the session that owns its tree: sending events and property updates to the
// Python program, and the id index. The session (KorvelBackend) implements it; tests use a small fake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/value.h"

namespace korvel {

class Control;
class WeakValueMap;

class ControlSession {
public:
    ControlSession() : alive_(std::make_shared<char>(0)) {}
    ControlSession(const ControlSession&) = delete;
    ControlSession& operator=(const ControlSession&) = delete;
    virtual ~ControlSession() = default;

    // Sends the event only if the control's property "on_" + name is true.
    virtual void triggerControlEvent(Control& control, const std::string& name, const Value& data) = 0;
    // Sends the event unconditionally.
    virtual void triggerControlEventById(std::int64_t id, const std::string& name, const Value& data) = 0;
    // Updates the control with that id (if it is in the index) and, when python is true, sends the change.
    virtual void updateControl(std::int64_t id, const Map& properties, bool python, bool notify) = 0;
    // Every live control of this session by id.
    virtual WeakValueMap& idIndex() = 0;

    // A non-owning reference for controls (usable from the constructor on): it stops resolving once
    // detachControls() has run or the session is destroyed. Call detachControls() first thing in the
    // destructor of the implementing class, so that no control reaches a half-destroyed session.
    std::weak_ptr<ControlSession> weakRef() const {
        if (!alive_) return {};
        return std::shared_ptr<ControlSession>(alive_, const_cast<ControlSession*>(this));
    }

protected:
    void detachControls() { alive_.reset(); }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace korvel
