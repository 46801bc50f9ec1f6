// A Python side inside the test: the session's channel factory hands out a channel that answers the
// registration with `pagePatch`, records every message the client sends and delivers the test's messages.
// Kept free of the session header so that tests can include the rendering headers next to it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "protocol/value.h"

namespace korvel {
struct KorvelBackendOptions;
}

namespace korvel::test {

class FakeBackend {
public:
    Value pagePatch = Value(Map{});

    // For KorvelApp's `configure`: installs the channel factory.
    std::function<void(KorvelBackendOptions&)> configure();

    bool registered() const { return registered_; }
    // Sends a message to the client (after registration).
    void deliver(const Message& message);
    void patch(std::int64_t id, const Value& patch);
    // Calls a method; the answer shows up through result().
    std::string invoke(std::int64_t id, const std::string& name, const Value& args = Value());
    // The answer to a call: {"result", "error"}, or none while it is pending.
    std::optional<Map> answer(const std::string& callId) const;

    // The events sent, in order ({"target", "name", "data"}), optionally only those with a name.
    std::vector<Map> events(const std::string& name = {}) const;
    // The property updates sent ({"id", "props"}).
    std::vector<Map> updates() const;
    std::vector<Message> sent;

private:
    bool registered_ = false;
    std::function<void(const Message&)> toClient_;
    int calls_ = 0;
};

}  // namespace korvel::test
