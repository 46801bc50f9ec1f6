#include "protocol/text.h"

#include "protocol/value.h"

namespace korvel {

void Text::assign(const char* data, std::size_t size, NodeArena* arena) {
    if (size <= kInline) {
        if (size) std::memcpy(raw_, data, size);
        setInlineSize(size);
        return;
    }
    // The bytes start where the allocation does: NodeArena finds its block from that address.
    char* bytes = static_cast<char*>(arena ? arena->allocate(size) : NodeArena::allocateAlone(size));
    std::memcpy(bytes, data, size);
    std::memcpy(raw_, &bytes, sizeof bytes);
    const std::uint64_t tagged = std::uint64_t(size) | kLongBit;
    std::memcpy(raw_ + 8, &tagged, sizeof tagged);
}

void Text::retainLong() const noexcept { NodeArena::retain(const_cast<char*>(longData())); }

void Text::releaseLong() noexcept { NodeArena::release(const_cast<char*>(longData())); }

}  // namespace korvel
