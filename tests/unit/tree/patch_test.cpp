/*
 * Checks Control::applyPatch and what a patch sets off: notifications, index entries, parent links
 * and the hidden-child mark. The first element of a patch gives node numbers to places in the
 * tree, starting at the control it is applied to; the other elements are operations that refer to
 * those nodes and run in order. The leading number of an operation selects replace (0), add (1),
 * remove (2) or move (3). Tests build a fresh Tree, attach NotifyCounter objects where counts
 * matter, apply patches and compare the outcome.
 */
#include <gtest/gtest.h>

#include "protocol/korvel_error.h"
#include "unit/tree/fake_session.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Column(1) {title, data, controls: [Text(2), Text(3)], content: Container(4) {controls: [Text(5)]}}
struct Tree {
    // Declared before root, so the root pointer is released first and the session is still there
    // when its controls go.
    FakeSession session;
    ControlPtr root;
    Tree() {
        root = session.build(
            map({{"_c", "Column"},
                 {"_i", 1},
                 {"title", "t"},
                 {"data", map({{"a", 1}, {"b", 2}})},
                 {"controls", list({map({{"_c", "Text"}, {"_i", 2}, {"value", "two"}}),
                                    map({{"_c", "Text"}, {"_i", 3}, {"value", "three"}})})},
                 {"content", map({{"_c", "Container"},
                                  {"_i", 4},
                                  {"controls", list({map({{"_c", "Text"}, {"_i", 5}, {"value", "five"}})})}})}}));
    }
    ControlPtr get(int id) { return session.index.get(id); }
    // Requires the property to be a list holding nothing but controls; a plain value such as
    // "tail" has no id to read.
    std::vector<std::int64_t> ids(const ControlPtr& c, const char* prop) {
        std::vector<std::int64_t> out;
        for (const auto& v : *c->property(prop).asList()) out.push_back(v.asControl()->id());
        return out;
    }
};

}  // namespace

TEST(ApplyPatch, ReplacingAValueNotifiesOnlyTheControl) {
    Tree t;
    auto text = t.get(2);
    NotifyCounter own(text), parent(t.root);
    DebugCapture capture;
    // [0] alone indexes just this control as node 0; [0, 0, "value", "hi"] then replaces its value
    // property.
    text->applyPatch(list({list({0}), list({0, 0, "value", "hi"})}));
    EXPECT_EQ(text->getString("value"), "hi");
    EXPECT_EQ(own.count, 1);
    EXPECT_EQ(parent.count, 0);
    EXPECT_TRUE(capture.has("Control(2).applyPatch: [[0], [0, 0, value, hi]], shouldNotify = true"));
}

TEST(ApplyPatch, ReplacingVisibleAlsoNotifiesTheParent) {
    Tree t;
    auto text = t.get(2);
    NotifyCounter own(text), parent(t.root);
    text->applyPatch(list({list({0}), list({0, 0, "visible", false})}));
    EXPECT_FALSE(text->visible());
    EXPECT_EQ(own.count, 1);
    EXPECT_EQ(parent.count, 1);
}

TEST(ApplyPatch, AddingADescriptionCreatesAnIndexedChild) {
    Tree t;
    NotifyCounter own(t.root);
    t.root->applyPatch(
        list({list({0, map({{"controls", list({1})}})}), list({1, 1, 0, map({{"_c", "Text"}, {"_i", 9}})})}));
    // Node 1 is the controls list; adding at position 0 pushes 2 and 3 back. The description
    // became a control with an index entry and a parent link, for one notification in all.
    EXPECT_EQ(t.ids(t.root, "controls"), (std::vector<std::int64_t>{9, 2, 3}));
    auto added = t.get(9);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->directParent(), t.root);
    EXPECT_EQ(own.count, 1);
}

TEST(ApplyPatch, OperationsTable) {
    struct Case {
        const char* name;
        Value patch;
        std::function<void(Tree&)> check;
        // An empty list switches the count check off for that case; it does not mean that no
        // listener is called.
        std::vector<int> notified;  // ids whose listeners were called once
    };
    // Index entries nest: {"controls": [1, {1: [2]}]} makes the list node 1 and the control at its
    // position 1, Text 3, node 2. An operation notifies the control that owns the changed place,
    // so writing to node 2 calls the listeners of 3 and not of 1.
    const std::
        vector<Case>
            cases =
                {
                    {"replace a list element",
                     list({list({0, map({{"controls", list({1})}})}),
                           list({0, 1, 1, map({{"_c", "Icon"}, {"_i", 8}})})}),
                     [](Tree& t) {
                         // [0, 1, 1, Icon 8] overwrites position 1 of node 1, so [2, 3] becomes
                         // [2, 8]. The test keeps no strong pointer to Text 3, so it is released.
                         EXPECT_EQ(t.ids(t.root, "controls"), (std::vector<std::int64_t>{2, 8}));
                         EXPECT_EQ(t.get(3), nullptr);  // the replaced control is gone from the index
                     },
                     {1}},
                    {"replace through a nested control notifies that control",
                     list({list({0, map({{"content", list({1})}})}), list({0, 1, "width", 5})}),
                     [](Tree& t) { EXPECT_EQ(t.get(4)->getInt("width"), 5); },
                     {4}},
                    {"path through a list position",
                     list({list({0, map({{"controls", list({1, map({{1, list({2})}})})}})}),
                           list({0, 2, "value", "x"})}),
                     [](Tree& t) { EXPECT_EQ(t.get(3)->getString("value"), "x"); },
                     {3}},
                    {"add to a map",
                     list({list({0, map({{"data", list({1})}})}), list({1, 1, "c", 3})}),
                     [](Tree& t) { EXPECT_EQ(t.root->property("data"), map({{"a", 1}, {"b", 2}, {"c", 3}})); },
                     {1}},
                    {"add at the end of a list",
                     list({list({0, map({{"controls", list({1})}})}), list({1, 1, 2, "tail"})}),
                     [](Tree& t) { EXPECT_EQ(t.root->property("controls").asList()->back(), Value("tail")); },
                     {1}},
                    {"remove from a list",
                     list({list({0, map({{"controls", list({1})}})}), list({2, 1, 0})}),
                     [](Tree& t) {
                         EXPECT_EQ(t.ids(t.root, "controls"), (std::vector<std::int64_t>{3}));
                         EXPECT_EQ(t.get(2), nullptr);
                     },
                     {1}},
                    {"remove from a map",
                     list({list({0, map({{"data", list({1})}})}), list({2, 1, "a"})}),
                     [](Tree& t) {
                         EXPECT_EQ(t.root->property("data"), map({{"b", 2}}));
                     },
                     {1}},
                    {"remove a property",
                     list({list({0}), list({2, 0, "title"})}),
                     [](Tree& t) { EXPECT_FALSE(t.root->properties().contains("title")); },
                     {1}},
                    {"move between lists of two controls",
                     list({list({0, map({{"controls", list({1})},
                                         {"content", list({2, map({{"controls", list({3})}})})}})}),
                           list({3, 1, 0, 3, 1})}),
                     [](Tree& t) {
                         // Node 1 is the Column's list, node 2 the Container and node 3 the
                         // Container's list. Text 2 leaves node 1 at position 0 and enters node 3
                         // at position 1, behind Text 5; both owners are notified once.
                         EXPECT_EQ(t.ids(t.root, "controls"), (std::vector<std::int64_t>{3}));
                         EXPECT_EQ(t.ids(t.get(4), "controls"), (std::vector<std::int64_t>{5, 2}));
                         EXPECT_EQ(t.get(2)->directParent(), t.root);  // moved values keep their parent link
                     },
                     {1, 4}},
                    {"move within one list",
                     list({list({0, map({{"controls", list({1})}})}), list({3, 1, 0, 1, 1})}),
                     [](Tree& t) {
                         // The target position counts after the removal: [2, 3] loses 2 and
                         // becomes [3], then 2 goes in at 1, giving [3, 2]. Counted before the
                         // removal, the order would not change.
                         EXPECT_EQ(t.ids(t.root, "controls"), (std::vector<std::int64_t>{3, 2}));
                     },
                     {1}},
                    {"move between maps",
                     list({list({0, map({{"data", list({1})}})}), list({3, 1, "a", 1, "z"})}),
                     [](Tree& t) {
                         EXPECT_EQ(t.root->property("data"), map({{"b", 2}, {"z", 1}}));
                     },
                     {1}},
                    {"several operations in order",
                     list({list({0, map({{"data", list({1})}})}), list({0, 0, "title", "u"}), list({1, 1, "c", 3}),
                           list({2, 1, "a"})}),
                     [](Tree& t) {
                         // Later operations see the earlier ones: data grows to a, b, c and then
                         // loses a.
                         EXPECT_EQ(t.root->getString("title"), "u");
                         EXPECT_EQ(t.root->property("data"), map({{"b", 2}, {"c", 3}}));
                     },
                     {}},
                };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        // Held by pointer because each counter's listener captures its own address, while a vector
        // relocates its elements as it grows.
        std::vector<std::unique_ptr<NotifyCounter>> counters;
        // Ascending ids put the counter for id n at position n - 1, which the loop below relies
        // on. The counters hold weak pointers, so they do not keep a removed control alive.
        for (int id : {1, 2, 3, 4, 5}) counters.push_back(std::make_unique<NotifyCounter>(t.get(id)));
        t.root->applyPatch(c.patch);
        c.check(t);
        if (c.notified.empty()) continue;
        for (int i = 0; i < 5; ++i) {
            const int id = i + 1;
            const bool expected = std::find(c.notified.begin(), c.notified.end(), id) != c.notified.end();
            EXPECT_EQ(counters[std::size_t(i)]->count, expected ? 1 : 0) << "control " << id;
        }
    }
}

TEST(ApplyPatch, ErrorsCarryTheirTextsAndEarlierOperationsStayApplied) {
    struct Case {
        Value patch;
        std::string error;
    };
    // In the cases with three elements, the first operation sets k to 1 and the next one fails. A
    // path to a string or to a missing property is accepted while the index is read and fails only
    // when an operation uses the node as a container. The move from a list to a map fails although
    // both ends are containers: the two kinds cannot be mixed that way.
    const std::vector<Case> cases = {
        {list({list({0})}), "Patch must be a list with at least 2 elements: tree_index, operation"},
        {Value("nope"), "Patch must be a list with at least 2 elements: tree_index, operation"},
        {list({list({0}), list({0, 0, "k", 1}), list({7, 0, "a"})}), "Unknown patch operation: 7"},
        {list({list({0}), list({0, 0, "k", 1}), list({-1, 0, "a"})}), "Unknown patch operation: -1"},
        {list({list({0, map({{"title", list({1})}})}), list({0, 0, "k", 1}), list({1, 1, "x", 1})}),
         "Add operation can be applied to lists or maps: [1, 1, x, 1]"},
        {list({list({0, map({{"title", list({1})}})}), list({0, 0, "k", 1}), list({2, 1, "x"})}),
         "Remove operation can be applied to lists or maps: [2, 1, x]"},
        {list({list({0, map({{"controls", list({1})}, {"data", list({2})}})}), list({0, 0, "k", 1}),
               list({3, 1, 0, 2, "x"})}),
         "Move operation can only be applied to lists or maps: [3, 1, 0, 2, x]"},
        {list({list({0}), list({0, 0, "k", 1}), list({0, 5, "a", 1})}),
         "Patch node 5 is not in the tree index: [0, 5, a, 1]"},
        {list({list({0, map({{"missing", list({1})}})}), list({0, 0, "k", 1}), list({1, 1, "x", 1})}),
         "Add operation can be applied to lists or maps: [1, 1, x, 1]"},
        {list({list({0, map({{"controls", list({1})}})}), list({0, 0, "k", 1}), list({2, 1, 5})}),
         "Invalid list index 5 in patch operation: [2, 1, 5]"},
        {list({list({0, map({{"data", list({1})}})}), list({0, 0, "k", 1}), list({3, 0, "data", 1, "self"})}),
         "Move operation cannot put a value inside itself: [3, 0, data, 1, self]"},
        {list({list({0}), list({0, 0, "k", 1}), list({0, 0, "short"})}), "Invalid patch operation: [0, 0, short]"},
        {list({list({"x"}), list({0, 0, "k", 1})}), "Invalid tree index node: [x]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Tree t;
        try {
            t.root->applyPatch(c.patch);
            ADD_FAILURE() << "no error";
        } catch (const KorvelError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // The isList() test comes first because one patch is a plain string with no list to
        // measure. Three elements mean an index plus two operations, so k must be 1; the bad index
        // ["x"] stops the patch before its only operation, so k stays 0.
        const bool hasFirstOp = c.patch.isList() && c.patch.asList()->size() > 2;
        EXPECT_EQ(t.root->getInt("k", 0), hasFirstOp ? 1 : 0);
        // The tree is left whole: nothing half-done by the failing operation.
        EXPECT_EQ(t.ids(t.root, "controls"), (std::vector<std::int64_t>{2, 3}));
        // The refused move of data into itself would show here if the value were taken out before
        // the check.
        EXPECT_EQ(t.root->property("data"), map({{"a", 1}, {"b", 2}}));
    }
}

// Lists skip looking for hidden items until a child of theirs has been hidden, by any route.
TEST(HiddenChildren, EveryRouteThatHidesAChildMarksItsOwner) {
    const auto hiddenText = [](int id) { return map({{"_c", "Text"}, {"_i", id}, {"visible", false}}); };
    struct Case {
        const char* name;
        std::function<void(Tree&)> act;
        std::vector<int> marked;  // of 1 (Column) and 4 (Container)
    };
    const std::vector<Case> cases = {
        {"nothing hidden", [](Tree&) {}, {}},
        {"shown again is not hidden",
         [](Tree& t) {
             t.get(2)->applyPatch(list({list({0}), list({0, 0, "visible", true})}));
         },
         {}},
        {"replaced by a patch",
         [](Tree& t) {
             t.get(2)->applyPatch(list({list({0}), list({0, 0, "visible", false})}));
         },
         {1}},
        {"added by a patch",
         [](Tree& t) {
             // This goes through add (1), where the case above goes through replace (0). Text 5
             // belongs to Container 4, so the Column stays unmarked.
             t.get(5)->applyPatch(list({list({0}), list({1, 0, "visible", false})}));
         },
         {4}},
        {"merged by an update",
         [](Tree& t) {
             t.get(3)->update(Map{{"visible", false}}, true);
         },
         {1}},
        {"a new hidden item",
         [&](Tree& t) {
             // The item is hidden from the start, so there is no later change of visible to react
             // to; the insertion itself has to look.
             t.root->applyPatch(list({list({0, map({{"controls", list({1})}})}), list({1, 1, 0, hiddenText(9)})}));
         },
         {1}},
        {"the hidden body of a new component item",
         [&](Tree& t) {
             // Control 9 carries no visible of its own; the hidden one is 10, under _b. The list's
             // owner must be marked all the same.
             t.root->applyPatch(list({list({0, map({{"controls", list({1})}})}),
                                      list({1, 1, 0, map({{"_c", "C"}, {"_i", 9}, {"_b", hiddenText(10)}})})}));
         },
         {1}},
        {"moved in from a list with a hidden item",
         [](Tree& t) {
             // Hiding Text 5 marks 4. The second patch moves it from node 3, the Container's list,
             // to the front of the Column's list, which marks 1. The mark on 4 stays although the
             // hidden item has left.
             t.get(5)->applyPatch(list({list({0}), list({0, 0, "visible", false})}));
             t.root->applyPatch(list(
                 {list({0, map({{"controls", list({1})}, {"content", list({2, map({{"controls", list({3})}})})}})}),
                  list({3, 3, 0, 1, 0})}));
         },
         {1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        c.act(t);
        const auto marked = [&](int id) { return std::find(c.marked.begin(), c.marked.end(), id) != c.marked.end(); };
        EXPECT_EQ(t.root->mayHaveHiddenChildren(), marked(1));
        EXPECT_EQ(t.get(4)->mayHaveHiddenChildren(), marked(4));
    }
}

TEST(HiddenChildren, AddingOrRemovingVisibleNotifiesTheParent) {
    Tree t;
    auto text = t.get(2);
    NotifyCounter parent(t.root);
    text->applyPatch(list({list({0}), list({1, 0, "visible", false})}));
    EXPECT_FALSE(text->visible());
    EXPECT_EQ(parent.count, 1);
    text->applyPatch(list({list({0}), list({2, 0, "visible"})}));
    // With the property removed, visible() falls back to true. The parent's count is cumulative:
    // one for the add, one for the removal.
    EXPECT_TRUE(text->visible());
    EXPECT_EQ(parent.count, 2);
}
