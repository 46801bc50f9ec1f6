// MessagePack encoding and decoding of values, with the three extension kinds of this protocol
// (1 date-time, 2 time of day, 3 duration; their data is UTF-8 text).
//
// Encoding writes the smallest standard forms: integers in the smallest form that holds them, floats always
// as 64-bit, texts as str, byte strings as bin, lists as arrays, maps in iteration order, extension data of
// 1/2/4/8/16 bytes as fixext and any other length as ext 8/16/32. A value MessagePack cannot carry (a
// control) goes out as an empty type-0 extension (0xC7 0x00 0x00) after a diagnostic line.
//
// Decoding errors are KorvelErrors; a value cut off by the end of the bytes raises IncompleteDataError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "protocol/korvel_error.h"
#include "protocol/value.h"

namespace korvel {

// The data ends inside a value: `needed` bytes were required where only `available` remained.
class IncompleteDataError : public KorvelError {
public:
    IncompleteDataError(std::size_t needed, std::size_t available);
    std::size_t needed() const { return needed_; }
    std::size_t available() const { return available_; }

private:
    std::size_t needed_;
    std::size_t available_;
};

class KorvelMsgpackEncoder {
public:
    // 1, 2 or 3 for a date-time, a time of day or a duration. For any other value MessagePack cannot carry,
    // prints "KorvelMsgpackEncoder: unknown type: <kind>: <value>" and gives 0.
    static int extTypeForObject(const Value& value);
    // The extension data of those three kinds; empty for anything else.
    static std::vector<std::uint8_t> encodeObject(const Value& value);

    // The complete MessagePack encoding of a value. Never fails.
    static std::vector<std::uint8_t> encode(const Value& value);
    // Appends the encoding of a value to `out`.
    static void encode(const Value& value, std::vector<std::uint8_t>& out);
};

class KorvelMsgpackDecoder {
public:
    // Containers nested deeper than this are rejected (the decoder recurses once per level).
    static constexpr std::size_t kMaxDepth = 1000;

    // The value of an extension: a date-time, time of day or duration for types 1, 2 and 3; nil for every
    // other type. Throws KorvelError when the text of a known type cannot be parsed.
    static Value decodeObject(int type, std::span<const std::uint8_t> data);

    // Decodes the value at the start of `data` (bytes after it are ignored). Binary values are views into
    // one private copy of the input, made only when the value holds a binary.
    static Value decode(const std::uint8_t* data, std::size_t size, std::size_t* consumed = nullptr);
    static Value decode(const std::vector<std::uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }
    // Decodes the value at `pos` of a shared buffer and moves `pos` past it. Binary values are views into
    // `buffer`.
    static Value decode(const std::shared_ptr<const std::vector<std::uint8_t>>& buffer, std::size_t& pos);

    // Decodes the value in [pos, end) of `buffer`, whose framing has already been checked
    // (StreamingMsgpackDeserializer): texts are not validated again.
    static Value decodeChecked(const std::shared_ptr<const std::vector<std::uint8_t>>& buffer, std::size_t& pos,
                               std::size_t end);
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const std::uint8_t* data, std::size_t size);
[[noreturn]] void throwInvalidUtf8();
// Throws KorvelError("Invalid UTF-8 in text") unless the bytes are well-formed UTF-8. Inline because most
// texts (keys, names, colors) are short ASCII, decided by two overlapping reads without a call.
inline void checkUtf8(const std::uint8_t* data, std::size_t size) {
    if (size >= 8 && size <= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, data, 8);
        std::memcpy(&b, data + size - 8, 8);
        if (!((a | b) & 0x8080808080808080ULL)) return;
    } else if (size >= 4 && size < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, data, 4);
        std::memcpy(&b, data + size - 4, 4);
        if (!((a | b) & 0x80808080u)) return;
    } else if (size < 4) {
        std::uint8_t high = 0;
        for (std::size_t i = 0; i < size; ++i) high |= data[i];
        if (!(high & 0x80)) return;
    }
    if (!isValidUtf8(data, size)) throwInvalidUtf8();
}

}  // namespace korvel
