// Messages to bytes and back, for every channel.
#pragma once

#include <QByteArray>
#include <functional>

#include "protocol/message.h"
#include "protocol/streaming_msgpack_deserializer.h"

namespace korvel {

// The MessagePack encoding of message.toList().
QByteArray encodeMessage(const Message& message);

// Hands every complete message pending in the deserializer to onMessage, in order, until `stopped` says
// so. Nothing escapes: a decoding error is printed and ends the pass (values decoded before the bad bytes
// are still delivered); a value that is not a message, or a handler that fails, is printed and skipped,
// and the following messages are still delivered. Returns how many values were decoded.
std::size_t deliverDecoded(StreamingMsgpackDeserializer& deserializer,
                           const std::function<void(const Message&)>& onMessage, const std::function<bool()>& stopped);

// One WebSocket frame: exactly one message. Errors are printed, never thrown.
void deliverFrame(const QByteArray& frame, const std::function<void(const Message&)>& onMessage);

}  // namespace korvel
