#include "protocol/korvel_msgpack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "protocol/debug_print.h"
#include "protocol/msgpack_ext_types.h"

namespace korvel {

// `needed` is the full length the failed read asked for, not the shortfall: a 4-byte number with 1
// byte left gives needed 4 and available 1.
IncompleteDataError::IncompleteDataError(std::size_t needed, std::size_t available)
    : KorvelError("Not enough data: require " + std::to_string(needed) + " more bytes, available " +
                  std::to_string(available)),
      needed_(needed),
      available_(available) {}

// ---- UTF-8 ----

bool isValidUtf8(const std::uint8_t* s, std::size_t n) {
    // Most texts (keys, names, colors) are short ASCII: decided by a few word-sized reads, the last one
    // overlapping the ones before.
    std::size_t i = 0;
    if (n >= 8) {
        std::uint64_t w;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&w, s + i, 8);
            // The mask takes the top bit of each of the eight bytes, so the test does not depend
            // on byte order. On a break, i stays at the first word holding a non-ASCII byte.
            if (w & 0x8080808080808080ULL) break;
        }
        // True only when the loop found no high bit in the full words. The last 8 bytes are then
        // read again with an overlap: for n = 13 the reads cover bytes 0 to 7 and 5 to 12.
        if (i + 8 > n) {
            std::memcpy(&w, s + n - 8, 8);
            if (!(w & 0x8080808080808080ULL)) return true;
        }
    } else if (n >= 4) {
        // Two 4-byte reads cover lengths 4 to 7; for n = 5 they are bytes 0 to 3 and 1 to 4.
        std::uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        if (!((a | b) & 0x80808080u)) return true;
    } else {
        // At most three bytes are left here. With n = 0 the loop does not run and the empty text
        // counts as valid.
        std::uint8_t high = 0;
        for (std::size_t j = 0; j < n; ++j) high |= s[j];
        if (!(high & 0x80)) return true;
    }
    // Full check from i on. Whatever lies before i is ASCII, so i is at the start of a character,
    // and each branch below moves it by a whole character to keep it so.
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, s + i, 8);
            if (w & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const std::uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c < 0xC2) return false;  // continuation byte or overlong two-byte form
        if (c < 0xE0) {
            // A continuation byte has 10 as its top two bits, which is what the 0xC0 mask
            // compares. The length test comes first so that a character cut off at the end is
            // refused without reading past it.
            if (i + 1 >= n || (s[i + 1] & 0xC0) != 0x80) return false;
            i += 2;
            continue;
        }
        // Three-byte forms. The second byte decides the two exclusions below: E0 9F BF would be
        // U+07FF, which fits in two bytes, and ED A0 80 would be the surrogate U+D800.
        if (c < 0xF0) {
            if (i + 2 >= n) return false;
            const std::uint8_t c1 = s[i + 1];
            if ((c1 & 0xC0) != 0x80 || (s[i + 2] & 0xC0) != 0x80) return false;
            if (c == 0xE0 && c1 < 0xA0) return false;   // overlong
            if (c == 0xED && c1 >= 0xA0) return false;  // surrogate
            i += 3;
            continue;
        }
        // Four-byte forms, limited the same way: F0 8F BF BF would be U+FFFF, which fits in three
        // bytes, and F4 90 80 80 would be U+110000.
        if (c < 0xF5) {
            if (i + 3 >= n) return false;
            const std::uint8_t c1 = s[i + 1];
            if ((c1 & 0xC0) != 0x80 || (s[i + 2] & 0xC0) != 0x80 || (s[i + 3] & 0xC0) != 0x80) return false;
            if (c == 0xF0 && c1 < 0x90) return false;   // overlong
            if (c == 0xF4 && c1 >= 0x90) return false;  // above U+10FFFF
            i += 4;
            continue;
        }
        return false;
    }
    return true;
}

void throwInvalidUtf8() { throw KorvelError("Invalid UTF-8 in text"); }

// ---- Encoder ----

namespace {

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void byte(std::uint8_t b) { out_.push_back(b); }
    // Multi-byte numbers go out with the high byte first whatever the host order: tag 0xCD with
    // 0x1234 becomes CD 12 34.
    void be16(std::uint8_t tag, std::uint16_t v) {
        const std::uint8_t b[3] = {tag, std::uint8_t(v >> 8), std::uint8_t(v)};
        out_.insert(out_.end(), b, b + 3);
    }
    void be32(std::uint8_t tag, std::uint32_t v) {
        const std::uint8_t b[5] = {tag, std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                                   std::uint8_t(v)};
        out_.insert(out_.end(), b, b + 5);
    }
    void be64(std::uint8_t tag, std::uint64_t v) {
        std::uint8_t b[9];
        b[0] = tag;
        for (int i = 0; i < 8; ++i) b[1 + i] = std::uint8_t(v >> (56 - 8 * i));
        out_.insert(out_.end(), b, b + 9);
    }
    void raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }

    // Non-negative numbers use the unsigned forms and negative ones the signed forms, so 200 takes
    // two bytes (CC C8) where a signed form would need three. -33 becomes D0 DF.
    void integer(std::int64_t i) {
        if (i >= 0) {
            const auto u = std::uint64_t(i);
            if (u < 0x80)
                byte(std::uint8_t(u));
            else if (u <= 0xFF) {
                byte(0xCC);
                byte(std::uint8_t(u));
            } else if (u <= 0xFFFF)
                be16(0xCD, std::uint16_t(u));
            else if (u <= 0xFFFFFFFFu)
                be32(0xCE, std::uint32_t(u));
            else
                be64(0xCF, u);
        } else {
            // For -32 to -1 the low byte of the number is itself the tag, 0xE0 to 0xFF: -1 is
            // written as FF.
            if (i >= -32)
                byte(std::uint8_t(i));
            else if (i >= INT8_MIN) {
                byte(0xD0);
                byte(std::uint8_t(i));
            } else if (i >= INT16_MIN)
                be16(0xD1, std::uint16_t(i));
            else if (i >= INT32_MIN)
                be32(0xD2, std::uint32_t(i));
            else
                be64(0xD3, std::uint64_t(i));
        }
    }

    // Header of a str/bin/array/map: the fix form when the type has one (fixMax > 0) that holds n, else the
    // 8-bit (when tag8 is not 0), 16-bit or 32-bit length form.
    void header(std::size_t n, std::uint8_t fixBase, std::size_t fixMax, std::uint8_t tag8, std::uint8_t tag16,
                std::uint8_t tag32) {
        // The length fits in the low bits that fixBase leaves clear: a 5-byte string starts with
        // A5, a 40-byte one with D9 28. Arrays and maps pass tag8 = 0 and go straight to the
        // 16-bit form, so 16 elements give DC 00 10.
        if (fixMax > 0 && n <= fixMax)
            byte(std::uint8_t(fixBase | n));
        else if (tag8 && n <= 0xFF) {
            byte(tag8);
            byte(std::uint8_t(n));
        } else if (n <= 0xFFFF)
            be16(tag16, std::uint16_t(n));
        else
            be32(tag32, std::uint32_t(n));
    }

    // The five fixed sizes have tags that imply the length, so no length is written for them;
    // other sizes, 0 included, carry it. The type byte comes after the length and is not counted
    // in it.
    void ext(int type, const std::vector<std::uint8_t>& data) {
        const std::size_t n = data.size();
        switch (n) {
            case 1: byte(0xD4); break;
            case 2: byte(0xD5); break;
            case 4: byte(0xD6); break;
            case 8: byte(0xD7); break;
            case 16: byte(0xD8); break;
            default:
                if (n <= 0xFF) {
                    byte(0xC7);
                    byte(std::uint8_t(n));
                } else if (n <= 0xFFFF)
                    be16(0xC8, std::uint16_t(n));
                else
                    be32(0xC9, std::uint32_t(n));
        }
        byte(std::uint8_t(type));
        raw(data.data(), n);
    }

    void value(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Nil: byte(0xC0); return;
            case Value::Kind::Bool: byte(v.asBool() ? 0xC3 : 0xC2); return;
            case Value::Kind::Int: integer(v.asInt()); return;
            case Value::Kind::Double: be64(0xCB, std::bit_cast<std::uint64_t>(v.asDouble())); return;
            case Value::Kind::String: {
                const std::string_view s = v.asString();
                header(s.size(), 0xA0, 31, 0xD9, 0xDA, 0xDB);
                raw(s.data(), s.size());
                return;
            }
            case Value::Kind::Bytes: {
                const Bytes& b = v.asBytes();
                header(b.size(), 0, 0, 0xC4, 0xC5, 0xC6);
                if (b.size() == 0) return;
                raw(b.data(), b.size());
                return;
            }
            case Value::Kind::List: {
                const List& l = *v.asList();
                header(l.size(), 0x90, 15, 0, 0xDC, 0xDD);
                for (const Value& e : l) value(e);
                return;
            }
            case Value::Kind::Map: {
                const Map& m = *v.asMap();
                header(m.size(), 0x80, 15, 0, 0xDE, 0xDF);
                for (const auto& [k, e] : m) {
                    value(k);
                    value(e);
                }
                return;
            }
            case Value::Kind::Control:
            case Value::Kind::DateTime:
            case Value::Kind::TimeOfDay:
            case Value::Kind::Duration: {
                const int type = KorvelMsgpackEncoder::extTypeForObject(v);
                ext(type, KorvelMsgpackEncoder::encodeObject(v));
                return;
            }
        }
    }

private:
    std::vector<std::uint8_t>& out_;
};

std::vector<std::uint8_t> textBytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

int KorvelMsgpackEncoder::extTypeForObject(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::DateTime: return kExtDateTime;
        case Value::Kind::TimeOfDay: return kExtTimeOfDay;
        case Value::Kind::Duration: return kExtDuration;
        case Value::Kind::Control:
            debugPrint([&] {
                return std::string("KorvelMsgpackEncoder: unknown type: ") + value.kindName() + ": " + value.toString();
            });
            return kExtUnknown;
        default: return kExtUnknown;  // carried by MessagePack itself
    }
}

// A local date-time is converted to UTC here, so after a round trip it comes back as a UTC one:
// the moment is kept, the local flag is not.
std::vector<std::uint8_t> KorvelMsgpackEncoder::encodeObject(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::DateTime: return textBytes(formatDateTimeUtc(value.asDateTime()));
        case Value::Kind::TimeOfDay: return textBytes(formatTimeOfDay(value.asTimeOfDay()));
        case Value::Kind::Duration: return textBytes(formatDuration(value.asDuration()));
        default: return {};
    }
}

std::vector<std::uint8_t> KorvelMsgpackEncoder::encode(const Value& value) {
    std::vector<std::uint8_t> out;
    encode(value, out);
    return out;
}

void KorvelMsgpackEncoder::encode(const Value& value, std::vector<std::uint8_t>& out) { Writer(out).value(value); }

// ---- Decoder ----

Value KorvelMsgpackDecoder::decodeObject(int type, std::span<const std::uint8_t> data) {
    // Unknown types leave before the UTF-8 check, so their data may be arbitrary bytes and still
    // decode to nil instead of throwing.
    if (type != kExtDateTime && type != kExtTimeOfDay && type != kExtDuration) return {};
    // The parsers quote the text in the errors they throw, so checking first keeps malformed bytes
    // out of those messages. This check also runs for decodeChecked.
    checkUtf8(data.data(), data.size());
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    switch (type) {
        case kExtDateTime: return Value(parseDateTime(text));
        case kExtTimeOfDay: return Value(parseTimeOfDay(text));
        default: return Value(parseDuration(text));
    }
}

namespace {

[[noreturn]] void tooDeep() {
    throw KorvelError("MessagePack value nested deeper than " + std::to_string(KorvelMsgpackDecoder::kMaxDepth) +
                      " levels");
}

// A cheap fingerprint of a text key (its length, first and last byte): equal keys have equal fingerprints.
std::uint64_t textFingerprint(std::size_t size, std::uint8_t first, std::uint8_t last) {
    return size ? (std::uint64_t(size) << 16) | (std::uint64_t(first) << 8) | last : 0;
}

std::uint64_t keyFingerprint(const Value& key) {
    if (!key.isString()) return std::uint64_t(key.kind()) << 56;
    const std::string_view s = key.asString();
    return s.empty() ? 0 : textFingerprint(s.size(), std::uint8_t(s.front()), std::uint8_t(s.back()));
}

// One of 64 bits for a fingerprint: equal fingerprints set the same bit, so a key whose bit is not yet set
// is unlike every key before it.
std::uint64_t fingerprintBit(std::uint64_t print) {
    return std::uint64_t(1) << ((print * 0x9E3779B97F4A7C15ULL) >> 58);
}

bool hasDuplicateKeys(std::span<const Map::Entry> entries) {
    const std::size_t n = entries.size();
    if (n < 2) return false;
    if (n <= 16) {
        // Equal fingerprints set the same bit: only a key whose bit is already set is compared with the
        // keys before it.
        std::uint64_t prints[16];
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t print = keyFingerprint(entries[i].first);
            prints[i] = print;
            const std::uint64_t bit = fingerprintBit(print);
            if (seen & bit) {
                for (std::size_t j = 0; j < i; ++j)
                    if (prints[j] == print && entries[i].first == entries[j].first) return true;
            }
            seen |= bit;
        }
        return false;
    }
    std::vector<std::pair<std::size_t, std::size_t>> hashes(n);
    for (std::size_t i = 0; i < n; ++i) hashes[i] = {entries[i].first.hash(), i};
    std::sort(hashes.begin(), hashes.end());
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i; j > 0 && hashes[j - 1].first == hashes[i].first; --j)
            if (entries[hashes[j - 1].second].first == entries[hashes[i].second].first) return true;
    }
    return false;
}

// A later duplicate key replaces the earlier value in the earlier position, as in a hash map.
void mergeDuplicateKeys(Map& m) {
    // Without duplicates the map is left as built, and the rebuild below is skipped.
    if (!hasDuplicateKeys(m.entries())) return;
    Map merged;
    merged.reserve(m.size());
    // Entries read as a=1, b=2, a=3 end up as a=3, b=2. The old entries are moved from, which is
    // fine because m is replaced right after.
    for (auto& [k, v] : m.mutableEntries()) merged.set(std::move(k), std::move(v));
    m = std::move(merged);
}

class Builder {
public:
    Builder(const std::uint8_t* data, std::size_t size, std::size_t pos,
            std::shared_ptr<const std::vector<std::uint8_t>> shared, std::size_t sharedBase, bool validateText)
        : d_(data),
          n_(size),
          pos(pos),
          shared_(std::move(shared)),
          sharedBase_(sharedBase),
          validate_(validateText),
          arena_((size - pos) * kNodeBytesPerByte),
          current_(&arena_) {}

    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t pos;

    // The tests go by tag range, and with 0xE0 and above handled early, plain upper bounds are
    // enough for the rest. The low bits hold the count or length: 92 is an array of two, A3 a
    // string of three bytes.
    Value read(std::size_t depth) {
        need(1);
        const std::uint8_t t = d_[pos++];
        if (t <= 0x7F) return Value(std::int64_t(t));
        if (t >= 0xE0) return Value(std::int64_t(std::int8_t(t)));
        if (t <= 0x8F) return map(t & 0x0F, depth);
        if (t <= 0x9F) return array(t & 0x0F, depth);
        if (t <= 0xBF) return str(t & 0x1F);
        switch (t) {
            case 0xC0: return Value();
            case 0xC2: return Value(false);
            case 0xC3: return Value(true);
            // Here and below, the length argument is read before the call, so the cursor is
            // already at the data, or at the type byte of an extension, when the reader starts.
            case 0xC4: return bin(u8());
            case 0xC5: return bin(u16());
            case 0xC6: return bin(u32());
            case 0xC7: return ext(u8());
            case 0xC8: return ext(u16());
            case 0xC9: return ext(u32());
            case 0xCA: return Value(double(std::bit_cast<float>(u32())));
            case 0xCB: return Value(std::bit_cast<double>(u64()));
            case 0xCC: return Value(std::int64_t(u8()));
            case 0xCD: return Value(std::int64_t(u16()));
            case 0xCE: return Value(std::int64_t(u32()));
            case 0xCF: return Value(std::int64_t(u64()));  // above INT64_MAX: its two's-complement value
            // The cast to the narrow signed type comes first so that the sign is extended: D0 DF
            // gives -33, not 223.
            case 0xD0: return Value(std::int64_t(std::int8_t(u8())));
            case 0xD1: return Value(std::int64_t(std::int16_t(u16())));
            case 0xD2: return Value(std::int64_t(std::int32_t(u32())));
            case 0xD3: return Value(std::int64_t(u64()));
            case 0xD4: return ext(1);
            case 0xD5: return ext(2);
            case 0xD6: return ext(4);
            case 0xD7: return ext(8);
            case 0xD8: return ext(16);
            case 0xD9: return str(u8());
            case 0xDA: return str(u16());
            case 0xDB: return str(u32());
            case 0xDC: return array(u16(), depth);
            case 0xDD: return array(u32(), depth);
            case 0xDE: return map(u16(), depth);
            case 0xDF: return map(u32(), depth);
            default: throw KorvelError("Invalid MessagePack format");  // 0xC1
        }
    }

private:
    // Reads the next value where a Value is constructed, so that it is built in its final place.
    struct Next {
        // Each conversion to Value reads from the bytes and moves the cursor, so a Next must be
        // converted exactly once.
        Builder& builder;
        std::size_t depth;
        operator Value() const { return builder.read(depth); }
    };

    // About how many bytes of maps and lists a page description decodes into, per byte of MessagePack.
    static constexpr std::size_t kNodeBytesPerByte = 8;

    std::shared_ptr<const std::vector<std::uint8_t>> shared_;
    std::size_t sharedBase_;
    bool validate_;
    NodeArena arena_;  // the maps, lists and long texts of this value
    NodeArena::Current current_;

    // Compares with the bytes left instead of computing pos + k, which could wrap for a huge k. It
    // throws before the cursor moves.
    void need(std::size_t k) const {
        if (n_ - pos < k) throw IncompleteDataError(k, n_ - pos);
    }
    std::uint8_t u8() {
        need(1);
        return d_[pos++];
    }
    std::uint16_t u16() {
        need(2);
        const std::uint16_t v = std::uint16_t((d_[pos] << 8) | d_[pos + 1]);
        pos += 2;
        return v;
    }
    std::uint32_t u32() {
        need(4);
        // memcpy allows any alignment, and the swap turns the big-endian bytes into a number on a
        // little-endian host.
        std::uint32_t v;
        std::memcpy(&v, d_ + pos, 4);
        pos += 4;
        return __builtin_bswap32(v);
    }
    std::uint64_t u64() {
        need(8);
        std::uint64_t v;
        std::memcpy(&v, d_ + pos, 8);
        pos += 8;
        return __builtin_bswap64(v);
    }

    Value str(std::size_t len) {
        need(len);
        const auto* p = d_ + pos;
        if (validate_) checkUtf8(p, len);
        pos += len;
        // A short text is copied as the 16 bytes of the text itself, then given its length; a long one goes
        // into the arena with the maps and lists.
        if (len <= Text::kInline && std::size_t(d_ + n_ - p) >= sizeof(Text))
            return Value(std::in_place_type<Text>, Text::ReadAhead{}, reinterpret_cast<const char*>(p), len);
        return Value(std::in_place_type<Text>, reinterpret_cast<const char*>(p), len, &arena_);
    }

    Value bin(std::size_t len) {
        need(len);
        if (!shared_) {
            // Decoding from borrowed memory: views point into one copy of it.
            shared_ = std::make_shared<const std::vector<std::uint8_t>>(d_, d_ + n_);
            // The copy starts at d_, so cursor positions are valid offsets in it without a shift.
            // Later binaries of the same decode find shared_ set and use the same copy.
            sharedBase_ = 0;
        }
        Value v(Bytes(shared_, sharedBase_ + pos, len));
        pos += len;
        return v;
    }

    // len counts the data without the type byte. The type is read as 0 to 255, so a negative type
    // such as -1 arrives as 255 and decodes to nil.
    Value ext(std::size_t len) {
        const int type = u8();
        need(len);
        Value v = KorvelMsgpackDecoder::decodeObject(type, {d_ + pos, len});
        pos += len;
        return v;
    }

    Value array(std::size_t count, std::size_t depth) {
        if (depth >= KorvelMsgpackDecoder::kMaxDepth) tooDeep();
        ListPtr list = arena_.makeList();
        // Every element takes at least one byte: never reserve more than the bytes left could hold.
        list->reserve(std::min(count, n_ - pos));
        for (std::size_t i = 0; i < count; ++i) list->emplace_back(Next{*this, depth + 1});
        return Value(std::move(list));
    }

    Value map(std::size_t count, std::size_t depth) {
        if (depth >= KorvelMsgpackDecoder::kMaxDepth) tooDeep();
        // Every entry takes at least two bytes: never make room for more than the bytes left could hold.
        MapPtr m = Map::makeShared(std::min(count, (n_ - pos) / 2), &arena_);
        // Built in place; the pair constructs its key before its value, so they are read in order.
        KeyCheck keys;
        for (std::size_t i = 0; i < count; ++i) m->emplace(Key{*this, keys, depth + 1}, Next{*this, depth + 1});
        if (keys.maybeDuplicate) mergeDuplicateKeys(*m);
        return Value(std::move(m));
    }

    // Whether a map's keys may hold a duplicate, decided from the bytes of short text keys as they are read:
    // equal keys have equal fingerprints (length, first and last byte), and equal fingerprints set the same
    // bit. Any other key, or more than kPrints of them, leaves the question to mergeDuplicateKeys.
    struct KeyCheck {
        static constexpr std::size_t kPrints = 16;
        std::uint32_t prints[kPrints];
        std::uint64_t seen = 0;
        std::size_t count = 0;
        bool maybeDuplicate = false;
    };

    // Reads the next map key: a short text straight away, anything else through read().
    struct Key {
        Builder& builder;
        KeyCheck& keys;
        std::size_t depth;
        operator Value() const { return builder.key(keys, depth); }
    };

    Value key(KeyCheck& keys, std::size_t depth) {
        need(1);
        const std::uint8_t t = d_[pos];
        if ((t & 0xE0) != 0xA0 || keys.count == KeyCheck::kPrints) {
            keys.maybeDuplicate = true;
            return read(depth);
        }
        const std::size_t len = t & 0x1F;
        ++pos;
        need(len);
        const std::uint64_t print = len ? textFingerprint(len, d_[pos], d_[pos + len - 1]) : 0;
        const std::uint64_t bit = fingerprintBit(print);
        if (keys.seen & bit) {
            for (std::size_t j = 0; j < keys.count; ++j)
                if (keys.prints[j] == print) keys.maybeDuplicate = true;
        }
        keys.seen |= bit;
        keys.prints[keys.count++] = std::uint32_t(print);  // under 2^24: a short text's length is at most 31
        return str(len);
    }
};

}  // namespace

Value KorvelMsgpackDecoder::decode(const std::uint8_t* data, std::size_t size, std::size_t* consumed) {
    Builder b(data, size, 0, nullptr, 0, true);
    Value v = b.read(0);
    // Reached only on success; when decoding throws, *consumed is left as it was.
    if (consumed) *consumed = b.pos;
    return v;
}

Value KorvelMsgpackDecoder::decode(const std::shared_ptr<const std::vector<std::uint8_t>>& buffer, std::size_t& pos) {
    // A null buffer is reported like an empty one: one byte needed, none there.
    if (!buffer) throw IncompleteDataError(1, 0);
    Builder b(buffer->data(), buffer->size(), pos, buffer, 0, true);
    Value v = b.read(0);
    // Written back only after the whole value has been read, so a failed decode leaves the
    // caller's pos at the start of that value.
    pos = b.pos;
    return v;
}

Value KorvelMsgpackDecoder::decodeChecked(const std::shared_ptr<const std::vector<std::uint8_t>>& buffer,
                                          std::size_t& pos, std::size_t end) {
    if (!buffer) throw IncompleteDataError(1, 0);
    // Only this value's bytes: they decide how much memory its nodes are given at first.
    Builder b(buffer->data(), std::min(end, buffer->size()), pos, buffer, 0, false);
    Value v = b.read(0);
    pos = b.pos;
    return v;
}

}  // namespace korvel
