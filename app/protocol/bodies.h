// Payload records of the protocol messages. Bodies the client receives are read with fromJson, which checks
// the kind of every key it needs and throws KorvelError with a readable text on a mismatch; bodies the
// client sends are written with toMap.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

// registerClient, sent by the client.
struct RegisterClientRequestBody {
    std::optional<std::string> sessionId;  // this client never resumes a session: written as nil
    std::string pageName;
    Map page;

    // The keys of "page", in order; each holds the page control's property of the same name.
    static const std::array<std::string_view, 14>& pageKeys();
    // A "page" map made from a property lookup (nil where a property is not set).
    static Map pageState(const std::function<Value(std::string_view)>& property);

    Map toMap() const;
};

// registerClient, sent by the Python program.
struct RegisterClientResponseBody {
    std::optional<std::string> sessionId;
    Map pagePatch;  // a fresh map with text keys
    std::optional<std::string> error;

    // Registration failed only when "error" is a non-empty text.
    bool failed() const { return error && !error->empty(); }

    static RegisterClientResponseBody fromJson(const Map& json);
    static RegisterClientResponseBody fromJson(const Value& json);
};

// patchControl.
struct PatchControlRequestBody {
    std::int64_t id = 0;
    ListPtr patch;  // a fresh list

    static PatchControlRequestBody fromJson(const Map& json);
    static PatchControlRequestBody fromJson(const Value& json);
};

// controlEvent.
struct ControlEventBody {
    std::int64_t target = 0;
    std::string name;  // without the "on_" prefix
    Value data;

    Map toMap() const;
};

// updateControl.
struct UpdateControlBody {
    std::int64_t id = 0;
    Map props;

    Map toMap() const;
};

// invokeControlMethod, sent by the Python program.
struct InvokeMethodRequestBody {
    static constexpr std::int64_t kDefaultTimeoutSeconds = 10;

    std::int64_t controlId = 0;
    std::string callId;
    std::string name;
    Value args;  // nil when absent
    Duration timeout{kDefaultTimeoutSeconds * 1'000'000};

    static InvokeMethodRequestBody fromJson(const Map& json);
    static InvokeMethodRequestBody fromJson(const Value& json);
};

// invokeControlMethod, the client's answer.
struct InvokeMethodResponseBody {
    std::int64_t controlId = 0;
    std::string callId;
    Value result;                      // nil on error
    std::optional<std::string> error;  // nil on success

    Map toMap() const;
};

// sessionCrashed.
struct SessionCrashedBody {
    std::string message;

    static SessionCrashedBody fromJson(const Map& json);
    static SessionCrashedBody fromJson(const Value& json);
};

}  // namespace korvel
