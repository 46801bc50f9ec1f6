/*
 * Checks that MessagePack values come out of a byte stream whole and in order, however the bytes
 * are split into chunks. Each test feeds addChunk, calls decodeMessages and looks at the values,
 * and several also look at pendingSize, the count of bytes kept for later. An incomplete value
 * stays pending without an error, while malformed input throws and empties the pending bytes.
 * Decoded binaries share the received buffer, so later chunks must not disturb them.
 */
#include <gtest/gtest.h>

#include "protocol/korvel_msgpack.h"
#include "protocol/streaming_msgpack_deserializer.h"
#include "test_bytes.h"

using namespace korvel;
using korvel::test::concat;
using korvel::test::fromHex;

namespace {

// A registration response like the Python program sends: nested control maps, texts, numbers, a binary,
// and the three extension kinds, with length fields of every width.
Value realisticMessage() {
    // Twenty controls pass the 15 elements a one-byte array header can hold. The _i values run
    // from 100, a single byte, to 19100, which needs two bytes after its type byte.
    List controls;
    for (int i = 0; i < 20; ++i) {
        controls.push_back(map({{"_c", "Text"},
                                {"_i", 100 + i * 1000},
                                {"value", "Zeile " + std::to_string(i) + " — ünïcödé"},
                                {"size", 14.5 + i},
                                {"visible", i % 3 != 0}}));
    }
    // The 300-character title and the 300-byte icon need two-byte lengths, and -5000000000 needs a
    // 64-bit integer. Cuts can therefore fall inside headers and numbers as well as inside texts.
    return list(
        {1,
         map({{"session_id", "abc"},
              {"page_patch",
               map({{"title", std::string(300, 'x')},
                    {"views", list({map({{"_c", "View"}, {"route", "/"}, {"controls", Value(std::move(controls))}})})},
                    {"icon", Value(Bytes(std::vector<std::uint8_t>(300, 0xAB)))},
                    {"created", Value(DateTime{1709290800000000, true})},
                    {"alarm", Value(TimeOfDay{9, 5})},
                    {"debounce", Value(Duration{1500000})},
                    {"big", -5000000000LL}})},
              {"error", nullptr}})});
}

std::vector<std::uint8_t> encode(const Value& v) { return KorvelMsgpackEncoder::encode(v); }

}  // namespace

TEST(StreamingMsgpackDeserializer, MessageCutAfterEveryByteComesOutOnceWhole) {
    const Value message = realisticMessage();
    const auto bytes = encode(message);
    // The cut runs from 1 to size - 1, so neither chunk is empty. A new deserializer per cut keeps
    // one failure from affecting the next.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        StreamingMsgpackDeserializer d;
        d.addChunk(bytes.data(), cut);
        ASSERT_TRUE(d.decodeMessages().empty()) << "cut " << cut;
        d.addChunk(bytes.data() + cut, bytes.size() - cut);
        const auto values = d.decodeMessages();
        ASSERT_EQ(values.size(), 1u) << "cut " << cut;
        ASSERT_EQ(values[0], message) << "cut " << cut;
        EXPECT_EQ(d.pendingSize(), 0u);
    }
}

TEST(StreamingMsgpackDeserializer, FedOneByteAtATimeTheValueAppearsWithItsLastByte) {
    const Value message = realisticMessage();
    const auto bytes = encode(message);
    // One deserializer serves the whole loop, so a decode attempt that finds too little data must
    // leave the collected bytes in place for the next one.
    StreamingMsgpackDeserializer d;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        d.addChunk(&bytes[i], 1);
        auto values = d.decodeMessages();
        if (i + 1 < bytes.size()) {
            ASSERT_TRUE(values.empty()) << i;
        } else {
            ASSERT_EQ(values.size(), 1u);
            EXPECT_EQ(values[0], message);
        }
    }
}

TEST(StreamingMsgpackDeserializer, TwoMessagesInOneChunkGiveTwoValuesAndTheRestStaysPending) {
    const Value a = list({3, map({{"target", 5}, {"name", "click"}, {"data", nullptr}})});
    const Value b = list({2, map({{"id", 7}, {"patch", list({list({0})})}})});
    const auto third = encode(list({6, map({{"message", "boom"}})}));
    StreamingMsgpackDeserializer d;
    // The five bytes of the third message are 92 06 81 a7 and the letter m, which end inside the
    // key "message". All five must stay pending, including the parts that could already be read.
    const auto chunk = concat({encode(a), encode(b), {third.begin(), third.begin() + 5}});
    d.addChunk(chunk.data(), chunk.size());
    const auto values = d.decodeMessages();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], a);
    EXPECT_EQ(values[1], b);
    EXPECT_EQ(d.pendingSize(), 5u);
    d.addChunk(third.data() + 5, third.size() - 5);
    const auto rest = d.decodeMessages();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0], list({6, map({{"message", "boom"}})}));
}

TEST(StreamingMsgpackDeserializer, AnErrorDropsThePendingBytesAndTheStreamGoesOnAfterIt) {
    const Value good = list({1, 2});
    StreamingMsgpackDeserializer d;
    // The middle part is an array of two whose second element is c1. The 05 and the good message
    // behind it are in the same chunk and are dropped with it.
    const auto chunk = concat({encode(good), fromHex("92 01 c1 05"), encode(good)});
    d.addChunk(chunk.data(), chunk.size());
    try {
        d.decodeMessages();
        FAIL() << "no error";
    } catch (const IncompleteDataError&) {
        FAIL() << "incomplete data is not the error here";
    } catch (const KorvelError& e) {
        EXPECT_STREQ(e.what(), "Invalid MessagePack format");
    }
    EXPECT_EQ(d.pendingSize(), 0u);
    const auto next = encode(good);
    d.addChunk(next.data(), next.size());
    // One value is expected, not two, since the good message that followed the error is gone.
    EXPECT_EQ(d.decodeMessages(), std::vector<Value>{good});

    // The appending form keeps the values decoded before the error.
    d.addChunk(chunk.data(), chunk.size());
    // With the returning form the exception takes the first value with it. Passing the vector in
    // lets the caller keep what was decoded before the throw.
    std::vector<Value> out;
    EXPECT_THROW(d.decodeMessages(out), KorvelError);
    EXPECT_EQ(out, std::vector<Value>{good});
}

TEST(StreamingMsgpackDeserializer, AMalformedPartIsReportedAsSoonAsItHasArrived) {
    // The enclosing array is not complete, but its malformed text is.
    const auto bytes = fromHex("93 01 a1 ff");
    StreamingMsgpackDeserializer d;
    d.addChunk(bytes.data(), 3);
    EXPECT_TRUE(d.decodeMessages().empty());
    d.addChunk(bytes.data() + 3, 1);
    EXPECT_THROW(d.decodeMessages(), KorvelError);

    // Nesting deeper than the limit, arriving in small chunks.
    std::vector<std::uint8_t> deep(KorvelMsgpackDecoder::kMaxDepth + 1, 0x91);
    StreamingMsgpackDeserializer e;
    e.addChunk(deep.data(), 500);
    EXPECT_TRUE(e.decodeMessages().empty());
    e.addChunk(deep.data() + 500, deep.size() - 500);
    EXPECT_THROW(e.decodeMessages(), KorvelError);
}

TEST(StreamingMsgpackDeserializer, HugeCountsWithLittleDataStayPending) {
    for (const char* hex : {"dd ff ff ff ff 01 02 03 04 05", "df ff ff ff ff a1 61", "db ff ff ff ff 61 62",
                            "c6 ff ff ff ff 00", "c9 ff ff ff ff 03"}) {
        StreamingMsgpackDeserializer d;
        const auto bytes = fromHex(hex);
        d.addChunk(bytes.data(), bytes.size());
        EXPECT_TRUE(d.decodeMessages().empty()) << hex;
        // The bytes must still be there, because a large announced length is valid input that may
        // yet arrive.
        EXPECT_EQ(d.pendingSize(), bytes.size()) << hex;
    }
}

TEST(StreamingMsgpackDeserializer, BinaryValuesShareTheReceivedBufferAndSurviveLaterChunks) {
    const Value message =
        list({Value(Bytes(std::vector<std::uint8_t>{1, 2, 3})), Value(Bytes(std::vector<std::uint8_t>{4, 5}))});
    const auto bytes = concat({encode(message), encode(list({9}))});
    StreamingMsgpackDeserializer d;
    // The second message is 91 09, so this chunk ends after its 91 and leaves one byte pending.
    d.addChunk(bytes.data(), bytes.size() - 1);  // the second message is cut
    const auto values = d.decodeMessages();
    ASSERT_EQ(values.size(), 1u);
    const Bytes& first = (*values[0].asList())[0].asBytes();
    const Bytes& second = (*values[0].asList())[1].asBytes();
    EXPECT_EQ(first.buffer(), second.buffer());
    EXPECT_NE(first.buffer(), nullptr);
    // More traffic does not disturb the views.
    for (int i = 0; i < 100; ++i) {
        // The first round sends the missing 09, which brings the stream back to a message
        // boundary. The later rounds send both messages whole. Without that first byte the
        // following chunks would be read out of step.
        d.addChunk(bytes.data() + (i == 0 ? bytes.size() - 1 : 0), i == 0 ? 1 : bytes.size());
        d.decodeMessages();
    }
    EXPECT_EQ(first.toVector(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(second.toVector(), (std::vector<std::uint8_t>{4, 5}));
}
