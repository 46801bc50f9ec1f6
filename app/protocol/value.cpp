#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace korvel {

namespace {
constexpr std::size_t kIndexThreshold = 12;

std::size_t hashCombine(std::size_t seed, std::size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

void appendDouble(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "NaN";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    out += s;
}

void appendText(std::string& out, const Value& v);

void appendText(std::string& out, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Nil: out += "null"; break;
    case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
    case Value::Kind::Int: out += std::to_string(v.asInt()); break;
    case Value::Kind::Double: appendDouble(out, v.asDouble()); break;
    case Value::Kind::String: out += v.asString(); break;
    case Value::Kind::Bytes: {
        out += '[';
        const auto& b = v.asBytes();
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (i) out += ", ";
            out += std::to_string(b.data()[i]);
        }
        out += ']';
        break;
    }
    case Value::Kind::List: {
        out += '[';
        bool first = true;
        for (const auto& e : *v.asList()) {
            if (!first) out += ", ";
            first = false;
            appendText(out, e);
        }
        out += ']';
        break;
    }
    case Value::Kind::Map: {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : *v.asMap()) {
            if (!first) out += ", ";
            first = false;
            appendText(out, k);
            out += ": ";
            appendText(out, e);
        }
        out += '}';
        break;
    }
    case Value::Kind::Control: out += v.asControlNode()->toText(); break;
    case Value::Kind::DateTime: {
        // Diagnostic form only; the wire form is written by the MessagePack encoder.
        out += "DateTime(" + std::to_string(v.asDateTime().micros) + (v.asDateTime().utc ? "Z)" : ")");
        break;
    }
    case Value::Kind::TimeOfDay:
        out += "TimeOfDay(" + std::to_string(v.asTimeOfDay().hour) + ":" + std::to_string(v.asTimeOfDay().minute) + ")";
        break;
    case Value::Kind::Duration: out += "Duration(" + std::to_string(v.asDuration().micros) + "us)"; break;
    }
}
}  // namespace

Bytes::Bytes(std::vector<std::uint8_t> data)
    : buffer(std::make_shared<const std::vector<std::uint8_t>>(std::move(data))), offset(0), length(buffer->size()) {}

bool Bytes::operator==(const Bytes& o) const {
    return length == o.length && (length == 0 || std::equal(data(), data() + length, o.data()));
}

const Value& Value::nil() {
    static const Value n;
    return n;
}

const Value& Value::operator[](std::string_view key) const {
    if (!isMap()) return nil();
    return asMap()->get(key);
}

bool Value::operator==(const Value& o) const {
    if (kind() != o.kind()) return false;
    switch (kind()) {
    case Kind::Nil: return true;
    case Kind::Bool: return asBool() == o.asBool();
    case Kind::Int: return asInt() == o.asInt();
    case Kind::Double: return asDouble() == o.asDouble();
    case Kind::String: return asString() == o.asString();
    case Kind::Bytes: return asBytes() == o.asBytes();
    case Kind::List: return asList() == o.asList() || *asList() == *o.asList();
    case Kind::Map: return asMap() == o.asMap() || *asMap() == *o.asMap();
    case Kind::Control: return asControlNode() == o.asControlNode() || asControlNode()->deepEquals(*o.asControlNode());
    case Kind::DateTime: return asDateTime() == o.asDateTime();
    case Kind::TimeOfDay: return asTimeOfDay() == o.asTimeOfDay();
    case Kind::Duration: return asDuration() == o.asDuration();
    }
    return false;
}

std::size_t Value::hash() const {
    std::size_t h = std::size_t(kind());
    switch (kind()) {
    case Kind::Nil: return h;
    case Kind::Bool: return hashCombine(h, asBool());
    case Kind::Int: return hashCombine(h, std::hash<std::int64_t>{}(asInt()));
    case Kind::Double: return hashCombine(h, std::hash<double>{}(asDouble()));
    case Kind::String: return hashCombine(h, std::hash<std::string>{}(asString()));
    case Kind::Bytes: {
        const auto& b = asBytes();
        return hashCombine(h, std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
    }
    case Kind::List:
        for (const auto& e : *asList()) h = hashCombine(h, e.hash());
        return h;
    case Kind::Map:
        for (const auto& [k, e] : *asMap()) h = hashCombine(hashCombine(h, k.hash()), e.hash());
        return h;
    case Kind::Control: return hashCombine(h, asControlNode()->deepHash());
    case Kind::DateTime: return hashCombine(hashCombine(h, std::hash<std::int64_t>{}(asDateTime().micros)), asDateTime().utc);
    case Kind::TimeOfDay: return hashCombine(h, std::size_t(asTimeOfDay().hour * 60 + asTimeOfDay().minute));
    case Kind::Duration: return hashCombine(h, std::hash<std::int64_t>{}(asDuration().micros));
    }
    return h;
}

Value Value::deepCopy() const {
    if (isList()) {
        List out;
        out.reserve(asList()->size());
        for (const auto& e : *asList()) out.push_back(e.deepCopy());
        return Value(std::move(out));
    }
    if (isMap()) {
        Map out;
        out.reserve(asMap()->size());
        for (const auto& [k, e] : *asMap()) out.append(k, e.deepCopy());
        return Value(std::move(out));
    }
    return *this;
}

std::string Value::toString() const {
    std::string out;
    appendText(out, *this);
    return out;
}

const char* Value::kindName() const {
    static constexpr const char* names[] = {"Null", "bool",    "int",     "double",    "String",    "Uint8List",
                                            "List", "Map",     "Control", "DateTime",  "TimeOfDay", "Duration"};
    return names[std::size_t(kind())];
}

// ---- Map ----

struct Map::Index {
    std::unordered_map<std::string, std::size_t> positions;
};

Map::Map(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const auto& e : entries) set(e.first, e.second);
}

Map::~Map() = default;
Map::Map(const Map& o) : entries_(o.entries_) {}
Map::Map(Map&&) noexcept = default;
Map& Map::operator=(Map&&) noexcept = default;

Map& Map::operator=(const Map& o) {
    if (this != &o) {
        entries_ = o.entries_;
        dropIndex();
    }
    return *this;
}

void Map::dropIndex() { index_.reset(); }

std::ptrdiff_t Map::indexOf(std::string_view key) const {
    if (entries_.size() < kIndexThreshold) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Value& k = entries_[i].first;
            if (k.isString() && k.asString() == key) return std::ptrdiff_t(i);
        }
        return -1;
    }
    if (!index_) {
        index_ = std::make_shared<Index>();
        index_->positions.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first.isString()) index_->positions[entries_[i].first.asString()] = i;
    }
    auto it = index_->positions.find(std::string(key));
    return it == index_->positions.end() ? -1 : std::ptrdiff_t(it->second);
}

std::ptrdiff_t Map::indexOf(const Value& key) const {
    if (key.isString()) return indexOf(std::string_view(key.asString()));
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return std::ptrdiff_t(i);
    return -1;
}

const Value* Map::find(const Value& key) const {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &entries_[std::size_t(i)].second;
}
Value* Map::find(const Value& key) {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &entries_[std::size_t(i)].second;
}
const Value* Map::find(std::string_view key) const {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &entries_[std::size_t(i)].second;
}
Value* Map::find(std::string_view key) {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &entries_[std::size_t(i)].second;
}
const Value& Map::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : Value::nil();
}
const Value& Map::get(const Value& key) const {
    const Value* v = find(key);
    return v ? *v : Value::nil();
}

void Map::set(Value key, Value value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    append(std::move(key), std::move(value));
}

void Map::append(Value key, Value value) {
    if (index_ && key.isString()) index_->positions[key.asString()] = entries_.size();
    entries_.emplace_back(std::move(key), std::move(value));
}

Value Map::remove(const Value& key) {
    auto i = indexOf(key);
    if (i < 0) return {};
    Value out = std::move(entries_[std::size_t(i)].second);
    entries_.erase(entries_.begin() + i);
    dropIndex();
    return out;
}

void Map::clear() {
    entries_.clear();
    dropIndex();
}

bool Map::operator==(const Map& o) const {
    if (entries_.size() != o.entries_.size()) return false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!(entries_[i].first == o.entries_[i].first) || !(entries_[i].second == o.entries_[i].second)) return false;
    return true;
}

}  // namespace korvel
