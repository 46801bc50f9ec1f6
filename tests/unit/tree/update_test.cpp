/*
 * Checks Control::update, which merges a property map into a live control. The tests start from
 * Page 1 holding Column 2, which has a style map and Text 3 as its header. Merging into an
 * existing map, or into a nested control with the same _i, happens in place, while a different _i
 * brings in a new control. The notification counts show which control owns each change, and the
 * boolean result tells whether anything changed at all.
 */
#include <gtest/gtest.h>

#include "unit/tree/fake_session.h"

using namespace korvel;
using namespace korvel::test;

namespace {

struct Tree {
    FakeSession session;
    ControlPtr page, column, text;
    Tree() {
        page = session.build(map({{"_c", "Page"},
                                  {"_i", 1},
                                  {"content", map({{"_c", "Column"},
                                                   {"_i", 2},
                                                   {"style", map({{"color", "red"}, {"size", 3}})},
                                                   {"header", map({{"_c", "Text"}, {"_i", 3}, {"value", "a"}})}})}}));
        column = session.index.get(2);
        text = session.index.get(3);
    }
};

}  // namespace

TEST(ControlUpdate, MergeRules) {
    struct Case {
        const char* name;
        Map update;
        // True if anything below changed, even where the column itself is not notified, as when
        // only the header merges.
        bool changed;
        int columnNotified, textNotified, pageNotified;
        std::function<void(Tree&)> check;
    };
    const std::vector<Case> cases = {
        {"plain value", Map{{"width", 10}}, true, 1, 0, 0, [](Tree& t) { EXPECT_EQ(t.column->getInt("width"), 10); }},
        {"equal value changes nothing", Map{{"style", map({{"size", 3}})}}, false, 0, 0, 0, nullptr},
        {"nested map merges in place", Map{{"style", map({{"size", 4}})}}, true, 1, 0, 0,
         [](Tree& t) {
             // The update names only size, so color survives; replacing the map would have lost
             // it.
             EXPECT_EQ(t.column->property("style"), map({{"color", "red"}, {"size", 4}}));
         }},
        {"same _i merges into the control and notifies it, not the owner",
         Map{{"header", map({{"_i", 3}, {"_c", "Other"}, {"value", "b"}})}}, true, 0, 1, 0,
         [](Tree& t) {
             // The ids match, so the existing Text takes the new value and the _c in the update is
             // ignored.
             EXPECT_EQ(t.column->property("header").asControl(), t.text);
             EXPECT_EQ(t.text->getString("value"), "b");
             EXPECT_EQ(t.text->type(), "Text");
         }},
        {"different _i replaces the control", Map{{"header", map({{"_c", "Icon"}, {"_i", 9}, {"name", "add"}})}}, true,
         1, 0, 0,
         [](Tree& t) {
             // 9 differs from 3, so a new control is built, linked to the column and indexed. The
             // old Text gets no notification.
             auto icon = t.column->property("header").asControl();
             EXPECT_EQ(icon->type(), "Icon");
             EXPECT_EQ(icon->directParent(), t.column);
             EXPECT_EQ(t.session.index.get(9), icon);
         }},
        {"_i and _c at the top level change nothing", Map{{"_i", 77}, {"_c", "Row"}}, false, 0, 0, 0,
         [](Tree& t) {
             EXPECT_EQ(t.column->id(), 2);
             EXPECT_FALSE(t.column->properties().contains("_i"));
         }},
        {"own visible notifies the parent too", Map{{"visible", false}}, true, 1, 0, 1, nullptr},
        {"a nested control's visible does not notify this control's parent",
         Map{{"header", map({{"_i", 3}, {"visible", false}})}}, true, 0, 1, 0, nullptr},
        {"several changes in one owner notify it once", Map{{"a", 1}, {"b", 2}, {"style", map({{"x", 1}})}}, true, 1, 0,
         0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        NotifyCounter page(t.page), column(t.column), text(t.text);
        EXPECT_EQ(t.column->update(c.update, true), c.changed);
        EXPECT_EQ(column.count, c.columnNotified);
        EXPECT_EQ(text.count, c.textNotified);
        EXPECT_EQ(page.count, c.pageNotified);
        // Some cases have no check because the counts say enough; calling an empty std::function
        // would throw.
        if (c.check) c.check(t);
    }
}

TEST(ControlUpdate, WithoutNotifyOnlyAVisibleChangeReachesTheParent) {
    Tree t;
    NotifyCounter page(t.page), column(t.column);
    EXPECT_TRUE(t.column->update(Map{{"width", 1}}, false));
    EXPECT_EQ(column.count, 0);
    EXPECT_EQ(page.count, 0);
    // Passing false silences the control's own listeners, yet the parent is still told of a
    // visible change.
    EXPECT_TRUE(t.column->update(Map{{"visible", false}}, false));
    EXPECT_EQ(column.count, 0);
    EXPECT_EQ(page.count, 1);
}

TEST(ControlUpdate, NewValuesAreTransformedAndIndependentOfTheUpdateMap) {
    Tree t;
    Value items = list({map({{"_c", "Text"}, {"_i", 20}})});
    t.column->update(Map{{"controls", items}}, false);
    // Emptying the caller's list afterwards shows that the column stored its own; a shared list
    // would now have size 0.
    items.asList()->clear();
    const auto& stored = *t.column->property("controls").asList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].isControl());
    EXPECT_EQ(stored[0].asControl()->directParent(), t.column);
}
