#include "protocol/value.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>

#include "protocol/korvel_msgpack.h"
#include "protocol/streaming_msgpack_deserializer.h"

using namespace korvel;

TEST(Value, ContainersAreSharedReferencesAndDeepCopyDetaches) {
    Value a = list({1, "x"});
    Value b = a;
    b.asList()->push_back(3.5);
    EXPECT_EQ(a.asList()->size(), 3u);
    Value c = a.deepCopy();
    c.asList()->push_back(nullptr);
    EXPECT_EQ(a.asList()->size(), 3u);
    EXPECT_EQ(a.toString(), "[1, x, 3.5]");
}

TEST(Value, DeepEqualityIsOrderedAndKindStrict) {
    EXPECT_EQ(map({{"a", 1}, {"b", list({2})}}), map({{"a", 1}, {"b", list({2})}}));
    EXPECT_NE(map({{"a", 1}, {"b", 2}}), map({{"b", 2}, {"a", 1}}));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(Value(map({{"k", "v"}})).hash(), Value(map({{"k", "v"}})).hash());
}

TEST(Map, KeepsInsertionOrderAcrossSetRemoveAndTheHashIndex) {
    Map m;
    for (int i = 0; i < 40; ++i) m.set(Value("k" + std::to_string(i)), i);
    m.set(Value("k5"), 500);  // replaces in place
    EXPECT_EQ(m.remove("k0"), Value(0));
    m.set(Value("k0"), 0);  // re-added at the end
    EXPECT_EQ(m.size(), 40u);
    EXPECT_EQ(m.entries().front().first, Value("k1"));
    EXPECT_EQ(m.entries().back().first, Value("k0"));
    EXPECT_EQ(m.get("k5"), Value(500));
    EXPECT_EQ(m.get("k39"), Value(39));
    EXPECT_TRUE(m.get("missing").isNil());
    m.set(Value(7), "int key");
    EXPECT_EQ(m.get(Value(7)), Value("int key"));
}

// A map made with room for its entries in its own block: filling the room, growing past it, copying and
// moving out of it keep every entry and the key index intact (ASan watches the room's memory).
TEST(Map, InlineRoomSurvivesGrowthCopiesAndMoves) {
    MapPtr shared = Map::makeShared(3);
    Map& m = *shared;
    for (int i = 0; i < 3; ++i) m.emplace(Value("k" + std::to_string(i)), Value(std::string(40, char('a' + i))));
    Map copy = m;
    for (int i = 3; i < 20; ++i) m.set(Value("k" + std::to_string(i)), i);  // past the room and the index size
    EXPECT_EQ(m.size(), 20u);
    EXPECT_EQ(m.get("k1"), Value(std::string(40, 'b')));
    EXPECT_EQ(m.get("k19"), Value(19));
    EXPECT_EQ(m.remove("k2"), Value(std::string(40, 'c')));
    EXPECT_EQ(m.get("k3"), Value(3));

    MapPtr small = Map::makeShared(4);
    small->append(Value("a"), list({1, 2}));
    small->append(Value("b"), Value("bee"));
    Map moved = std::move(*small);  // out of the room: moved entry by entry
    EXPECT_TRUE(small->empty());
    small->set(Value("c"), 3);
    EXPECT_EQ(Value(std::move(moved)), map({{"a", list({1, 2})}, {"b", "bee"}}));
    EXPECT_EQ(Value(small), map({{"c", 3}}));
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.get("k0"), Value(std::string(40, 'a')));

    Map assigned;
    assigned = copy;
    copy.clear();
    EXPECT_EQ(assigned.entries().back().first, Value("k2"));

    // A map whose key index was built takes an empty map's contents: none of its old positions remain.
    Map indexed;
    for (int i = 0; i < 20; ++i) indexed.set(Value("i" + std::to_string(i)), i);
    EXPECT_EQ(indexed.get("i15"), Value(15));
    indexed = std::move(*Map::makeShared(2));
    for (int i = 0; i < 20; ++i) indexed.set(Value("j" + std::to_string(i)), i);
    EXPECT_TRUE(indexed.get("i15").isNil());
    EXPECT_EQ(indexed.get("j15"), Value(15));
}

// Texts live inside the value up to 15 bytes and in a counted block beyond: at every length around that
// edge, built on the heap, in an arena or decoded (a short text at the very end of the bytes included),
// they compare, hash and print like the std::string they came from, and copies outlive their arena.
TEST(Value, TextsOfEveryLengthBehaveLikeTheirString) {
    std::vector<Value> kept;
    for (std::size_t n : {0, 1, 14, 15, 16, 17, 40, 70000}) {
        const std::string s(n, char('a' + n % 26));
        const Value heap(s);
        Value inArena;
        {
            NodeArena arena(100);
            inArena = Value(Text(s, &arena));
        }
        const std::vector<std::uint8_t> encoded = KorvelMsgpackEncoder::encode(list({s, s}));
        const Value decoded = KorvelMsgpackDecoder::decode(encoded);
        for (const Value& v : {heap, inArena, (*decoded.asList())[0], (*decoded.asList())[1]}) {
            EXPECT_EQ(v.asString(), s) << n;
            EXPECT_EQ(v.toString(), s) << n;
            EXPECT_EQ(v, Value(s)) << n;
            EXPECT_EQ(v.hash(), Value(s).hash()) << n;
        }
        Value copy = inArena;
        Value moved = std::move(copy);
        EXPECT_TRUE(copy.asString().empty());
        const Value& same = moved;
        moved = same;  // assigning a value to itself keeps the text
        moved = heap;  // gives up the arena's text, shares the heap one
        EXPECT_EQ(moved.asString().data() == heap.asString().data(), n > Text::kInline) << n;
        kept.push_back(inArena);
        kept.push_back((*decoded.asList())[1]);
    }
    EXPECT_NE(Value("abc"), Value("abd"));
    std::thread([kept = std::move(kept)]() mutable { kept.clear(); }).join();
}

TEST(Value, LongByteStringsPrintTheirLengthAndFirstBytes) {
    EXPECT_EQ(Value(Bytes(std::vector<std::uint8_t>{1, 2, 255})).toString(), "[1, 2, 255]");
    std::vector<std::uint8_t> png(1 << 20, 7);
    png[0] = 137;
    const std::string text = Value(Bytes(std::move(png))).toString();
    EXPECT_EQ(text, "[137, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, … (1048576 bytes)]");
}

// Nodes cut from an arena (list elements included) outlive it, are released in any order and on other
// threads, and grow, copy and move like any other (a list grown later takes its elements to the heap); a
// block is given back only once its last node is gone (LeakSanitizer and ASan watch the blocks in the
// sanitizer build).
TEST(NodeArena, NodesOutliveTheArenaAndEditLikeAnyOther) {
    std::vector<Value> nodes;
    Value big;
    {
        NodeArena arena(100);                // a small first block, then full ones
        NodeArena::Current current(&arena);  // list elements too come from the arena
        for (int i = 0; i < 3000; ++i) {
            if (i % 3 == 0) {
                ListPtr l = arena.makeList();
                l->push_back(i);
                nodes.emplace_back(std::move(l));
            } else {
                MapPtr m = Map::makeShared(2, &arena);
                m->emplace(Value("i"), Value(i));
                m->emplace(Value("text"), Value(std::string(40, char('a' + i % 26))));
                nodes.emplace_back(std::move(m));
            }
        }
        MapPtr large = Map::makeShared(NodeArena::kBlockSize / sizeof(Map::Entry), &arena);  // a block of its own
        for (int i = 0; i < 1000; ++i) large->emplace(Value("k" + std::to_string(i)), Value(i));
        big = Value(std::move(large));
        MapPtr empty = Map::makeShared(0, &arena);
        empty->set(Value("late"), list({1, 2}));
        nodes.emplace_back(std::move(empty));
    }
    // Every other node released on another thread, the rest here, back to front.
    std::vector<Value> odd;
    for (std::size_t i = 1; i < nodes.size(); i += 2) odd.push_back(std::exchange(nodes[i], Value()));
    std::thread([odd = std::move(odd)]() mutable { odd.clear(); }).join();

    Value kept = nodes[3000];
    EXPECT_EQ(kept, map({{"late", list({1, 2})}}));
    Value first = nodes[4];  // a map with room for two entries, grown past it
    first.asMap()->set(Value("more"), 5);
    first.asMap()->set(Value("most"), 6);
    EXPECT_EQ(first.toString(), "{i: 4, text: " + std::string(40, 'e') + ", more: 5, most: 6}");
    Value copy = first.deepCopy();
    nodes[0].asList()->insert(nodes[0].asList()->begin(), 10, Value("x"));
    while (!nodes.empty()) nodes.pop_back();
    EXPECT_EQ(copy, first);
    EXPECT_EQ(big.asMap()->get("k999"), Value(999));
    EXPECT_EQ(big.hash(), big.deepCopy().hash());
}

// The free blocks of a dropped message and the buffer a large message arrived in go back to the heap once
// idle, even when no next message comes; until then the next large message arrives in that buffer.
TEST(NodeArena, IdleBlocksAreFreedWithoutANextMessage) {
    int argc = 1;
    char name[] = "unit_value";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    {
        std::vector<Value> nodes;
        NodeArena arena(NodeArena::kBlockSize);
        for (int i = 0; i < 20000; ++i) nodes.emplace_back(Map::makeShared(2, &arena));
    }
    EXPECT_GT(NodeArena::idleBlocks(), 0u);
    const std::string text(20 << 20, 'a');
    const std::vector<std::uint8_t> large = KorvelMsgpackEncoder::encode(list({text, 1}));
    StreamingMsgpackDeserializer d;
    for (int message = 0; message < 2; ++message) {
        for (std::size_t pos = 0; pos < large.size(); pos += 1 << 20) {
            d.addChunk(large.data() + pos, std::min<std::size_t>(1 << 20, large.size() - pos));
            if (message == 1 && pos > (17 << 20)) {
                EXPECT_EQ(NodeArena::keptBufferBytes(), 0u);  // in use again
            }
            const std::vector<Value> values = d.decodeMessages();
            if (!values.empty()) {
                EXPECT_EQ(values[0], list({text, 1}));
            }
        }
        EXPECT_GE(NodeArena::keptBufferBytes(), large.size());
    }
    QElapsedTimer waited;
    waited.start();
    while ((NodeArena::idleBlocks() > 0 || NodeArena::keptBufferBytes() > 0) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(NodeArena::idleBlocks(), 0u);
    EXPECT_EQ(NodeArena::keptBufferBytes(), 0u);
    EXPECT_GE(waited.elapsed(), 1900);  // not before they were idle for two seconds
}
