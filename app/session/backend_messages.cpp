/*
 * Translates between the session's typed values and the payload maps carried by protocol messages.
 * Outgoing data is wrapped in a Message under its action, while incoming payloads are unpacked
 * into structs or strings. The readers pass mandatory fields through one kind check that throws
 * KorvelError, so a caller gets either a complete result or an exception. No state is kept between
 * calls.
 */
#include "session/backend_messages.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "protocol/korvel_error.h"

namespace korvel {

namespace {

const Value& required(const Map& payload, const char* key, Value::Kind kind, const char* kindName) {
    // An absent key reads as nil and so fails the kind check below like any other mismatch. The
    // result refers to the stored value, so use it only while the payload lives.
    const Value& v = payload.get(key);
    if (v.kind() != kind)
        throw KorvelError(std::string("Invalid value for \"") + key + "\": expected " + kindName + ", got " +
                          v.kindName());
    return v;
}

}  // namespace

// Keeps at most the first two path segments. The path "/app/main/extra/" loses one slash at each
// end, then is cut at its second remaining slash, index 8, giving "app/main".
std::string pageNameFromUri(const std::string& pageUri) {
    std::string path = QUrl(QString::fromStdString(pageUri)).path().toStdString();
    if (path.starts_with('/')) path.erase(0, 1);
    if (path.ends_with('/')) path.pop_back();
    if (!path.empty()) {
        const std::size_t first = path.find('/');
        if (first != std::string::npos) {
            const std::size_t second = path.find('/', first + 1);
            return second == std::string::npos ? path : path.substr(0, second);
        }
    }
    // Trimmed of surrounding white space.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto b = std::find_if(path.begin(), path.end(), notSpace);
    // For a blank string b is the end and e the beginning, so the b < e test is what prevents
    // building a string from a reversed range.
    const auto e = std::find_if(path.rbegin(), path.rend(), notSpace).base();
    return b < e ? std::string(b, e) : std::string();
}

Message registerClientRequestMessage(const std::string& pageName, Map page) {
    return Message(MessageAction::registerClient,
                   Map{{"session_id", Value()}, {"page_name", pageName}, {"page", Value(std::move(page))}});
}

Message controlEventMessage(std::int64_t target, const std::string& name, const Value& data) {
    return Message(MessageAction::controlEvent, Map{{"target", target}, {"name", name}, {"data", data}});
}

Message updateControlMessage(std::int64_t id, const Map& props) {
    return Message(MessageAction::updateControl, Map{{"id", id}, {"props", Value(props).deepCopy()}});
}

Message invokeMethodResponseMessage(std::int64_t controlId, const std::string& callId, const Value& result,
                                    const std::optional<std::string>& error) {
    // Presence of the error decides, not its text: even an empty error string sends a nil result.
    return Message(MessageAction::invokeControlMethod, Map{{"control_id", controlId},
                                                           {"call_id", callId},
                                                           {"result", error ? Value() : result},
                                                           {"error", error ? Value(*error) : Value()}});
}

RegisterClientResponse readRegisterClientResponse(const Map& payload) {
    RegisterClientResponse r;
    // Taken without a kind check, unlike the patch, whose absence throws.
    r.sessionId = payload.get("session_id");
    const Value& patch = required(payload, "page_patch", Value::Kind::Map, "Map");
    for (const auto& [k, v] : *patch.asMap())
        if (k.isString()) r.pagePatch.set(k, v);
    const Value& error = payload.get("error");
    if (error.isString()) r.error = error.asString();
    return r;
}

PatchControlRequest readPatchControlRequest(const Map& payload) {
    PatchControlRequest r;
    r.id = required(payload, "id", Value::Kind::Int, "int").asInt();
    r.patch = Value(List(*required(payload, "patch", Value::Kind::List, "List").asList()));
    return r;
}

InvokeMethodRequest readInvokeMethodRequest(const Map& payload) {
    InvokeMethodRequest r;
    r.controlId = required(payload, "control_id", Value::Kind::Int, "int").asInt();
    r.callId = required(payload, "call_id", Value::Kind::String, "String").asString();
    r.name = required(payload, "name", Value::Kind::String, "String").asString();
    r.args = payload.get("args");
    // An absent timeout keeps the struct's own default, but one that is present and nil throws.
    if (payload.contains("timeout")) {
        const std::int64_t seconds = required(payload, "timeout", Value::Kind::Int, "int").asInt();
        // Clamped in seconds before multiplying, so neither the product nor the cast to int can
        // overflow. With a 32-bit int the limit is 2147483 s, so 3000000 becomes 2147483000 ms and
        // -5 becomes 0.
        const std::int64_t ms = std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max() / 1000) * 1000;
        r.timeoutMs = int(ms);
    }
    return r;
}

std::string readSessionCrashedMessage(const Map& payload) {
    return required(payload, "message", Value::Kind::String, "String").asString();
}

}  // namespace korvel
