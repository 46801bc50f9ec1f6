// Cuts a byte stream of back-to-back MessagePack values (no length prefix, no separator) into values.
//
// A value cut off by the end of the received bytes stays pending and comes out whole once its last byte has
// arrived. The framing of the pending value is checked as bytes arrive, and the check resumes where it
// stopped, so a large message arriving in many chunks costs time linear in its size; the value itself is
// built once, when it is complete. Binary values are views into the received bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "protocol/korvel_msgpack.h"
#include "protocol/value.h"

namespace korvel {

// Resumable check of the framing of one MessagePack value: remembers where it stopped and how many
// elements each open container still has to come.
class MsgpackFrameScanner {
public:
    // Continues the check over data[0, size) from the saved position. True when the value is complete
    // (it ends at position()); false when more bytes are needed. Throws KorvelError on malformed input
    // (0xC1, malformed UTF-8, an unparsable extension text, nesting deeper than the decoder allows).
    bool advance(const std::uint8_t* data, std::size_t size);
    // Starts the check of a new value at `pos`.
    void restart(std::size_t pos);
    // The buffer dropped `count` bytes at its front.
    void shift(std::size_t count) { pos_ -= count; }
    std::size_t position() const { return pos_; }

private:
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;                 // open containers
    std::vector<std::uint64_t> remaining_;  // elements still to come, per open container (room for every level)
};

class StreamingMsgpackDeserializer {
public:
    // Appends bytes to the pending bytes (copying them).
    void addChunk(const std::uint8_t* data, std::size_t size);
    void addChunk(std::span<const std::uint8_t> bytes) { addChunk(bytes.data(), bytes.size()); }

    // All complete values at the front of the pending bytes, in order; the rest stays pending. On a
    // decoding error (anything but a cut-off value) the pending bytes are dropped and the error is thrown;
    // the values of this pass are then lost.
    std::vector<Value> decodeMessages();
    // The same, but appends each value to `out` as soon as it is decoded, so that the values before a
    // malformed one survive the error.
    void decodeMessages(std::vector<Value>& out);

    std::size_t pendingSize() const { return buffer_ ? buffer_->size() : 0; }

private:
    void clear();

    KorvelMsgpackDecoder decoder_;
    std::shared_ptr<std::vector<std::uint8_t>> buffer_;
    MsgpackFrameScanner scanner_;
};

}  // namespace korvel
