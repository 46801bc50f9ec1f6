/*
 * Checks the weak id index through controls built by FakeSession, and the parsing of control keys.
 * Building a control enters it under its id. The entry ends when the last strong pointer to the
 * control goes, which prints a finalizer line, or earlier through remove() or a second control
 * with the same id. The tests therefore steer ownership closely: which pointer is held, and when
 * it is reset, decides what the index must show.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "protocol/korvel_error.h"
#include "session/control_key.h"
#include "unit/tree/fake_session.h"

using namespace korvel;
using namespace korvel::test;

TEST(WeakValueMap, DroppedControlsLeaveTheIndexWithTheFinalizerLine) {
    FakeSession s;
    auto root = s.build(
        map({{"_c", "Column"},
             {"_i", 1},
             {"controls",
              list({map({{"_c", "Row"}, {"_i", 2}, {"controls", list({map({{"_c", "Text"}, {"_i", 3}})})}})})}}));
    EXPECT_EQ(s.index.length(), 3u);
    // In the patch below, node 1 is the root's controls list and [2, 1, 0] removes its element 0,
    // the Row. Row 2 held Text 3, so the index goes from three entries to one.
    DebugCapture capture;
    // Dropping the row releases it and everything below it.
    root->applyPatch(list({list({0, map({{"controls", list({1})}})}), list({2, 1, 0})}));
    EXPECT_TRUE(capture.has("WeakValueMap.finalizer: 2"));
    EXPECT_TRUE(capture.has("WeakValueMap.finalizer: 3"));
    EXPECT_EQ(s.index.length(), 1u);
    EXPECT_EQ(s.index.get(2), nullptr);
    EXPECT_EQ(s.index.get(1), root);
}

TEST(WeakValueMap, RemoveDetachesAndSetReplaces) {
    FakeSession s;
    auto a = s.build(map({{"_c", "Text"}, {"_i", 5}}));
    DebugCapture capture;
    s.index.remove(5);
    EXPECT_EQ(capture.lines, std::vector<std::string>{"WeakValueMap.remove: 5"});
    EXPECT_EQ(s.index.length(), 0u);
    a.reset();  // detached: no finalizer line
    EXPECT_EQ(capture.lines.size(), 1u);

    auto b = s.build(map({{"_c", "Text"}, {"_i", 6}}));
    auto c = s.build(map({{"_c", "Icon"}, {"_i", 6}}));
    EXPECT_EQ(s.index.get(6), c);
    b.reset();
    // b was displaced from id 6 by c, so its release must leave the entry of c alone.
    EXPECT_EQ(s.index.get(6), c);
    EXPECT_EQ(s.index.length(), 1u);
    c.reset();
    EXPECT_EQ(s.index.length(), 0u);
    EXPECT_EQ(s.index.get(6), nullptr);
}

TEST(WeakValueMap, ControlsMayOutliveTheIndex) {
    // Declared outside the block so that it is released after the session and its index.
    ControlPtr survivor;
    {
        FakeSession s;
        survivor = s.build(map({{"_c", "Text"}, {"_i", 1}, {"on_click", true}}));
    }
    survivor->triggerEvent("click");  // the session is gone: nothing happens
    survivor.reset();
}

TEST(WeakValueMap, ManyEntriesSurviveRandomDropsAndRemovals) {
    FakeSession s;
    std::map<std::int64_t, ControlPtr> alive;
    std::mt19937 rng(7);
    // Ids clustered and spread, so that probe runs wrap and overlap.
    for (int i = 0; i < 3000; ++i) {
        // Every third id is shifted: 3 becomes 3145728 while 4 stays 4. No two ids coincide, so
        // 3000 entries go in.
        const std::int64_t id = i % 3 == 0 ? std::int64_t(i) << 20 : i;
        alive[id] = s.build(map({{"_c", "Text"}, {"_i", id}}));
    }
    // Each round drops one control, leaving 1000 at the end, so the modulus never reaches zero.
    // Even rounds rely on the erase releasing the last pointer; odd rounds remove the entry first.
    for (int round = 0; round < 2000; ++round) {
        auto it = std::next(alive.begin(), std::ptrdiff_t(rng() % alive.size()));
        if (round % 2) {
            s.index.remove(it->first);  // entry gone, control still alive
            it->second.reset();
        }
        alive.erase(it);
    }
    EXPECT_EQ(s.index.length(), alive.size());
    for (const auto& [id, c] : alive) ASSERT_EQ(s.index.get(id), c) << id;
    for (int i = 0; i < 3000; ++i) {
        if (!alive.count(i)) {
            EXPECT_EQ(s.index.get(i), nullptr);
        }
    }
}

TEST(ParseKey, KeysFromValues) {
    EXPECT_EQ(parseKey(Value()), nullptr);
    auto scroll = parseKey(map({{"_type", "scroll"}, {"value", 5}}));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isScrollKey());
    EXPECT_NE(dynamic_cast<const ControlScrollKey*>(scroll.get()), nullptr);
    EXPECT_EQ(scroll->toString(), "5");
    auto plain = parseKey(5);
    EXPECT_NE(dynamic_cast<const ControlValueKey*>(plain.get()), nullptr);
    EXPECT_FALSE(*plain == *scroll);
    // Both kinds hash alike for the same value, so equality has to separate them.
    EXPECT_EQ(plain->hash(), scroll->hash());
    auto explicitValue = parseKey(map({{"_type", "value"}, {"value", 5}}));
    EXPECT_TRUE(*plain == *explicitValue);
    EXPECT_EQ(parseKey("k")->value(), Value("k"));
    try {
        parseKey(map({{"_type", "global"}, {"value", 1}}));
        ADD_FAILURE();
    } catch (const KorvelError& e) {
        EXPECT_STREQ(e.what(), "Unknown key type: global");
    }
    FakeSession s;
    auto c = s.build(map({{"_c", "Text"}, {"_i", 1}, {"key", map({{"_type", "scroll"}, {"value", "top"}})}}));
    EXPECT_TRUE(c->key()->isScrollKey());
    EXPECT_EQ(c->key()->value(), Value("top"));
}
