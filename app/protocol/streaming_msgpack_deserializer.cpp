/*
 * Received bytes gather in one buffer, the scanner walks the MessagePack framing at its front, and
 * once a whole value is there the decoder builds it. The scanner's position is an offset into that
 * buffer, so a change that drops or removes bytes must also restart or shift the scanner. After a
 * pass the consumed front goes away and an unfinished tail waits for the next chunk. Decoded
 * binaries may still view the buffer, and its reference count decides whether it can be altered in
 * place.
 */
#include "protocol/streaming_msgpack_deserializer.h"

namespace korvel {

namespace {

// An idle buffer keeps at most this much memory; a larger one is kept apart for the next large message and
// expires with the node arena's free blocks (NodeArena::keepBuffer).
constexpr std::size_t kKeepCapacity = 16 << 20;

// Big-endian, as MessagePack stores lengths: the bytes 0x01 0x2C give 1 * 256 + 44 = 300.
std::uint64_t readLength(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

// Old counts may stay in remaining_, because an entry is written again before its level is next
// used.
void MsgpackFrameScanner::restart(std::size_t pos) {
    pos_ = pos;
    depth_ = 0;
}

// Each turn handles one header, plus its payload unless it opens a container. The position moves
// only past what has arrived whole, so a cut-off string or number is read again from its type byte
// on the next call. A throw skips stop() and leaves the saved state behind, so the scanner needs a
// restart before further use.
bool MsgpackFrameScanner::advance(const std::uint8_t* d, std::size_t n) {
    enum class Payload : std::uint8_t { Plain, Str, Bin, Ext, Array, Map };
    // The position and the open containers live in locals while the loop runs and are stored on the way
    // out.
    if (remaining_.empty()) remaining_.resize(KorvelMsgpackDecoder::kMaxDepth);
    std::uint64_t* const open = remaining_.data();
    std::size_t pos = pos_;
    std::size_t depth = depth_;
    const auto stop = [&](bool complete) {
        pos_ = pos;
        depth_ = depth;
        return complete;
    };
    for (;;) {
        if (pos >= n) return stop(false);
        const std::size_t avail = n - pos;
        const std::uint8_t t = d[pos];
        Payload kind = Payload::Plain;
        std::uint64_t size = 0;  // payload bytes, or element count of a container
        int lengthBytes = 0;     // width of the length field that follows the type byte
        std::size_t header = 1;
        if (t <= 0x7F || t >= 0xE0) {
        } else if (t <= 0x8F) {
            kind = Payload::Map;
            size = t & 0x0F;
        } else if (t <= 0x9F) {
            kind = Payload::Array;
            size = t & 0x0F;
        } else if (t <= 0xBF) {
            kind = Payload::Str;
            size = t & 0x1F;
        } else {
            switch (t) {
                case 0xC0:
                case 0xC2:
                case 0xC3: break;
                case 0xC4: kind = Payload::Bin, lengthBytes = 1; break;
                case 0xC5: kind = Payload::Bin, lengthBytes = 2; break;
                case 0xC6: kind = Payload::Bin, lengthBytes = 4; break;
                case 0xC7: kind = Payload::Ext, lengthBytes = 1; break;
                case 0xC8: kind = Payload::Ext, lengthBytes = 2; break;
                case 0xC9: kind = Payload::Ext, lengthBytes = 4; break;
                case 0xCA: size = 4; break;
                case 0xCB: size = 8; break;
                case 0xCC: size = 1; break;
                case 0xCD: size = 2; break;
                case 0xCE: size = 4; break;
                case 0xCF: size = 8; break;
                case 0xD0: size = 1; break;
                case 0xD1: size = 2; break;
                case 0xD2: size = 4; break;
                case 0xD3: size = 8; break;
                case 0xD4: kind = Payload::Ext, size = 1; break;
                case 0xD5: kind = Payload::Ext, size = 2; break;
                case 0xD6: kind = Payload::Ext, size = 4; break;
                case 0xD7: kind = Payload::Ext, size = 8; break;
                case 0xD8: kind = Payload::Ext, size = 16; break;
                case 0xD9: kind = Payload::Str, lengthBytes = 1; break;
                case 0xDA: kind = Payload::Str, lengthBytes = 2; break;
                case 0xDB: kind = Payload::Str, lengthBytes = 4; break;
                case 0xDC: kind = Payload::Array, lengthBytes = 2; break;
                case 0xDD: kind = Payload::Array, lengthBytes = 4; break;
                case 0xDE: kind = Payload::Map, lengthBytes = 2; break;
                case 0xDF: kind = Payload::Map, lengthBytes = 4; break;
                default: throw KorvelError("Invalid MessagePack format");  // 0xC1
            }
        }
        if (lengthBytes) {
            // A length field that is itself cut off must not be read; pos still points at the type
            // byte.
            if (avail < 1 + std::size_t(lengthBytes)) return stop(false);
            size = readLength(d + pos + 1, lengthBytes);
            header += std::size_t(lengthBytes);
        }
        // The type byte ends the header: 0xD6 has a header of 2 bytes, 0xC8 one of 1 + 2 + 1 = 4.
        if (kind == Payload::Ext) ++header;  // the type byte
        if (avail < header) return stop(false);

        if (kind == Payload::Array || kind == Payload::Map) {
            if (depth >= KorvelMsgpackDecoder::kMaxDepth) {
                throw KorvelError("MessagePack value nested deeper than " +
                                  std::to_string(KorvelMsgpackDecoder::kMaxDepth) + " levels");
            }
            pos += header;
            // Keys and values count separately, so a map of 3 pairs waits for 6 elements. The
            // 64-bit count holds twice the largest 32-bit length. An empty container opens no
            // level and counts as a finished element at once.
            const std::uint64_t elements = kind == Payload::Map ? 2 * size : size;
            if (elements > 0) {
                open[depth++] = elements;
                continue;
            }
        } else {
            // The header check above keeps this subtraction from wrapping below zero.
            if (avail - header < size) return stop(false);
            const std::uint8_t* payload = d + pos + header;
            if (kind == Payload::Str) {
                checkUtf8(payload, std::size_t(size));
            } else if (kind == Payload::Ext) {
                // The result is discarded; the call is made for its exception when the text of a
                // known type cannot be parsed.
                KorvelMsgpackDecoder::decodeObject(d[pos + header - 1], {payload, std::size_t(size)});
            }
            pos += header + std::size_t(size);
        }
        // One element is complete: close every container it completes.
        while (depth > 0 && --open[depth - 1] == 0) --depth;
        // For 92 01 91 02 the outer count goes from 2 to 1 after 01, then 91 opens a level with
        // count 1. The 02 brings that to 0, which also completes the outer array, so depth reaches
        // 0.
        if (depth == 0) return stop(true);
    }
}

void StreamingMsgpackDeserializer::addChunk(const std::uint8_t* data, std::size_t size) {
    if (!buffer_) buffer_ = std::make_shared<std::vector<std::uint8_t>>();
    std::vector<std::uint8_t>& buf = *buffer_;
    const std::size_t needed = buf.size() + size;
    if (needed > buf.capacity() && needed > kKeepCapacity) {
        // A large message: the buffer of the last one, if kept, is taken instead of growing this one.
        std::vector<std::uint8_t> kept = NodeArena::takeBuffer(needed);
        if (kept.capacity() > 0) {
            // The pending bytes keep their offsets, so the scanner's saved position stays valid
            // after the swap.
            kept.assign(buf.begin(), buf.end());
            buf.swap(kept);
        }
    }
    if (size) buf.insert(buf.end(), data, data + size);
}

std::vector<Value> StreamingMsgpackDeserializer::decodeMessages() {
    std::vector<Value> out;
    decodeMessages(out);
    return out;
}

void StreamingMsgpackDeserializer::decodeMessages(std::vector<Value>& out) {
    if (!buffer_ || buffer_->empty()) return;
    const std::vector<std::uint8_t>& buf = *buffer_;
    std::size_t consumed = 0;
    try {
        while (consumed < buf.size() && scanner_.advance(buf.data(), buf.size())) {
            const std::size_t end = scanner_.position();
            std::size_t pos = consumed;
            out.push_back(decoder_.decodeChecked(buffer_, pos, end));
            consumed = end;
            scanner_.restart(end);
        }
    } catch (...) {
        // The scanner's state is stale after a throw, and there is no separator from which to pick
        // up the stream again.
        clear();
        throw;
    }
    if (consumed == 0) return;
    // Erasing or appending in place would move or overwrite bytes under those views. Replacing the
    // buffer here also means addChunk starts with one that no decoded value shares.
    if (buffer_.use_count() > 1) {
        // Binary values decoded in this pass are views into this buffer: leave it to them.
        buffer_ = std::make_shared<std::vector<std::uint8_t>>(buf.begin() + std::ptrdiff_t(consumed), buf.end());
    } else if (consumed == buf.size() && buf.capacity() > kKeepCapacity) {
        NodeArena::keepBuffer(std::move(*buffer_));
        buffer_ = std::make_shared<std::vector<std::uint8_t>>();
    } else {
        // The tail moves to the front and the capacity stays for the next chunks.
        buffer_->erase(buffer_->begin(), buffer_->begin() + std::ptrdiff_t(consumed));
    }
    // With 10 bytes buffered, a value ending at 6 and the scan of the next stopped at 8, the
    // position becomes 2. Open container counts do not depend on offsets and stay as they are.
    scanner_.shift(consumed);
}

// Only this object's reference is given up, so values already decoded keep the bytes they view.
void StreamingMsgpackDeserializer::clear() {
    buffer_.reset();
    scanner_.restart(0);
}

}  // namespace korvel
