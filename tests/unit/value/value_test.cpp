#include <gtest/gtest.h>

#include "protocol/value.h"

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
    m.set(Value("k5"), 500);          // replaces in place
    EXPECT_EQ(m.remove("k0"), Value(0));
    m.set(Value("k0"), 0);            // re-added at the end
    EXPECT_EQ(m.size(), 40u);
    EXPECT_EQ(m.entries().front().first, Value("k1"));
    EXPECT_EQ(m.entries().back().first, Value("k0"));
    EXPECT_EQ(m.get("k5"), Value(500));
    EXPECT_EQ(m.get("k39"), Value(39));
    EXPECT_TRUE(m.get("missing").isNil());
    m.set(Value(7), "int key");
    EXPECT_EQ(m.get(Value(7)), Value("int key"));
}
