/*
 * Builds the shared, read-only key object for a property value, choosing its kind by the shape of
 * the value.
 */
#include "session/control_key.h"

#include "protocol/korvel_error.h"

namespace korvel {

std::shared_ptr<const ControlKey> parseKey(const Value& value) {
    if (value.isNil()) return nullptr;
    if (value.isMap()) {
        const Value& type = value["_type"];
        if (type.isString() && type.asString() == "value") return std::make_shared<ControlValueKey>(value["value"]);
        if (type.isString() && type.asString() == "scroll") return std::make_shared<ControlScrollKey>(value["value"]);
        // A "_type" that is not a string ends here too, hence toString().
        throw KorvelError("Unknown key type: " + type.toString());
    }
    return std::make_shared<ControlValueKey>(value);
}

}  // namespace korvel
