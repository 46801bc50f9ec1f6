// A session for benchmarks: keeps the id index and drops every event and update.
#pragma once

#include "session/control_session.h"
#include "session/weak_value_map.h"

namespace korvel {

class BenchSession : public ControlSession {
public:
    ~BenchSession() override { detachControls(); }
    void triggerControlEvent(Control&, const std::string&, const Value&) override {}
    void triggerControlEventById(std::int64_t, const std::string&, const Value&) override {}
    void updateControl(std::int64_t, const Map&, bool, bool) override {}
    WeakValueMap& idIndex() override { return index; }
    WeakValueMap index;
};

}  // namespace korvel
