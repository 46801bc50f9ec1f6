// The messages the session builds and reads, on top of the protocol's bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/bodies.h"
#include "protocol/message.h"
#include "protocol/page_name.h"
#include "protocol/value.h"

namespace korvel {

inline const Map& payloadOf(const Message& m) { return *m.payload; }

inline Message registerClientRequestMessage(const std::string& pageName, Map page) {
    RegisterClientRequestBody body;
    body.pageName = pageName;
    body.page = std::move(page);
    return Message(MessageAction::registerClient, body.toMap());
}

inline Message controlEventMessage(std::int64_t target, const std::string& name, const Value& data) {
    return Message(MessageAction::controlEvent, ControlEventBody{target, name, data}.toMap());
}

inline Message updateControlMessage(std::int64_t id, const Map& props) {
    // A copy: a queued message must not change with the control's later edits.
    const Value copy = Value(props).deepCopy();
    return Message(MessageAction::updateControl, UpdateControlBody{id, *copy.asMap()}.toMap());
}

inline Message invokeMethodResponseMessage(std::int64_t controlId, const std::string& callId, const Value& result,
                                           const std::optional<std::string>& error) {
    return Message(MessageAction::invokeControlMethod,
                   InvokeMethodResponseBody{controlId, callId, error ? Value() : result, error}.toMap());
}

// "timeout" in whole milliseconds, clamped to what a timer takes.
inline int timeoutMs(const InvokeMethodRequestBody& body) {
    const std::int64_t ms = body.timeout.micros / 1000;
    return ms < 0 ? 0 : ms > 0x7FFFFFFF ? 0x7FFFFFFF : int(ms);
}

}  // namespace korvel
