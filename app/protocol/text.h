// The text of a Value: immutable UTF-8 bytes in 16 bytes. Up to 15 bytes live inside; a longer text lives
// in an allocation of its own with a reference count (in the node arena of the message it was decoded
// from, or on the heap), so copying a text never copies its bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvel {

class NodeArena;

class Text {
public:
    static constexpr std::size_t kInline = 15;

    Text() noexcept { setInlineSize(0); }
    explicit Text(std::string_view s, NodeArena* arena = nullptr) { assign(s.data(), s.size(), arena); }
    Text(const char* data, std::size_t size, NodeArena* arena = nullptr) { assign(data, size, arena); }
    // A short text (size <= kInline) at `data`, after which at least 16 bytes may be read: one fixed-size
    // copy instead of a call to copy `size` bytes.
    struct ReadAhead {};
    Text(ReadAhead, const char* data, std::size_t size) noexcept {
        std::memcpy(raw_, data, sizeof raw_);
        setInlineSize(size);
    }

    Text(const Text& o) noexcept {
        std::memcpy(raw_, o.raw_, sizeof raw_);
        if (isLong()) retainLong();
    }
    Text(Text&& o) noexcept {
        std::memcpy(raw_, o.raw_, sizeof raw_);
        o.setInlineSize(0);
    }
    Text& operator=(const Text& o) noexcept {
        if (this != &o) {
            if (o.isLong()) o.retainLong();
            if (isLong()) releaseLong();
            std::memcpy(raw_, o.raw_, sizeof raw_);
        }
        return *this;
    }
    Text& operator=(Text&& o) noexcept {
        if (this != &o) {
            if (isLong()) releaseLong();
            std::memcpy(raw_, o.raw_, sizeof raw_);
            o.setInlineSize(0);
        }
        return *this;
    }
    ~Text() {
        if (isLong()) releaseLong();
    }

    // Whether the bytes live outside (and the destructor has a reference to give up).
    bool isLong() const noexcept { return raw_[kInline] & kLongFlag; }
    const char* data() const noexcept { return isLong() ? longData() : reinterpret_cast<const char*>(raw_); }
    std::size_t size() const noexcept { return isLong() ? longSize() : kInline - raw_[kInline]; }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept {
        if (isLong()) return {longData(), longSize()};
        return {reinterpret_cast<const char*>(raw_), std::size_t(kInline - raw_[kInline])};
    }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }

private:
    static_assert(std::endian::native == std::endian::little, "the last byte is the size word's top byte");
    static constexpr std::uint8_t kLongFlag = 0x80;
    static constexpr std::uint64_t kLongBit = std::uint64_t(1) << 63;

    // Inline: the bytes, then in the last byte kInline minus the size (0 for a full 15-byte text).
    // Long: the address of the bytes, then the size with its top bit set.
    void setInlineSize(std::size_t n) noexcept { raw_[kInline] = std::uint8_t(kInline - n); }
    const char* longData() const noexcept {
        const char* p;
        std::memcpy(&p, raw_, sizeof p);
        return p;
    }
    std::size_t longSize() const noexcept {
        std::uint64_t tagged;
        std::memcpy(&tagged, raw_ + 8, sizeof tagged);
        return std::size_t(tagged & ~kLongBit);
    }
    void assign(const char* data, std::size_t size, NodeArena* arena);
    void retainLong() const noexcept;
    void releaseLong() noexcept;

    alignas(8) std::uint8_t raw_[16];
};

static_assert(sizeof(Text) == 16);

}  // namespace korvel
