/*
 * Turns messages into MessagePack bytes for sending and hands received bytes back as messages,
 * either from a stream that may yield several values in a pass or from one self-contained frame.
 * Both receiving routes end in the same per-value step, so a failing handler is contained alike in
 * each.
 */
#include "transport/message_codec.h"

#include "protocol/debug_print.h"
#include "protocol/korvel_msgpack.h"

namespace korvel {

QByteArray encodeMessage(const Message& message) {
    const std::vector<std::uint8_t> bytes = KorvelMsgpackEncoder::encode(message.toList());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

namespace {

void deliverOne(const Value& value, const std::function<void(const Message&)>& onMessage) {
    try {
        onMessage(Message::fromList(value));
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Error handling message: ") + e.what(); });
    }
}

}  // namespace

std::size_t deliverDecoded(StreamingMsgpackDeserializer& deserializer,
                           const std::function<void(const Message&)>& onMessage, const std::function<bool()>& stopped) {
    // Declared outside the try block so that values stored before a decoding error are still there
    // to deliver afterwards.
    std::vector<Value> values;
    try {
        deserializer.decodeMessages(values);
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Error decoding messages: ") + e.what(); });
    }
    for (const Value& value : values) {
        // Asked before each value, because handling the previous one may have changed the answer.
        if (stopped()) break;
        deliverOne(value, onMessage);
    }
    // Counts decoded values, including those left undelivered after a stop.
    return values.size();
}

void deliverFrame(const QByteArray& frame, const std::function<void(const Message&)>& onMessage) {
    Value value;
    try {
        value = KorvelMsgpackDecoder::decode(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                                             std::size_t(frame.size()));
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Error decoding messages: ") + e.what(); });
        return;
    }
    deliverOne(value, onMessage);
}

}  // namespace korvel
