// The session's view of the protocol bodies: builds the messages it sends and reads the ones it receives.
// Readers throw KorvelError when a required key is missing or of the wrong kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/message.h"
#include "protocol/value.h"

namespace korvel {

inline const Map& payloadOf(const Message& m) { return *m.payload; }
inline const char* actionName(MessageAction a) { return messageActionName(a); }

// "page_name" from the page address: the path without one leading and one trailing "/"; its first two
// "/"-separated parts when it has two or more, otherwise the trimmed path itself.
std::string pageNameFromUri(const std::string& pageUri);

Message registerClientRequestMessage(const std::string& pageName, Map page);
Message controlEventMessage(std::int64_t target, const std::string& name, const Value& data);
Message updateControlMessage(std::int64_t id, const Map& props);
Message invokeMethodResponseMessage(std::int64_t controlId, const std::string& callId, const Value& result,
                                    const std::optional<std::string>& error);

struct RegisterClientResponse {
    Value sessionId;
    Map pagePatch;
    std::string error;  // empty on success
};
RegisterClientResponse readRegisterClientResponse(const Map& payload);

struct PatchControlRequest {
    std::int64_t id = 0;
    Value patch;  // a list
};
PatchControlRequest readPatchControlRequest(const Map& payload);

struct InvokeMethodRequest {
    std::int64_t controlId = 0;
    std::string callId;
    std::string name;
    Value args;
    int timeoutMs = 10000;  // "timeout" is in seconds, 10 when absent
};
InvokeMethodRequest readInvokeMethodRequest(const Map& payload);

std::string readSessionCrashedMessage(const Map& payload);

}  // namespace korvel
