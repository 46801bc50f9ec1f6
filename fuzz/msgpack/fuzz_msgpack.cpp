// Any bytes, cut into any chunks, give values or one of the decoder's errors: never a crash, a hang, an
// out-of-bounds read or an allocation sized by an untrusted count. The streaming deserializer must agree
// with decoding the same bytes value by value, and where msgpack-cxx accepts a value we accepted, both must
// see the same structure.
//
// Input: the first byte seeds the chunk sizes; the rest is the stream.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <msgpack.hpp>
#include <optional>
#include <string>
#include <vector>

#include "protocol/korvel_msgpack.h"
#include "protocol/streaming_msgpack_deserializer.h"

using namespace korvel;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_msgpack: %s\n", what);
    std::abort();
}

// Deep equality in which a NaN equals the same NaN.
bool same(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::Double: {
            const double x = a.asDouble(), y = b.asDouble();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case Value::Kind::List: {
            const List& l = *a.asList();
            const List& r = *b.asList();
            if (l.size() != r.size()) return false;
            for (std::size_t i = 0; i < l.size(); ++i)
                if (!same(l[i], r[i])) return false;
            return true;
        }
        case Value::Kind::Map: {
            const auto& l = a.asMap()->entries();
            const auto& r = b.asMap()->entries();
            if (l.size() != r.size()) return false;
            for (std::size_t i = 0; i < l.size(); ++i)
                if (!same(l[i].first, r[i].first) || !same(l[i].second, r[i].second)) return false;
            return true;
        }
        default: return a == b;
    }
}

Value fromMsgpack(const msgpack::object& o) {
    switch (o.type) {
        case msgpack::type::NIL: return Value();
        case msgpack::type::BOOLEAN: return Value(o.via.boolean);
        case msgpack::type::POSITIVE_INTEGER: return Value(std::int64_t(o.via.u64));
        case msgpack::type::NEGATIVE_INTEGER: return Value(o.via.i64);
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return Value(o.via.f64);
        case msgpack::type::STR: return Value(std::string(o.via.str.ptr, o.via.str.size));
        case msgpack::type::BIN: {
            const auto* p = reinterpret_cast<const std::uint8_t*>(o.via.bin.ptr);
            return Value(Bytes(std::vector<std::uint8_t>(p, p + o.via.bin.size)));
        }
        case msgpack::type::ARRAY: {
            List l;
            for (std::uint32_t i = 0; i < o.via.array.size; ++i) l.push_back(fromMsgpack(o.via.array.ptr[i]));
            return Value(std::move(l));
        }
        case msgpack::type::MAP: {
            Map m;
            for (std::uint32_t i = 0; i < o.via.map.size; ++i)
                m.set(fromMsgpack(o.via.map.ptr[i].key), fromMsgpack(o.via.map.ptr[i].val));
            return Value(std::move(m));
        }
        case msgpack::type::EXT:
            return KorvelMsgpackDecoder::decodeObject(
                std::uint8_t(o.via.ext.type()),
                {reinterpret_cast<const std::uint8_t*>(o.via.ext.data()), o.via.ext.size});
    }
    return Value();
}

// A local date-time is sent as UTC: it does not come back as the same value.
bool hasLocalDateTime(const Value& v) {
    if (v.isDateTime()) return !v.asDateTime().utc;
    if (v.isList()) {
        for (const Value& e : *v.asList())
            if (hasLocalDateTime(e)) return true;
    }
    if (v.isMap()) {
        for (const auto& [k, e] : *v.asMap())
            if (hasLocalDateTime(k) || hasLocalDateTime(e)) return true;
    }
    return false;
}

struct Sequential {
    std::vector<Value> values;
    std::vector<std::size_t> ends;
    std::optional<std::string> error;  // a decoding error other than a cut value
    std::size_t consumed = 0;
};

// Decodes the stream value by value from the whole buffer.
Sequential decodeSequentially(const std::uint8_t* data, std::size_t size) {
    Sequential s;
    while (s.consumed < size) {
        try {
            std::size_t used = 0;
            s.values.push_back(KorvelMsgpackDecoder::decode(data + s.consumed, size - s.consumed, &used));
            if (used == 0) fail("a value of no bytes");
            s.consumed += used;
            s.ends.push_back(s.consumed);
        } catch (const IncompleteDataError&) {
            break;
        } catch (const KorvelError& e) {
            s.error = e.what();
            break;
        }
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t inputSize) {
    if (inputSize < 1) return 0;
    std::uint32_t rng = input[0] * 2654435761u + 1;
    const std::uint8_t* data = input + 1;
    const std::size_t size = inputSize - 1;

    const Sequential expected = decodeSequentially(data, size);

    StreamingMsgpackDeserializer stream;
    std::vector<Value> got;
    std::optional<std::string> error;
    const std::size_t maxChunk = 1 + (input[0] & 0x3F);
    for (std::size_t pos = 0; pos < size && !error;) {
        rng = rng * 1103515245u + 12345u;
        const std::size_t n = std::min(size - pos, 1 + (rng >> 16) % maxChunk);
        stream.addChunk(data + pos, n);
        pos += n;
        try {
            stream.decodeMessages(got);
        } catch (const IncompleteDataError&) {
            fail("a cut value escaped decodeMessages");
        } catch (const KorvelError& e) {
            error = e.what();
        }
    }

    if (got.size() != expected.values.size()) fail("streaming and whole decoding found different values");
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!same(got[i], expected.values[i])) fail("streaming and whole decoding disagree on a value");
    if (error != expected.error) fail("streaming and whole decoding disagree on the error");
    if (!error && stream.pendingSize() != size - expected.consumed) fail("wrong number of pending bytes");

    // Differential against msgpack-cxx on the values we accepted (their counts are backed by real bytes).
    std::size_t start = 0;
    for (std::size_t i = 0; i < expected.values.size(); ++i) {
        const std::size_t end = expected.ends[i];
        try {
            std::size_t offset = 0;
            const msgpack::object_handle oh =
                msgpack::unpack(reinterpret_cast<const char*>(data + start), end - start, offset);
            if (offset != end - start) fail("msgpack-cxx read a different length");
            if (!same(fromMsgpack(oh.get()), expected.values[i])) fail("msgpack-cxx decoded a different value");
        } catch (const KorvelError&) {
            fail("an extension msgpack-cxx passed on did not decode");
        } catch (const std::exception&) {
            // msgpack-cxx rejects it (its own limits); nothing to compare.
        }
        start = end;
    }

    // Whatever we decoded encodes and decodes back to itself.
    for (const Value& v : got) {
        if (hasLocalDateTime(v)) continue;
        const auto bytes = KorvelMsgpackEncoder::encode(v);
        if (!same(KorvelMsgpackDecoder::decode(bytes), v)) fail("re-encoding changed a value");
    }
    return 0;
}
