// Widget keys made from a control's "key" property. A value key identifies a widget among its siblings;
// a scroll key can also be found by scroll commands ("scroll_to" with a key).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "protocol/value.h"

namespace korvel {

class ControlKey {
public:
    enum class Kind : std::uint8_t { Value, Scroll };

    virtual ~ControlKey() = default;
    const Value& value() const { return value_; }
    Kind keyKind() const { return kind_; }
    bool isScrollKey() const { return kind_ == Kind::Scroll; }

    // Same class and equal values.
    bool operator==(const ControlKey& o) const { return kind_ == o.kind_ && value_ == o.value_; }
    std::size_t hash() const { return value_.hash(); }
    std::string toString() const { return value_.toString(); }

protected:
    ControlKey(Kind kind, Value value) : value_(std::move(value)), kind_(kind) {}

private:
    Value value_;
    Kind kind_;
};

class ControlValueKey final : public ControlKey {
public:
    explicit ControlValueKey(Value value) : ControlKey(Kind::Value, std::move(value)) {}
};

class ControlScrollKey final : public ControlKey {
public:
    explicit ControlScrollKey(Value value) : ControlKey(Kind::Scroll, std::move(value)) {}
};

// nil: no key; {"_type": "value"|"scroll", "value": v}: that key of v; any other map: KorvelError
// "Unknown key type: " + type; any other value: a value key of the value itself.
std::shared_ptr<const ControlKey> parseKey(const Value& value);

}  // namespace korvel

template <>
struct std::hash<korvel::ControlKey> {
    std::size_t operator()(const korvel::ControlKey& k) const { return k.hash(); }
};
