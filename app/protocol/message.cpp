/*
 * Converts messages to and from their two-element list form. fromList checks from the outside in
 * (list, size, action, payload), so that each access rests on a check before it, and its errors
 * tell what was found instead.
 */
#include "protocol/message.h"

#include "protocol/korvel_error.h"

namespace korvel {

std::optional<MessageAction> messageActionFromNumber(std::int64_t number) {
    // The bounds must follow the enumerators, which run from 1 to 6 without gaps. Testing before
    // the narrowing to int keeps 4294967297 from turning into 1.
    if (number < 1 || number > 6) return std::nullopt;
    return MessageAction(int(number));
}

const char* messageActionName(MessageAction action) {
    switch (action) {
        case MessageAction::registerClient: return "registerClient";
        case MessageAction::patchControl: return "patchControl";
        case MessageAction::controlEvent: return "controlEvent";
        case MessageAction::updateControl: return "updateControl";
        case MessageAction::invokeControlMethod: return "invokeControlMethod";
        case MessageAction::sessionCrashed: return "sessionCrashed";
    }
    return "unknown";
}

Value Message::toList() const { return list({Value(int(action)), Value(payload)}); }

Message Message::fromList(const Value& value) {
    if (!value.isList()) throw KorvelError(std::string("Message must be a list, got ") + value.kindName());
    const List& items = *value.asList();
    if (items.size() != 2) {
        throw KorvelError("Message must be a list of two elements, got " + std::to_string(items.size()));
    }
    const Value& number = items[0];
    // A number that is not an integer ends in the same error as an unknown action.
    const auto action = number.isInt() ? messageActionFromNumber(number.asInt()) : std::nullopt;
    if (!action) throw KorvelError("Unknown message action: " + number.toString());
    if (!items[1].isMap()) {
        throw KorvelError(std::string("Message payload must be a map, got ") + items[1].kindName());
    }
    return Message(*action, items[1].asMap());
}

}  // namespace korvel
