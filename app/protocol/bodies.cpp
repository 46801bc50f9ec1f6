/*
 * Converts between protocol payload maps and typed records. For reading, the Value overloads go
 * through asJson to the Map overloads, which pull each key with required or optional and copy what
 * they find into a local record. The first mismatch throws KorvelError, so a caller gets a
 * complete record or none. For writing, toMap lists the keys in a fixed order and keeps unset
 * optional texts as nil entries.
 */
#include "protocol/bodies.h"

#include <algorithm>
#include <limits>

#include "protocol/korvel_error.h"

namespace korvel {

namespace {

// The kinds a body key can be asked for; a new one needs a case in both wantName and matches.
enum class Want { Integer, Text, Map, List };

const char* wantName(Want want) {
    switch (want) {
        case Want::Integer: return "an integer";
        case Want::Text: return "a text";
        case Want::Map: return "a map";
        case Want::List: return "a list";
    }
    // Reached only for a value outside the enum, since every enumerator returns above.
    return "";
}

bool matches(const Value& v, Want want) {
    switch (want) {
        case Want::Integer: return v.isInt();
        case Want::Text: return v.isString();
        case Want::Map: return v.isMap();
        case Want::List: return v.isList();
    }
    return false;
}

// Names the body, the key and both kinds, so a text under "id" gives: PatchControlRequestBody:
// "id" must be an integer, got, then the kind's name.
[[noreturn]] void wrongKind(const char* body, std::string_view key, Want want, const Value& got) {
    throw KorvelError(std::string(body) + ": \"" + std::string(key) + "\" must be " + wantName(want) + ", got " +
                      got.kindName());
}

// A key that must be present (and not nil) with a value of the given kind.
const Value& required(const char* body, const Map& json, std::string_view key, Want want) {
    // The result refers into json, so callers copy out whatever has to outlive the map. An
    // explicit nil is reported as missing, not as a wrong kind.
    const Value* v = json.find(key);
    if (!v || v->isNil()) throw KorvelError(std::string(body) + ": missing required key \"" + std::string(key) + "\"");
    if (!matches(*v, want)) wrongKind(body, key, want, *v);
    return *v;
}

// A key that may be absent or nil; otherwise of the given kind.
const Value* optional(const char* body, const Map& json, std::string_view key, Want want) {
    const Value* v = json.find(key);
    if (!v || v->isNil()) return nullptr;
    if (!matches(*v, want)) wrongKind(body, key, want, *v);
    return v;
}

// Absent and nil both become nullopt, while an empty text stays a set, empty value.
std::optional<std::string> optionalText(const char* body, const Map& json, std::string_view key) {
    const Value* v = optional(body, json, key, Want::Text);
    return v ? std::optional<std::string>(v->asString()) : std::nullopt;
}

// Returns a reference to the map held by json, which must stay alive while the Map overload reads
// it.
const Map& asJson(const char* body, const Value& json) {
    if (!json.isMap()) throw KorvelError(std::string(body) + ": payload must be a map, got " + json.kindName());
    return *json.asMap();
}

// The inverse of optionalText: nullopt is written as nil, so the key is still present in the map.
Value optionalTextValue(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

}  // namespace

// ---- RegisterClientRequestBody ----

const std::array<std::string_view, 14>& RegisterClientRequestBody::pageKeys() {
    // The array size is part of the declared type: a key added here needs the count raised in the
    // header too, and a count larger than the list would leave empty names at the end. Being
    // static, the array can be returned by reference.
    static constexpr std::array<std::string_view, 14> keys = {
        "route", "pwa",    "web",      "debug",  "wasm", "test", "multi_view", "pyodide", "platform_brightness",
        "width", "height", "platform", "window", "media"};
    return keys;
}

// Calls property once per key, in pageKeys order, and stores whatever it returns without checking
// its kind.
Map RegisterClientRequestBody::pageState(const std::function<Value(std::string_view)>& property) {
    Map page;
    page.reserve(pageKeys().size());
    for (std::string_view key : pageKeys()) page.append(Value(key), property(key));
    return page;
}

Map RegisterClientRequestBody::toMap() const {
    Map m;
    m.reserve(3);
    m.append("session_id", optionalTextValue(sessionId));
    m.append("page_name", pageName);
    m.append("page", page);
    return m;
}

// ---- RegisterClientResponseBody ----

RegisterClientResponseBody RegisterClientResponseBody::fromJson(const Map& json) {
    static constexpr const char* body = "RegisterClientResponseBody";
    RegisterClientResponseBody out;
    out.sessionId = optionalText(body, json, "session_id");
    // The patch itself is required, though an empty map passes and gives an empty pagePatch.
    const Map& patch = *required(body, json, "page_patch", Want::Map).asMap();
    out.pagePatch.reserve(patch.size());
    for (const auto& [k, v] : patch) {
        // MessagePack allows keys of any kind, so each is checked before it enters pagePatch; a
        // single integer key rejects the whole response.
        if (!k.isString()) {
            throw KorvelError(std::string(body) + ": \"page_patch\" keys must be texts, got " + k.kindName());
        }
        out.pagePatch.set(k, v);
    }
    out.error = optionalText(body, json, "error");
    return out;
}

RegisterClientResponseBody RegisterClientResponseBody::fromJson(const Value& json) {
    return fromJson(asJson("RegisterClientResponseBody", json));
}

// ---- PatchControlRequestBody ----

PatchControlRequestBody PatchControlRequestBody::fromJson(const Map& json) {
    static constexpr const char* body = "PatchControlRequestBody";
    PatchControlRequestBody out;
    out.id = required(body, json, "id", Want::Integer).asInt();
    // Copies the list into one this record owns, so adding or removing entries there leaves the
    // received message's list as it was.
    out.patch = std::make_shared<List>(*required(body, json, "patch", Want::List).asList());
    return out;
}

PatchControlRequestBody PatchControlRequestBody::fromJson(const Value& json) {
    return fromJson(asJson("PatchControlRequestBody", json));
}

// ---- written bodies ----

Map ControlEventBody::toMap() const {
    Map m;
    m.reserve(3);
    m.append("target", target);
    m.append("name", name);
    m.append("data", data);
    return m;
}

Map UpdateControlBody::toMap() const {
    Map m;
    m.reserve(2);
    m.append("id", id);
    m.append("props", props);
    return m;
}

Map InvokeMethodResponseBody::toMap() const {
    Map m;
    m.reserve(4);
    m.append("control_id", controlId);
    m.append("call_id", callId);
    m.append("result", result);
    // Both "result" and "error" are written on success and on failure alike; an unset error goes
    // out as nil.
    m.append("error", optionalTextValue(error));
    return m;
}

// ---- InvokeMethodRequestBody ----

InvokeMethodRequestBody InvokeMethodRequestBody::fromJson(const Map& json) {
    static constexpr const char* body = "InvokeMethodRequestBody";
    InvokeMethodRequestBody out;
    out.controlId = required(body, json, "control_id", Want::Integer).asInt();
    out.callId = required(body, json, "call_id", Want::Text).asString();
    out.name = required(body, json, "name", Want::Text).asString();
    // Taken as it is, with no kind check, because a method may be given arguments of any shape.
    out.args = json.get("args");
    // When the key is absent or nil, out.timeout keeps its default of 10 seconds.
    if (const Value* timeout = optional(body, json, "timeout", Want::Integer)) {
        // The largest number of whole seconds whose microseconds fit in 64 bits: 9223372036854.
        // Without the clamp, one second more would overflow the signed multiplication below.
        constexpr std::int64_t maxSeconds = std::numeric_limits<std::int64_t>::max() / 1'000'000;
        const std::int64_t seconds = std::clamp<std::int64_t>(timeout->asInt(), -maxSeconds, maxSeconds);
        // Whole seconds become microseconds, so 3 is stored as 3000000; a negative timeout stays
        // negative.
        out.timeout = Duration{seconds * 1'000'000};
    }
    return out;
}

InvokeMethodRequestBody InvokeMethodRequestBody::fromJson(const Value& json) {
    return fromJson(asJson("InvokeMethodRequestBody", json));
}

// ---- SessionCrashedBody ----

SessionCrashedBody SessionCrashedBody::fromJson(const Map& json) {
    return SessionCrashedBody{std::string(required("SessionCrashedBody", json, "message", Want::Text).asString())};
}

SessionCrashedBody SessionCrashedBody::fromJson(const Value& json) {
    return fromJson(asJson("SessionCrashedBody", json));
}

}  // namespace korvel
