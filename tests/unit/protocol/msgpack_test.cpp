/*
 * Checks the MessagePack encoder, the decoder and the date-time text functions against exact
 * bytes, values and error texts. Tables pair a value with its hex form. The encoding tables fix
 * what is written, and the decoding tables also hold forms the encoder does not choose, such as a
 * short text with a wide length field. Round trips then join the two sides. Decoding tests keep
 * cut input (IncompleteDataError) apart from malformed input (other KorvelErrors). Two helper
 * objects change process-wide state, the debug print sink and the TZ variable, and put it back in
 * their destructors, so they must live as locals of one test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "protocol/debug_print.h"
#include "protocol/korvel_msgpack.h"
#include "protocol/msgpack_ext_types.h"
#include "test_bytes.h"

using namespace korvel;
using korvel::test::fromHex;
using korvel::test::toHex;

namespace {

std::vector<std::uint8_t> encode(const Value& v) { return KorvelMsgpackEncoder::encode(v); }

Value decodeHex(std::string_view hex) { return KorvelMsgpackDecoder::decode(fromHex(hex)); }

// Turns the outcome of a decode into text that can be compared with EXPECT_EQ. The catch also
// takes IncompleteDataError, which derives from KorvelError, so callers that care about the type
// need a second check. A decode that succeeds gives "(no error)", which then shows up in the
// failure message.
std::string decodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        KorvelMsgpackDecoder::decode(bytes);
    } catch (const KorvelError& e) {
        return e.what();
    }
    return "(no error)";
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// A node the encoder has no MessagePack form for.
class OpaqueNode : public ControlNode {
public:
    // Identity comparison is enough here, because the test passes one node around and does not
    // compare two equal ones.
    bool deepEquals(const ControlNode& other) const override { return this == &other; }
    std::size_t deepHash() const override { return 7; }
    // This text ends up in the diagnostic line that the unknown-value test compares, so the two
    // must change together.
    std::string toText() const override { return "Opaque(7)"; }
};

// Captures diagnostic lines for the life of the object.
class PrintCapture {
public:
    // The sink holds a pointer to this object, so the object has to stay at its address while the
    // sink is installed. Copying it would leave the sink writing to the first object's lines.
    PrintCapture() {
        setDebugPrintEnabled(true);
        setDebugPrintSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink goes first, since a line printed after this object is gone would be appended to a
    // destroyed vector. Printing is left disabled whatever its state was before the capture.
    ~PrintCapture() {
        setDebugPrintSink(nullptr);
        setDebugPrintEnabled(false);
    }
    std::vector<std::string> lines;
};

// Sets TZ for the life of the object.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may become invalid when the environment changes. tzset then makes the C library read the new
    // zone.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // An unset TZ and an empty TZ mean different things to the C library, so the optional
        // remembers which one it was and the variable is removed again if it did not exist.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// 2024-03-01T11:00:00Z in microseconds since 1970: midnight of that day is 1709251200 s, and 11
// hours add 39600 s.
constexpr std::int64_t kMicros20240301T1100Z = 1709290800LL * 1'000'000;

}  // namespace

// ---- encoding: the forms written ----

TEST(KorvelMsgpackEncoder, WritesTheSmallestStandardForms) {
    struct Case {
        Value value;
        std::string hex;
    };
    // Integers sit on both sides of each width limit. Values from zero up use the fixint and
    // unsigned forms, negative ones the signed forms: 127 fits in one byte, 128 needs cc 80, -32
    // is the last negative fixint and -33 becomes d0 df. The accented text shows that a length
    // counts UTF-8 bytes: five letters give a6, a length of 6.
    const std::vector<Case> cases = {
        {Value(), "c0"},
        {Value(false), "c2"},
        {Value(true), "c3"},
        {Value(0), "00"},
        {Value(127), "7f"},
        {Value(128), "cc 80"},
        {Value(255), "cc ff"},
        {Value(256), "cd 01 00"},
        {Value(65535), "cd ff ff"},
        {Value(65536), "ce 00 01 00 00"},
        {Value(4294967295LL), "ce ff ff ff ff"},
        {Value(4294967296LL), "cf 00 00 00 01 00 00 00 00"},
        {Value(-1), "ff"},
        {Value(-32), "e0"},
        {Value(-33), "d0 df"},
        {Value(-128), "d0 80"},
        {Value(-129), "d1 ff 7f"},
        {Value(-32768), "d1 80 00"},
        {Value(-32769), "d2 ff ff 7f ff"},
        {Value(std::int64_t(INT32_MIN)), "d2 80 00 00 00"},
        {Value(std::int64_t(INT32_MIN) - 1), "d3 ff ff ff ff 7f ff ff ff"},
        {Value(INT64_MIN), "d3 80 00 00 00 00 00 00 00"},
        // Floats are always 64-bit, even when a 32-bit float would hold them.
        {Value(1.5), "cb 3f f8 00 00 00 00 00 00"},
        {Value(0.0), "cb 00 00 00 00 00 00 00 00"},
        {Value(""), "a0"},
        {Value("héllo"), "a6 68 c3 a9 6c 6c 6f"},
        {Value(Bytes(std::vector<std::uint8_t>{})), "c4 00"},
        {Value(Bytes(std::vector<std::uint8_t>{1, 2})), "c4 02 01 02"},
        {list({}), "90"},
        {list({1, list({})}), "92 01 90"},
        {map({}), "80"},
        {map({{"b", 1}, {"a", 2}}), "82 a1 62 01 a1 61 02"},  // iteration order
        {map({{1, "x"}}), "81 01 a1 78"},                     // any key kind
    };
    for (const auto& c : cases) EXPECT_EQ(toHex(encode(c.value)), c.hex) << c.value.toString();
}

TEST(KorvelMsgpackEncoder, LengthHeadersSwitchAtTheirLimits) {
    struct Case {
        Value value;
        std::string header;
    };
    // Round parentheses give a count here: the expected headers need 15, 16 and 65536 elements.
    List l15(15), l16(16), l65536(65536);
    Map m15, m16;
    // For i below 15 both maps get the key. At i = 15 both calls go to m16 with the same key, and
    // set keeps one entry for it, so m15 ends with 15 entries and m16 with 16, the two sides of
    // the one-byte header limit.
    for (int i = 0; i < 16; ++i) (i < 15 ? m15 : m16).set(i, nullptr), m16.set(i, nullptr);
    const std::vector<Case> cases = {
        {Value(repeat('a', 31)), "bf"},
        {Value(repeat('a', 32)), "d9 20"},
        {Value(repeat('a', 255)), "d9 ff"},
        {Value(repeat('a', 256)), "da 01 00"},
        {Value(repeat('a', 65536)), "db 00 01 00 00"},
        {Value(Bytes(std::vector<std::uint8_t>(256))), "c5 01 00"},
        {Value(Bytes(std::vector<std::uint8_t>(65536))), "c6 00 01 00 00"},
        {Value(l15), "9f"},
        {Value(l16), "dc 00 10"},
        {Value(l65536), "dd 00 01 00 00"},
        {Value(m15), "8f"},
        {Value(m16), "de 00 10"},
    };
    for (const auto& c : cases) {
        const auto bytes = encode(c.value);
        const auto header = fromHex(c.header);
        // This has to stop the test when the output is too short, because the next line builds an
        // iterator header.size() bytes into it.
        ASSERT_GE(bytes.size(), header.size());
        EXPECT_EQ(toHex({bytes.begin(), bytes.begin() + std::ptrdiff_t(header.size())}), c.header);
        // The table compares just the header, so decoding the whole output is what shows that the
        // body has the length the header announces.
        EXPECT_EQ(KorvelMsgpackDecoder::decode(bytes), c.value);
    }
}

TEST(KorvelMsgpackEncoder, ExtensionValuesCarryTheirTextAndUseFixedFormsWhereTheyFit) {
    struct Case {
        Value value;
        std::string hex;
    };
    // The payload is decimal or clock text, and its byte count picks the form. Lengths 1, 2, 4, 8
    // and 16 use d4 to d8, which carry no length byte: "-5" has two bytes and gives d5 03 2d 35.
    // Other short lengths use c7 with a length byte, so "9:5" gives c7 03 02. The byte before the
    // text is the type, 3 for durations and 2 for times of day.
    const std::vector<Case> cases = {
        // A duration of 1.5 s is the text 1500000 (7 bytes: the 8-bit length form).
        {Value(Duration{1'500'000}), "c7 07 03 31 35 30 30 30 30 30"},
        {Value(Duration{5}), "d4 03 35"},
        {Value(Duration{-5}), "d5 03 2d 35"},
        {Value(Duration{1234}), "d6 03 31 32 33 34"},
        {Value(Duration{12345678}), "d7 03 31 32 33 34 35 36 37 38"},
        {Value(Duration{1234567890123456}), "d8 03 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36"},
        {Value(TimeOfDay{9, 5}), "c7 03 02 39 3a 35"},  // "9:5", no zero padding
        {Value(TimeOfDay{12, 30}), "c7 05 02 31 32 3a 33 30"},
    };
    for (const auto& c : cases) EXPECT_EQ(toHex(encode(c.value)), c.hex) << c.value.toString();
}

TEST(KorvelMsgpackEncoder, UnknownValueIsAnEmptyTypeZeroExtensionAndPrintsALine) {
    PrintCapture capture;
    const Value control(std::make_shared<OpaqueNode>());
    EXPECT_EQ(KorvelMsgpackEncoder::extTypeForObject(control), 0);
    EXPECT_TRUE(KorvelMsgpackEncoder::encodeObject(control).empty());
    // Drops whatever the two direct calls above printed, so that the count below belongs to encode
    // alone.
    capture.lines.clear();

    // The unknown node becomes c7 00 00, length zero and type zero, and the 2 after it is still
    // written. One unsupported value must not break the list around it or stop the encoding.
    EXPECT_EQ(toHex(encode(list({1, control, 2}))), "93 01 c7 00 00 02");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "KorvelMsgpackEncoder: unknown type: Control: Opaque(7)");
    // Known kinds print nothing.
    EXPECT_EQ(KorvelMsgpackEncoder::extTypeForObject(Value(Duration{1})), 3);
    EXPECT_EQ(capture.lines.size(), 1u);
}

// ---- date-times ----

TEST(DateTimeText, LocalTimeIsSentAsUtcWithPlusZeroOffset) {
    // Zone names of the Etc/GMT family have an inverted sign, so minus one lies east of Greenwich.
    // The object has to live until the last formatting call, because a local date-time is turned
    // into UTC with the zone in force.
    ScopedTimeZone tz("Etc/GMT-1");  // one hour ahead of UTC
    const DateTime local = parseDateTime("2024-03-01T12:00:00");
    EXPECT_FALSE(local.utc);
    EXPECT_EQ(formatDateTimeUtc(local), "2024-03-01T11:00:00.000+00:00");
    const auto bytes = encode(Value(local));
    // The header is c7, then 1d for the 29 bytes of text, then type 1. The text form has to be
    // counted again if the format changes.
    EXPECT_EQ(
        toHex(bytes),
        toHex(korvel::test::concat({fromHex("c7 1d 01"), korvel::test::textBytes("2024-03-01T11:00:00.000+00:00")})));
}

TEST(DateTimeText, FormatsMillisecondsAndMicrosecondsOnlyWhenNotZero) {
    struct Case {
        DateTime value;
        std::string text;
    };
    // At least three fraction digits are written, and six when there is a part below the
    // millisecond: 123'000 gives .123 while 7 gives .000007. The value -1 checks rounding towards
    // the past, since cutting towards zero would give 1970 instead of the last microsecond of
    // 1969. Years above 9999 get a sign and six digits, and years before 0 a sign and four.
    const std::vector<Case> cases = {
        {{kMicros20240301T1100Z, true}, "2024-03-01T11:00:00.000+00:00"},
        {{kMicros20240301T1100Z + 123'000, true}, "2024-03-01T11:00:00.123+00:00"},
        {{kMicros20240301T1100Z + 123'456, true}, "2024-03-01T11:00:00.123456+00:00"},
        {{kMicros20240301T1100Z + 7, true}, "2024-03-01T11:00:00.000007+00:00"},
        {{0, true}, "1970-01-01T00:00:00.000+00:00"},
        {{-1, true}, "1969-12-31T23:59:59.999999+00:00"},
        {{253402300800LL * 1'000'000, true}, "+010000-01-01T00:00:00.000+00:00"},
        {{-62198755200LL * 1'000'000, true}, "-0001-01-01T00:00:00.000+00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDateTimeUtc(c.value), c.text);
        // The text must parse back to the same value including its utc flag, which covers signed
        // and extended years as input too.
        EXPECT_EQ(parseDateTime(c.text), c.value) << c.text;
    }
}

TEST(DateTimeText, ParsesIso8601VariantsAndRejectsOthers) {
    struct Case {
        std::string text;
        std::int64_t micros;
        bool utc;
    };
    // One hour in microseconds; taking 11 of them from the 11:00 constant gives midnight for the
    // date without a time.
    const std::int64_t h = 3600LL * 1'000'000;
    // An offset is subtracted to reach UTC: 12:00+01:00 and 06:30-0430 both mean 11:00Z. Input
    // without an offset has utc false, and its expected micros are the clock reading counted as if
    // it were UTC. 2024 is a leap year, so 30 February is one day past the 29th and lands on 1
    // March.
    const std::vector<Case> ok = {
        {"2024-03-01T11:00:00Z", kMicros20240301T1100Z, true},
        {"2024-03-01T11:00:00z", kMicros20240301T1100Z, true},
        {"2024-03-01 11:00:00+00:00", kMicros20240301T1100Z, true},
        {"2024-03-01T12:00:00+01:00", kMicros20240301T1100Z, true},
        {"2024-03-01T06:30:00-0430", kMicros20240301T1100Z, true},
        {"2024-03-01T12+01", kMicros20240301T1100Z, true},
        {"20240301T110000Z", kMicros20240301T1100Z, true},
        {"2024-03-01T11:00:00.5Z", kMicros20240301T1100Z + 500'000, true},
        {"2024-03-01T11:00:00,123456789Z", kMicros20240301T1100Z + 123'456, true},  // cut at microseconds
        {"2024-03-01T11:00", kMicros20240301T1100Z, false},
        {"2024-03-01", kMicros20240301T1100Z - 11 * h, false},
        {"2024-02-30T11:00:00Z", kMicros20240301T1100Z, true},  // rolls over into March
    };
    for (const auto& c : ok) {
        const DateTime d = parseDateTime(c.text);
        EXPECT_EQ(d.micros, c.micros) << c.text;
        EXPECT_EQ(d.utc, c.utc) << c.text;
    }
    // These fail on empty input, missing parts, one-digit months, a separator with nothing after
    // it, an unknown suffix or separator, and a seven-digit year without a sign.
    for (const char* bad : {"", "nope", "2024", "2024-3-1", "2024-03-01T", "2024-03-01T11:00:00Q",
                            "2024-03-01T11:00:00.Z", "2024-03-01X11:00", "9999999-01-01"}) {
        EXPECT_THROW(parseDateTime(bad), KorvelError) << bad;
    }
}

// ---- decoding: every type byte ----

TEST(KorvelMsgpackDecoder, DecodesEveryTypeByte) {
    struct Case {
        std::string hex;
        Value value;
    };
    const auto bytes = [](std::initializer_list<std::uint8_t> b) { return Value(Bytes(std::vector<std::uint8_t>(b))); };
    // The same Duration{7} appears under c7, c8, c9 and d4, because the decoder must accept length
    // fields wider than needed. Extension types it does not know become nil, and their payload is
    // skipped. The time "09:05:00" equals TimeOfDay{9, 5}, so zero padding and a seconds part are
    // accepted.
    const std::vector<Case> cases = {
        {"00", Value(0)},
        {"7f", Value(127)},
        {"80", map({})},
        {"82 a1 61 01 01 c0", map({{"a", 1}, {1, nullptr}})},
        {"90", list({})},
        {"92 01 a0", list({1, ""})},
        {"a0", Value("")},
        {"a3 61 62 63", Value("abc")},
        {"c0", Value()},
        {"c2", Value(false)},
        {"c3", Value(true)},
        {"c4 02 01 02", bytes({1, 2})},
        {"c5 00 01 09", bytes({9})},
        {"c6 00 00 00 01 09", bytes({9})},
        {"c7 01 03 37", Value(Duration{7})},
        {"c8 00 01 03 37", Value(Duration{7})},
        {"c9 00 00 00 01 03 37", Value(Duration{7})},
        {"ca 3f c0 00 00", Value(1.5)},
        {"cb 3f f8 00 00 00 00 00 00", Value(1.5)},
        {"cc ff", Value(255)},
        {"cd ff ff", Value(65535)},
        {"ce ff ff ff ff", Value(4294967295LL)},
        {"cf 00 00 00 01 00 00 00 00", Value(4294967296LL)},
        {"cf 7f ff ff ff ff ff ff ff", Value(INT64_MAX)},
        {"cf 80 00 00 00 00 00 00 00", Value(INT64_MIN)},  // above the signed range: two's complement
        {"cf ff ff ff ff ff ff ff ff", Value(-1)},
        {"d0 80", Value(-128)},
        {"d1 80 00", Value(-32768)},
        {"d2 80 00 00 00", Value(std::int64_t(INT32_MIN))},
        {"d3 ff ff ff ff ff ff ff fe", Value(-2)},
        {"d4 03 37", Value(Duration{7})},
        {"d5 03 2d 31", Value(Duration{-1})},
        {"d6 03 2d 31 32 33", Value(Duration{-123})},
        {"d7 03 31 32 33 34 35 36 37 38", Value(Duration{12345678})},
        {"d8 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", Value()},  // unknown type: nil
        {"d9 01 61", Value("a")},
        {"da 00 01 61", Value("a")},
        {"db 00 00 00 01 61", Value("a")},
        {"dc 00 01 c3", list({true})},
        {"dd 00 00 00 01 c3", list({true})},
        {"de 00 01 a1 6b c2", map({{"k", false}})},
        {"df 00 00 00 01 a1 6b c2", map({{"k", false}})},
        {"e0", Value(-32)},
        {"ff", Value(-1)},
        {"c7 03 02 39 3a 35", Value(TimeOfDay{9, 5})},
        {"c7 08 02 30 39 3a 30 35 3a 30 30", Value(TimeOfDay{9, 5})},
        {"c7 14 01 32 30 32 34 2d 30 33 2d 30 31 54 31 31 3a 30 30 3a 30 30 5a",
         Value(DateTime{kMicros20240301T1100Z, true})},
        {"c7 00 00", Value()},
        {"c7 00 ff", Value()},  // type byte read as 255
    };
    for (const auto& c : cases) EXPECT_EQ(decodeHex(c.hex), c.value) << c.hex;
}

TEST(KorvelMsgpackDecoder, EveryTypeByteAloneIsAValueAnIncompleteValueOrInvalid) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int t = 0; t < 256; ++t) {
        const std::vector<std::uint8_t> one{std::uint8_t(t)};
        // Positive and negative fixints, the empty fixmap, fixarray and fixstr, nil and the booleans.
        const bool complete = t <= 0x80 || t == 0x90 || t == 0xA0 || t == 0xC0 || t == 0xC2 || t == 0xC3 || t >= 0xE0;
        // c1 is the one type byte MessagePack leaves unused. It must not be reported as
        // incomplete, because more bytes could not make it valid and a reader of a stream would go
        // on waiting.
        if (t == 0xC1) {
            EXPECT_EQ(decodeError(one), "Invalid MessagePack format");
        } else if (complete) {
            EXPECT_NO_THROW(KorvelMsgpackDecoder::decode(one)) << t;
        } else {
            EXPECT_THROW(KorvelMsgpackDecoder::decode(one), IncompleteDataError) << t;
        }
    }
}

TEST(KorvelMsgpackDecoder, ReportsHowManyBytesAreMissing) {
    struct Case {
        std::string hex;
        std::string error;
    };
    // The required number is the size of the read that failed, not the shortfall. For cd 01 the
    // two-byte number is read at once, so the text says 2 required and 1 available. In 92 01 the
    // first element is read, and the type byte of the second is what is missing.
    const std::vector<Case> cases = {
        {"", "Not enough data: require 1 more bytes, available 0"},
        {"cd 01", "Not enough data: require 2 more bytes, available 1"},
        {"cb 00 00 00", "Not enough data: require 8 more bytes, available 3"},
        {"d9 05 61", "Not enough data: require 5 more bytes, available 1"},
        {"92 01", "Not enough data: require 1 more bytes, available 0"},
        {"c7 02", "Not enough data: require 1 more bytes, available 0"},
        {"c7 02 03 31", "Not enough data: require 2 more bytes, available 1"},
        // Huge counts and lengths with almost no data fail without reserving memory for them.
        {"dd ff ff ff ff 01 02 03 04 05", "Not enough data: require 1 more bytes, available 0"},
        {"df ff ff ff ff 01 02", "Not enough data: require 1 more bytes, available 0"},
        {"db ff ff ff ff 61", "Not enough data: require 4294967295 more bytes, available 1"},
        {"c6 ff ff ff ff", "Not enough data: require 4294967295 more bytes, available 0"},
        {"c9 ff ff ff ff 03", "Not enough data: require 4294967295 more bytes, available 0"},
    };
    for (const auto& c : cases) {
        // The text and the exception type are checked by separate decodes, because decodeError
        // hides the type.
        EXPECT_EQ(decodeError(fromHex(c.hex)), c.error) << c.hex;
        EXPECT_THROW(KorvelMsgpackDecoder::decode(fromHex(c.hex)), IncompleteDataError) << c.hex;
    }
}

TEST(KorvelMsgpackDecoder, MalformedInputIsAnErrorThatIsNotIncompleteData) {
    struct Case {
        std::string hex;
        std::string error;
    };
    // A text that is cut inside its announced length, such as a2 e2 9c, is malformed and not
    // incomplete: both bytes have arrived, and the next byte would belong to another value. The
    // extension rows carry well-formed lengths, so it is the payload text that fails.
    const std::vector<Case> cases = {
        {"c1", "Invalid MessagePack format"},
        {"92 01 c1", "Invalid MessagePack format"},
        {"a1 e9", "Invalid UTF-8 in text"},                     // a Latin-1 byte
        {"a2 c0 80", "Invalid UTF-8 in text"},                  // overlong
        {"a3 ed a0 80", "Invalid UTF-8 in text"},               // surrogate
        {"a4 f4 90 80 80", "Invalid UTF-8 in text"},            // above U+10FFFF
        {"a2 e2 9c", "Invalid UTF-8 in text"},                  // cut sequence
        {"d9 02 80 80", "Invalid UTF-8 in text"},               // bare continuation bytes
        {"c7 04 01 6e 6f 70 65", "Invalid date format: nope"},  // unparsable extension texts
        {"c7 01 02 39", "Invalid time of day: 9"},
        {"d5 02 31 3a", "Invalid time of day: 1:"},
        {"c7 02 03 31 78", "Invalid duration: 1x"},
        {"d4 03 ff", "Invalid UTF-8 in text"},
    };
    for (const auto& c : cases) {
        try {
            KorvelMsgpackDecoder::decode(fromHex(c.hex));
            ADD_FAILURE() << c.hex << " decoded";
        } catch (const IncompleteDataError& e) {
            // This clause has to stand before the KorvelError one. IncompleteDataError is derived
            // from it and would otherwise be taken as an ordinary error.
            ADD_FAILURE() << c.hex << " gave " << e.what();
        } catch (const KorvelError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.hex;
        }
    }
}

TEST(KorvelMsgpackDecoder, ValidMultiByteTextDecodes) {
    // Covers sequences of two, three and four bytes and ends with U+10FFFF, the highest code
    // point. A hex escape runs on over following hex digits, so letters a to f directly after one
    // would need a split literal.
    const std::string text = "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF";
    EXPECT_EQ(KorvelMsgpackDecoder::decode(encode(Value(text))), Value(text));
}

TEST(KorvelMsgpackDecoder, BinaryValuesAreViewsOfOneBuffer) {
    // Offsets: 92 is at 0, c4 02 at 1 and 2, so the first payload starts at 3. The second payload
    // is the last byte, at 7.
    const auto buffer = std::make_shared<const std::vector<std::uint8_t>>(fromHex("92 c4 02 0a 0b c4 01 0c"));
    std::size_t pos = 0;
    const Value v = KorvelMsgpackDecoder::decode(buffer, pos);
    EXPECT_EQ(pos, buffer->size());
    // Both references point into the decoded value, so v must stay alive while they are used.
    const Bytes& a = (*v.asList())[0].asBytes();
    const Bytes& b = (*v.asList())[1].asBytes();
    // Comparing the buffer pointers, not the contents, is what shows that the payloads were not
    // copied.
    EXPECT_EQ(a.buffer(), buffer);
    EXPECT_EQ(b.buffer(), buffer);
    EXPECT_EQ(a.data(), buffer->data() + 3);
    EXPECT_EQ(b.toVector(), std::vector<std::uint8_t>{0x0c});
}

TEST(KorvelMsgpackDecoder, LaterDuplicateKeyReplacesTheValueInTheFirstPosition) {
    EXPECT_EQ(decodeHex("83 a1 61 01 a1 62 02 a1 61 03"), map({{"a", 3}, {"b", 2}}));
    // Keys that look alike from their length and ends, the same text in two encodings, empty and
    // non-text keys.
    const std::pair<const char*, Value> cases[] = {
        {"82 a3 61 78 62 01 a3 61 79 62 02", map({{"axb", 1}, {"ayb", 2}})},
        {"82 a1 61 01 d9 01 61 02", map({{"a", 2}})},
        {"83 a0 01 a1 61 02 a0 03", map({{"", 3}, {"a", 2}})},
        {"83 01 0a c3 0b 01 0c", Value(Map{{1, 12}, {true, 11}})},
    };
    for (const auto& [hex, expected] : cases) EXPECT_EQ(decodeHex(hex), expected) << hex;
    Map seventeen;  // the duplicate comes after more short keys than are fingerprinted
    // append is used because set would keep a single entry per key, and the encoder must write the
    // duplicate. Eighteen entries go out and 17 come back, with the new value 99 at the old
    // position 0.
    for (int i = 0; i < 17; ++i) seventeen.append(Value("k" + std::to_string(i)), i);
    seventeen.append(Value("k0"), 99);
    const Value merged = KorvelMsgpackDecoder::decode(encode(Value(seventeen)));
    ASSERT_EQ(merged.asMap()->size(), 17u);
    EXPECT_EQ(merged.asMap()->entries()[0].second, Value(99));
    // Large maps take the hashed path.
    Map big;
    // Here 41 entries are written and 40 return. The checks look at position 3 and at a lookup by
    // key, so order and lookup must agree about the replaced value.
    for (int i = 0; i < 40; ++i) big.append(Value("k" + std::to_string(i)), i);
    big.append(Value("k3"), 99);
    const Value decoded = KorvelMsgpackDecoder::decode(encode(Value(big)));
    ASSERT_EQ(decoded.asMap()->size(), 40u);
    EXPECT_EQ(decoded.asMap()->entries()[3].second, Value(99));
    EXPECT_EQ(decoded.asMap()->get("k3"), Value(99));
}

TEST(KorvelMsgpackDecoder, NestingIsLimited) {
    // Builds depth one-element arrays around the number 1, so the input is complete and nothing
    // but the depth can make it fail.
    const auto nested = [](std::size_t depth) {
        std::vector<std::uint8_t> b(depth, 0x91);
        b.push_back(0x01);
        return b;
    };
    // The limit itself is allowed, and one level more is the first to fail.
    const Value ok = KorvelMsgpackDecoder::decode(nested(KorvelMsgpackDecoder::kMaxDepth));
    EXPECT_TRUE(ok.isList());
    EXPECT_EQ(decodeError(nested(KorvelMsgpackDecoder::kMaxDepth + 1)),
              "MessagePack value nested deeper than 1000 levels");
    // Each 81 opens a map whose first key is the next map, so nesting through keys counts as well.
    // The input is also cut, yet the depth error has to come first.
    EXPECT_EQ(decodeError(std::vector<std::uint8_t>(100000, 0x81)), "MessagePack value nested deeper than 1000 levels");
}

TEST(KorvelMsgpackCodec, RoundTripsEveryKind) {
    // The last entry uses a list as a key and nil as an inner key, since keys are not limited to
    // text.
    const Value v = map({
        {"nil", nullptr},
        {"bools", list({true, false})},
        {"ints", list({0, -1, 127, 128, -33, 70000, INT64_MAX, INT64_MIN})},
        {"doubles", list({0.1, -2.5e300, 1e-300})},
        {"text", "Grüße, 世界"},
        {"bytes", Value(Bytes(std::vector<std::uint8_t>{0, 255, 7}))},
        {"date", Value(DateTime{kMicros20240301T1100Z + 1, true})},
        {"time", Value(TimeOfDay{23, 59})},
        {"duration", Value(Duration{-42})},
        {list({1, 2}), map({{nullptr, "nil key"}})},
    });
    EXPECT_EQ(KorvelMsgpackDecoder::decode(encode(v)), v);
    std::size_t consumed = 0;
    // Puts the single byte 01 after the first value. The pointer overload must stop where the
    // value ends and report that length instead of treating the rest as an error, so consumed is
    // one less than the total.
    auto twice = encode(v);
    const auto again = encode(Value(1));
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_EQ(KorvelMsgpackDecoder::decode(twice.data(), twice.size(), &consumed), v);
    EXPECT_EQ(consumed, twice.size() - 1);
}
