// A protocol message: an action and its payload. On the wire it is a two-element MessagePack array
// [action number, payload map].
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/value.h"

namespace korvel {

enum class MessageAction : int {
    registerClient = 1,
    patchControl = 2,
    controlEvent = 3,
    updateControl = 4,
    invokeControlMethod = 5,
    sessionCrashed = 6,
};

// The action with this number, if any.
std::optional<MessageAction> messageActionFromNumber(std::int64_t number);
// The member name ("registerClient", ...).
const char* messageActionName(MessageAction action);

struct Message {
    MessageAction action = MessageAction::registerClient;
    MapPtr payload = std::make_shared<Map>();

    Message() = default;
    Message(MessageAction a, Map p) : action(a), payload(std::make_shared<Map>(std::move(p))) {}
    Message(MessageAction a, MapPtr p) : action(a), payload(p ? std::move(p) : std::make_shared<Map>()) {}

    // [action number, payload].
    Value toList() const;
    // Throws KorvelError unless `value` is a list of two elements: a known action number and a map.
    static Message fromList(const Value& value);
};

}  // namespace korvel
