// Checks the codec against independent implementations: msgpack-cxx, Debian's python3-msgpack and the
// msgpack-test-suite data set.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <msgpack.hpp>
#include <random>

#include "protocol/korvel_msgpack.h"
#include "protocol/streaming_msgpack_deserializer.h"
#include "test_bytes.h"

using namespace korvel;
using korvel::test::fromHex;
using korvel::test::toHex;

namespace {

using ByteVector = std::vector<std::uint8_t>;

// ---- msgpack-cxx ----

Value fromMsgpack(const msgpack::object& o) {
    // Recurses through arrays and maps by the unpacked type tag, so the result can be compared
    // directly with the Value that was encoded.
    switch (o.type) {
        case msgpack::type::NIL: return Value();
        case msgpack::type::BOOLEAN: return Value(o.via.boolean);
        // The cast wraps numbers above the signed range to their two's-complement value: 2**64 - 1
        // becomes -1, the same reading KorvelMsgpackDecoder gives.
        case msgpack::type::POSITIVE_INTEGER: return Value(std::int64_t(o.via.u64));
        case msgpack::type::NEGATIVE_INTEGER: return Value(o.via.i64);
        // msgpack-cxx widens a 32-bit float while unpacking, so both widths are read from f64.
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return Value(o.via.f64);
        case msgpack::type::STR: return Value(std::string(o.via.str.ptr, o.via.str.size));
        case msgpack::type::BIN: {
            // The bytes are copied into a vector of their own, so the Value does not depend on how
            // long the unpacked object lives.
            const auto* p = reinterpret_cast<const std::uint8_t*>(o.via.bin.ptr);
            return Value(Bytes(ByteVector(p, p + o.via.bin.size)));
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
            // The library takes off the extension header, but the payload goes through the
            // project's own decodeObject, because the date, time and duration texts belong to this
            // protocol. The signed type is cast to unsigned, so -1 is passed on as 255.
            return KorvelMsgpackDecoder::decodeObject(
                std::uint8_t(o.via.ext.type()),
                {reinterpret_cast<const std::uint8_t*>(o.via.ext.data()), o.via.ext.size});
    }
    return Value();
}

// Source of random values from one seeded generator. A fixed seed gives the same raw numbers on
// each run, so a failing value can be met again. The tests also draw their packing forms and chunk
// sizes from the same object.
class RandomValues {
public:
    explicit RandomValues(unsigned seed) : rng_(seed) {}

    Value make(int depth = 0) {
        // From depth 4 on the pick stops at case 8, which leaves out lists (9 and 10) and maps
        // (11). That ends the recursion with at most four containers inside each other.
        switch (pick(depth < 4 ? 12 : 9)) {
            case 0: return Value();
            case 1: return Value(pick(2) == 1);
            case 2: return Value(integer());
            // Adding 0.5 to a 32-bit integer is exact in a double, and halving such a number
            // repeatedly cannot make it whole: a draw of 5 with an exponent of 1 gives 5.5 / 2 =
            // 2.75.
            case 3: {
                // Never a whole number: msgpack-cxx writes whole doubles as integers.
                const double d = std::ldexp(double(rng_()) + 0.5, -int(pick(40)));
                return Value(pick(2) ? d : -d);
            }
            case 4: return Value(text());
            case 5: {
                ByteVector b(lengthOf());
                for (auto& x : b) x = std::uint8_t(rng_());
                return Value(Bytes(std::move(b)));
            }
            // Gives instants from about 13 days before 1970 to the year 2106, with varied
            // microsecond digits. The utc flag is set because the text on the wire carries a
            // +00:00 offset and decodes to a UTC value.
            case 6: return Value(DateTime{std::int64_t(rng_()) * 1'000'003 - (std::int64_t(1) << 40), true});
            case 7: return Value(TimeOfDay{int(pick(24)), int(pick(60))});
            case 8: return Value(Duration{integer()});
            case 9:
            case 10: {
                List l;
                // One time in three the length may reach 39, otherwise at most 5. Lengths above 15
                // no longer fit the one-byte array header, so both header kinds come up.
                for (std::size_t n = pick(pick(3) == 0 ? 40 : 6); n > 0; --n) l.push_back(make(depth + 1));
                return Value(std::move(l));
            }
            default: {
                Map m;
                // Keys are integers a quarter of the time and texts otherwise. A repeated key,
                // such as a second empty text, replaces the earlier entry, so the map can end up
                // smaller than the count drawn here.
                for (std::size_t n = pick(pick(3) == 0 ? 40 : 6); n > 0; --n)
                    m.set(pick(4) == 0 ? Value(integer()) : Value(text()), make(depth + 1));
                return Value(std::move(m));
            }
        }
    }

    std::int64_t integer() {
        const std::uint64_t r = (std::uint64_t(rng_()) << 32) | rng_();
        // The random shift spreads the magnitudes over the integer forms and keeps the sign; a
        // shift of 60 leaves -8 to 7. Without it nearly all numbers would need the nine-byte form.
        return std::int64_t(r) >> pick(64);
    }

    // Gives 0 to n - 1. n must not be zero, since it is the divisor.
    std::size_t pick(std::size_t n) { return std::size_t(rng_() % n); }

private:
    // Favours lengths at the limits where MessagePack changes its length header: 31 to 33, 255 to
    // 257 and 65535 to 65537, besides empty and short ones.
    std::size_t lengthOf() {
        switch (pick(8)) {
            case 0: return 0;
            case 1: return 31 + pick(3);
            case 2: return 255 + pick(3);
            // Mostly exactly 65535. One draw in ten adds 0, 1 or 2, and 65536 is the first length
            // that needs the 32-bit header.
            case 3: return 65535 + pick(3) * (pick(10) == 0);
            default: return pick(20);
        }
    }
    std::string text() {
        static const char* pieces[] = {"a", "Z", "0", " ", "é", "€", "世", "😀", "\x7f"};
        std::string s;
        // Whole UTF-8 pieces are appended until at least n bytes are there, so no character is cut
        // and the text may run over by up to three bytes: at 30 of 31 bytes a four-byte piece
        // gives 34.
        for (std::size_t n = lengthOf(); s.size() < n;) s += pieces[pick(9)];
        return s;
    }
    std::mt19937 rng_;
};

// Packs a value with msgpack-cxx, choosing wider forms than needed at random.
void packWithMsgpack(msgpack::packer<msgpack::sbuffer>& pk, const Value& v, RandomValues& r) {
    switch (v.kind()) {
        case Value::Kind::Nil: pk.pack_nil(); break;
        case Value::Kind::Bool: v.asBool() ? pk.pack_true() : pk.pack_false(); break;
        case Value::Kind::Int:
            // A third of the integers use the full 64-bit form, so 5 goes out as d3 and eight
            // bytes instead of the single byte 05. The decoder has to accept such wide forms
            // although our encoder does not write them.
            if (r.pick(3) == 0)
                pk.pack_fix_int64(v.asInt());
            else
                pk.pack_int64(v.asInt());
            break;
        case Value::Kind::Double:
            // The 32-bit form is used just where converting to float and back loses nothing;
            // otherwise the decoded number would differ from v and the comparison would fail.
            if (double(float(v.asDouble())) == v.asDouble() && r.pick(2) == 0)
                pk.pack_float(float(v.asDouble()));
            else
                pk.pack_double(v.asDouble());
            break;
        case Value::Kind::String:
            // The header counts UTF-8 bytes, not characters, and must equal the length of the body
            // written after it.
            pk.pack_str(std::uint32_t(v.asString().size()));
            pk.pack_str_body(v.asString().data(), std::uint32_t(v.asString().size()));
            break;
        case Value::Kind::Bytes:
            pk.pack_bin(std::uint32_t(v.asBytes().size()));
            pk.pack_bin_body(reinterpret_cast<const char*>(v.asBytes().data()), std::uint32_t(v.asBytes().size()));
            break;
        case Value::Kind::List:
            pk.pack_array(std::uint32_t(v.asList()->size()));
            for (const auto& e : *v.asList()) packWithMsgpack(pk, e, r);
            break;
        case Value::Kind::Map:
            pk.pack_map(std::uint32_t(v.asMap()->size()));
            for (const auto& [k, e] : *v.asMap()) {
                packWithMsgpack(pk, k, r);
                packWithMsgpack(pk, e, r);
            }
            break;
        default: {
            // Dates, times of day and durations land here. Their payload comes from our encoder,
            // and msgpack-cxx adds the extension header around it.
            const auto data = KorvelMsgpackEncoder::encodeObject(v);
            pk.pack_ext(data.size(), std::int8_t(KorvelMsgpackEncoder::extTypeForObject(v)));
            pk.pack_ext_body(reinterpret_cast<const char*>(data.data()), data.size());
        }
    }
}

}  // namespace

// The repacked bytes can match because msgpack-cxx also picks the shortest integer and length
// forms. A longer header from our encoder would still unpack to the right value, but would fail
// the byte comparison.
TEST(MsgpackCrossCheck, OurBytesUnpackAndRepackIdenticallyWithMsgpackCxx) {
    RandomValues r(1234);
    for (int i = 0; i < 300; ++i) {
        const Value v = r.make();
        const ByteVector ours = KorvelMsgpackEncoder::encode(v);
        // The handle owns the memory behind the unpacked object, so it has to stay alive until the
        // repacking below is done.
        const msgpack::object_handle oh = msgpack::unpack(reinterpret_cast<const char*>(ours.data()), ours.size());
        ASSERT_EQ(fromMsgpack(oh.get()), v) << v.toString();
        msgpack::sbuffer again;
        msgpack::pack(again, oh.get());
        ASSERT_EQ(toHex(ByteVector(again.data(), again.data() + again.size())), toHex(ours)) << v.toString();
    }
}

// The opposite direction: foreign bytes, some in wider forms than needed, are decoded once as a
// whole and once through the streaming deserializer, and both must give the original value.
TEST(MsgpackCrossCheck, MsgpackCxxBytesDecodeHereWholeAndInChunks) {
    RandomValues r(99);
    for (int i = 0; i < 300; ++i) {
        const Value v = r.make();
        msgpack::sbuffer buf;
        msgpack::packer<msgpack::sbuffer> pk(buf);
        packWithMsgpack(pk, v, r);
        const ByteVector bytes(buf.data(), buf.data() + buf.size());
        ASSERT_EQ(KorvelMsgpackDecoder::decode(bytes), v) << v.toString();

        StreamingMsgpackDeserializer d;
        std::vector<Value> out;
        // Chunks hold 1 to 300 bytes, cut to what is left: 400 bytes with draws of 300 and 250
        // arrive as 300 and 100. The added 1 keeps a chunk from being empty, so pos moves forward
        // on each pass.
        for (std::size_t pos = 0; pos < bytes.size();) {
            const std::size_t n = std::min(bytes.size() - pos, 1 + r.pick(300));
            d.addChunk(bytes.data() + pos, n);
            pos += n;
            // Called after each chunk, also when the value is still cut. A value handed out too
            // early or twice would show in the count checked below.
            d.decodeMessages(out);
        }
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out[0], v);
    }
}

// ---- python3-msgpack ----

namespace {

const char* kPythonValues = R"PY(
import msgpack
values = [
    None, True, False, 0, 127, 128, -33, 2**32, -2**63, 2**63 - 1, 1.5, -0.25, "", "h\u00e9llo \u2713 \U0001F600",
    "x" * 300, b"\x00\xff", b"", [], [1, [2, [3]]], {"a": 1, "b": [True, None]}, {1: "int key"},
    list(range(20)), {"k%d" % i: i for i in range(20)},
    msgpack.ExtType(1, b"2024-03-01T11:00:00.000+00:00"), msgpack.ExtType(2, b"9:5"),
    msgpack.ExtType(3, b"1500000"), msgpack.ExtType(7, b"xyz"),
]
)PY";

std::vector<Value> expectedFromPython() {
    List twenty;
    Map keyed;
    for (int i = 0; i < 20; ++i) {
        twenty.push_back(i);
        keyed.set(Value("k" + std::to_string(i)), i);
    }
    // Same order as the Python list. The extension of type 7 has no meaning here and decodes to
    // nil, hence the last entry.
    return {Value(),
            true,
            false,
            0,
            127,
            128,
            -33,
            4294967296LL,
            INT64_MIN,
            INT64_MAX,
            1.5,
            -0.25,
            "",
            "h\u00e9llo \u2713 \U0001F600",
            std::string(300, 'x'),
            Value(Bytes(ByteVector{0, 255})),
            Value(Bytes(ByteVector{})),
            list({}),
            list({1, list({2, list({3})})}),
            map({{"a", 1}, {"b", list({true, nullptr})}}),
            map({{1, "int key"}}),
            Value(twenty),
            Value(keyed),
            Value(DateTime{1709290800LL * 1'000'000, true}),
            Value(TimeOfDay{9, 5}),
            Value(Duration{1500000}),
            Value()};
}

// Runs the script with Debian's Python; gives its standard output, or fails the test.
QByteArray runPython(const QString& script, const QByteArray& input) {
    QProcess p;
    p.start(KORVEL_PYTHON, {"-c", script});
    // The returned text makes the tests that run the value list fail: it is neither "ok" nor one
    // line per value.
    if (!p.waitForStarted(10000)) return "python did not start";
    p.write(input);
    // The scripts that read standard input wait for its end, so it must be closed before waiting
    // for the process.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QByteArray err = p.readAllStandardError();
    // A failed assert in the script ends Python with a non-zero exit code, and its traceback
    // becomes the failure text. Reading standard output goes on after that.
    if (p.exitCode() != 0) ADD_FAILURE() << err.toStdString();
    return p.readAllStandardOutput();
}

}  // namespace

TEST(MsgpackCrossCheck, PythonEncodesAndWeDecode) {
    const QString script = QString(kPythonValues) + R"PY(
import sys
for v in values:
    print(msgpack.packb(v, use_bin_type=True).hex())
)PY";
    // The final newline is trimmed first; otherwise the split would give one extra empty entry and
    // the counts would differ.
    const QList<QByteArray> lines = runPython(script, {}).trimmed().split('\n');
    const auto expected = expectedFromPython();
    // Lines and values are paired by index below, so a different count has to stop the test before
    // lines is read past its end.
    ASSERT_EQ(std::size_t(lines.size()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(KorvelMsgpackDecoder::decode(fromHex(lines[qsizetype(i)].toStdString())), expected[i])
            << lines[qsizetype(i)].toStdString();
    }
    // 2**64 - 1 comes out as its two's-complement value.
    const QByteArray top = runPython("import msgpack; print(msgpack.packb(2**64 - 1).hex())", {}).trimmed();
    EXPECT_EQ(KorvelMsgpackDecoder::decode(fromHex(top.toStdString())), Value(-1));
}

TEST(MsgpackCrossCheck, WeEncodeAndPythonDecodesToTheSameValuesAndBytes) {
    auto values = expectedFromPython();
    values.back() = Value();  // an unknown extension has no value of its own here
    QByteArray input;
    // One line of hex per value, each with a newline at its end. The script therefore drops the
    // empty last piece after splitting, and removes the spaces toHex puts between bytes.
    for (const auto& v : values) input += QByteArray::fromStdString(toHex(KorvelMsgpackEncoder::encode(v))) + "\n";
    // Python compares the values and then packs them again to compare the bytes. Extensions stay
    // ExtType objects there, so the exact date, time and duration texts are checked too.
    // strict_map_key is off because one map has an integer key, which Python refuses by default.
    const QString script = QString(kPythonValues) + R"PY(
import sys
values[-1] = None
lines = sys.stdin.read().split("\n")[:-1]
assert len(lines) == len(values), (len(lines), len(values))
for line, expected in zip(lines, values):
    data = bytes.fromhex(line.replace(" ", ""))
    got = msgpack.unpackb(data, raw=False, strict_map_key=False)
    assert got == expected, (got, expected)
    assert msgpack.packb(got, use_bin_type=True) == data, line
print("ok")
)PY";
    EXPECT_EQ(runPython(script, input).trimmed().toStdString(), "ok");
}

// ---- msgpack-test-suite ----

namespace {

Value fromJson(const QJsonValue& j) {
    if (j.isNull()) return Value();
    if (j.isBool()) return Value(j.toBool());
    if (j.isString()) return Value(j.toString().toStdString());
    if (j.isDouble()) {
        const double d = j.toDouble();
        // JSON has one number type, so whole numbers are taken as integers: 1.0 becomes 1, while
        // 1.5 stays a double. Below 9e15, which is under 2**53, a double holds whole numbers
        // exactly and the cast loses nothing.
        return d == std::floor(d) && std::fabs(d) < 9e15 ? Value(std::int64_t(d)) : Value(d);
    }
    if (j.isArray()) {
        List l;
        for (const auto& e : j.toArray()) l.push_back(fromJson(e));
        return Value(std::move(l));
    }
    Map m;
    const QJsonObject o = j.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) m.set(Value(it.key().toStdString()), fromJson(it.value()));
    return Value(std::move(m));
}

}  // namespace

// Each entry of the suite holds a value and the byte forms that may stand for it. Each form must
// decode to that value, and our own encoding must be among the forms, except for the kinds handled
// apart below.
TEST(MsgpackCrossCheck, MsgpackTestSuite) {
    QFile file(KORVEL_SOURCE_DIR
               "/third_party/msgpack-test-suite/node_modules/msgpack-test-suite/dist/msgpack-test-suite.json");
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "msgpack-test-suite is not installed";
    const QJsonObject suite = QJsonDocument::fromJson(file.readAll()).object();
    // Data that is not a JSON object parses to an empty one, and the loops would then check
    // nothing.
    ASSERT_FALSE(suite.isEmpty());
    int checked = 0;
    for (auto group = suite.begin(); group != suite.end(); ++group) {
        for (const auto& entry : group.value().toArray()) {
            const QJsonObject c = entry.toObject();
            std::vector<std::string> forms;
            // Read and written again so that the forms have the spelling toHex gives and can be
            // compared as text with our own bytes.
            for (const auto& f : c["msgpack"].toArray()) forms.push_back(toHex(fromHex(f.toString().toStdString())));
            SCOPED_TRACE(group.key().toStdString() + " " + forms[0]);

            std::optional<Value> expected;  // a value the encoder can write back
            if (c.contains("ext")) {
                const int type = c["ext"].toArray()[0].toInt();
                for (const auto& form : forms) {
                    // Types 1 and 2 are dates and times of day in this protocol, whatever bytes
                    // the suite puts in them.
                    if (type == 1 || type == 2) {
                        // The data is not a date or time text: a decoding error, not a cut value.
                        std::string error;
                        // IncompleteDataError is also a KorvelError, so its handler has to come
                        // first to tell a cut value from a bad text.
                        try {
                            KorvelMsgpackDecoder::decode(fromHex(form));
                        } catch (const IncompleteDataError& e) {
                            error = "incomplete";
                        } catch (const KorvelError& e) {
                            error = e.what();
                        }
                        EXPECT_EQ(error.rfind(type == 1 ? "Invalid date format: " : "Invalid time of day: ", 0), 0u)
                            << error;
                    } else if (type == 3) {
                        // The leading zero is skipped and the digits are read as decimal; an octal
                        // reading would give 83.
                        EXPECT_EQ(KorvelMsgpackDecoder::decode(fromHex(form)), Value(Duration{123}));  // "0123"
                    } else {
                        EXPECT_EQ(KorvelMsgpackDecoder::decode(fromHex(form)), Value());
                    }
                }
                ++checked;
                continue;
            }
            if (c.contains("timestamp")) {
                // MessagePack timestamps are extension type -1, which is read as 255 here and, as
                // an unknown type, gives nil.
                for (const auto& form : forms) EXPECT_EQ(KorvelMsgpackDecoder::decode(fromHex(form)), Value());
                ++checked;
                continue;
            }
            bool bignum = false;
            double number = 0;
            if (c.contains("bignum")) {
                const std::string text = c["bignum"].toString().toStdString();
                // Numbers without a minus sign go through the unsigned parser, as they may reach
                // 2**64 - 1. The cast then gives the wrapped value the decoder returns, so
                // 18446744073709551615 becomes -1.
                const std::int64_t i = text[0] == '-' ? std::stoll(text) : std::int64_t(std::stoull(text));
                expected = Value(i);
                number = std::stod(text);
                bignum = true;
            } else if (c.contains("number")) {
                expected = fromJson(c["number"]);
                number = c["number"].toDouble();
            } else if (c.contains("binary")) {
                expected = Value(Bytes(fromHex(c["binary"].toString().toStdString())));
            } else {
                // If none of the keys is present, expected stays empty and the assertion below
                // stops the test, so a new kind of entry cannot pass unnoticed.
                for (const char* key : {"nil", "bool", "string", "array", "map"})
                    if (c.contains(key)) expected = fromJson(c[key]);
            }
            ASSERT_TRUE(expected.has_value());
            for (const auto& form : forms) {
                const Value got = KorvelMsgpackDecoder::decode(fromHex(form));
                // Forms starting with ca or cb are 32-bit and 64-bit floats and decode to doubles
                // even for whole numbers. They are compared with number, because fromJson has
                // turned a whole number into an integer.
                if (form.rfind("ca", 0) == 0 || form.rfind("cb", 0) == 0) {
                    ASSERT_TRUE(got.isDouble()) << form;
                    EXPECT_EQ(got.asDouble(), number) << form;
                } else {
                    EXPECT_EQ(got, *expected) << form;
                }
            }
            const std::string ours = toHex(KorvelMsgpackEncoder::encode(*expected));
            if (bignum && number >= 9223372036854775808.0) {
                // Above the signed range: written as the negative number it decodes to.
            } else if (expected->isInt() && !bignum) {
                // The first form listed for an integer must be the one we write. Other values may
                // match whichever form is listed, as doubles, for example, are written in 64 bits.
                EXPECT_EQ(ours, forms[0]);
            } else {
                EXPECT_NE(std::find(forms.begin(), forms.end(), ours), forms.end()) << ours;
            }
            ++checked;
        }
    }
    // Guards against a pass in which the file was read but hardly an entry was recognised.
    EXPECT_GT(checked, 50);
}
