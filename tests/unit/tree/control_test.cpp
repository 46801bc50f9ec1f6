/*
 * Checks how a tree of controls is built from nested map descriptions and then read, compared,
 * printed and notified. In a description "_c" gives the type, "_i" the id and "_b" the body of a
 * component, a wrapper that many lookups replace by that body. Each test builds its tree through a
 * FakeSession, whose index finds controls by id and whose lists record the events and updates that
 * controls send out. The session must outlive the calls made on its controls, because they report
 * through it.
 */
#include <gtest/gtest.h>

#include "protocol/korvel_error.h"
#include "unit/tree/fake_session.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Turns a thrown KorvelError into its text so tests can compare whole messages. If nothing is
// thrown, the placeholder makes the comparison fail readably; exceptions of unrelated types pass
// through and fail the test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const KorvelError& e) {
        return e.what();
    }
    return "<no error>";
}

// The shared sample tree: page 1 holds text 3, invisible text 4 and component 5 with button 6 as
// its body, and badge 7 sits inside a plain map. Tests rely on these ids and on the order of the
// controls.
Value page() {
    return map({{"_c", "Page"},
                {"_i", 1},
                {"title", "Home"},
                {"controls", list({map({{"_c", "Text"}, {"_i", 3}, {"value", "a"}}),
                                   map({{"_c", "Text"}, {"_i", 4}, {"value", "b"}, {"visible", false}}),
                                   map({{"_c", "C"}, {"_i", 5}, {"_b", map({{"_c", "Button"}, {"_i", 6}})}})})},
                {"style", map({{"badge", map({{"_c", "Badge"}, {"_i", 7}})}})}});
}

}  // namespace

TEST(ControlFromMap, BuildsNestedControlsWithParentsAndIndexesEveryOne) {
    FakeSession s;
    auto root = s.build(page());
    EXPECT_EQ(root->id(), 1);
    EXPECT_EQ(root->type(), "Page");
    // The reserved fields are taken out of the properties while building; they are reachable as
    // type() and id() instead.
    EXPECT_FALSE(root->properties().contains("_c"));
    EXPECT_FALSE(root->properties().contains("_i"));
    const auto& controls = *root->property("controls").asList();
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].asControl()->directParent(), root);
    // A control nested in a plain map also gets the map's owner as parent.
    auto badge = root->property("style")["badge"].asControl();
    EXPECT_EQ(badge->directParent(), root);
    for (int id : {1, 3, 4, 5, 6, 7}) EXPECT_NE(s.index.get(id), nullptr) << id;
    // Six entries: the component and its body are indexed separately, and so is the badge found
    // inside the plain map.
    EXPECT_EQ(s.index.length(), 6u);
    auto component = controls[2].asControl();
    EXPECT_TRUE(component->isComponent());
    EXPECT_FALSE(root->isComponent());
    // The component's body has the component as direct parent, and the page as parent.
    auto button = s.index.get(6);
    EXPECT_EQ(button->directParent(), component);
    EXPECT_EQ(button->parent(), root);
}

TEST(ControlFromMap, MissingOrInvalidReservedFieldsAreErrors) {
    FakeSession s;
    EXPECT_EQ(errorOf([&] {
                  s.build(map({{"_i", 3}, {"value", "x"}}));
              }),
              "Missing _c field in data: {_i: 3, value: x}");
    // The error is about the outer Row, which has "_c" but no "_i". The inner map has no "_c", so
    // it is plain data and appears just as part of the printed description.
    EXPECT_EQ(errorOf([&] {
                  s.build(map({{"_c", "Row"}, {"controls", list({map({{"value", 1}})})}}));
              }),
              "Missing _i field in data: {_c: Row, controls: [{value: 1}]}");
    // A nested description without "_c" is a plain map, not an error.
    auto c = s.build(map({{"_c", "Row"}, {"_i", 2}, {"data", map({{"_i", 9}})}}));
    EXPECT_TRUE(c->property("data").isMap());
    // A "_c" that is present but not a string is reported as invalid rather than missing.
    EXPECT_EQ(errorOf([&] { s.build(map({{"_c", 5}, {"_i", 2}})); }), "Invalid _c field in data: {_c: 5, _i: 2}");
}

TEST(ControlFromMap, ALaterControlWithTheSameIdTakesTheIndexEntry) {
    FakeSession s;
    auto first = s.build(map({{"_c", "Text"}, {"_i", 8}}));
    // The first control is still held, so two controls with id 8 exist at once and the index has
    // to point to the newer one.
    auto second = s.build(map({{"_c", "Text"}, {"_i", 8}, {"value", "new"}}));
    EXPECT_EQ(s.index.get(8), second);
    first.reset();  // detached from the index: dropping it leaves the new entry alone
    EXPECT_EQ(s.index.get(8), second);
}

TEST(ControlGet, TypedLookupTable) {
    FakeSession s;
    auto c = s.build(map({{"_c", "X"},
                          {"_i", 1},
                          {"i", 3},
                          {"d", 2.5},
                          {"b", true},
                          {"s", "txt"},
                          {"l", list({1, 2})},
                          {"n", nullptr},
                          {"comp", map({{"_c", "C"}, {"_i", 2}, {"_b", 42}})},
                          {"empty_comp", map({{"_c", "C"}, {"_i", 3}})}}));
    // Absent and nil give the default.
    EXPECT_EQ(c->getInt("missing", 7), 7);
    EXPECT_EQ(c->getInt("n", 7), 7);
    EXPECT_EQ(c->getString("n", "d"), "d");
    EXPECT_FALSE(c->getOptionalBool("missing").has_value());
    // Matching kinds, integer as double, any value as text.
    EXPECT_EQ(c->getInt("i"), 3);
    // Widening is allowed but not the reverse: the integer 3 reads as 3.0, while getInt on 2.5 is
    // an error further down.
    EXPECT_EQ(c->getDouble("i"), 3.0);
    EXPECT_EQ(c->getDouble("d"), 2.5);
    EXPECT_TRUE(c->getBool("b"));
    EXPECT_EQ(c->getString("s"), "txt");
    // getString accepts other kinds by printing them, so a list comes out as "[1, 2]" instead of
    // raising an error.
    EXPECT_EQ(c->getString("i"), "3");
    EXPECT_EQ(c->getString("l"), "[1, 2]");
    EXPECT_EQ(c->get<ListPtr>("l", nullptr)->size(), 2u);
    EXPECT_EQ(c->get<int>("i", 0), 3);
    EXPECT_EQ(c->get<Value>("d", Value()), Value(2.5));
    // A component stands for its "_b"; nil "_b" gives the default.
    EXPECT_EQ(c->getInt("comp"), 42);
    EXPECT_EQ(c->getInt("empty_comp", -1), -1);
    // Wrong kinds are errors.
    EXPECT_EQ(errorOf([&] { c->getInt("d"); }), "X(1).d: expected int, got double 2.5");
    EXPECT_EQ(errorOf([&] { c->getBool("i"); }), "X(1).i: expected bool, got int 3");
    EXPECT_EQ(errorOf([&] { c->getDouble("s"); }), "X(1).s: expected double, got String txt");
    // A default does not hide a wrong kind: a value that is present but is no map or control
    // throws, whereas an absent one gives the default.
    EXPECT_THROW(c->get<MapPtr>("l"), KorvelError);
    EXPECT_THROW(c->get<ControlPtr>("s"), KorvelError);
}

TEST(ControlStructure, ChildChildrenAndComponents) {
    FakeSession s;
    auto root = s.build(page());
    auto kids = root->children("controls");
    // The invisible Text is skipped and the component is replaced by its body.
    ASSERT_EQ(kids.size(), 2u);
    // From 3, 4 and 5 the result is 3 and 6: text 4 is invisible, and component 5 gives way to its
    // button.
    EXPECT_EQ(kids[0]->id(), 3);
    EXPECT_EQ(kids[1]->id(), 6);
    // An absent property and one that holds no control, such as the title string, both give an
    // empty list, so callers need no check beforehand.
    EXPECT_TRUE(root->children("missing").empty());
    EXPECT_TRUE(root->children("title").empty());

    auto single = s.build(map({{"_c", "Container"},
                               {"_i", 10},
                               {"content", map({{"_c", "Text"}, {"_i", 11}, {"visible", false}})},
                               {"other", map({{"_c", "C"}, {"_i", 12}, {"_b", map({{"_c", "Icon"}, {"_i", 13}})}})}}));
    // children() also accepts a property holding a single control: an invisible one gives an empty
    // list, and a component gives one entry, its body.
    ASSERT_EQ(single->children("content").size(), 0u);
    EXPECT_EQ(single->child("content"), nullptr);
    // Passing false switches off the visibility filter, which is how a hidden child can still be
    // reached.
    EXPECT_EQ(single->child("content", false)->id(), 11);
    EXPECT_EQ(single->child("other")->id(), 13);
    ASSERT_EQ(single->children("other").size(), 1u);
    EXPECT_EQ(single->child("missing", false), nullptr);
    EXPECT_EQ(Control::unwrapComponent(s.index.get(12))->id(), 13);
    // Unwrapping a control that is no component returns that control, so it can be applied without
    // checking first.
    EXPECT_EQ(Control::unwrapComponent(s.index.get(13))->id(), 13);
}

TEST(ControlStructure, VisibleDisabledAndAdaptiveInheritance) {
    FakeSession s;
    auto root = s.build(map({{"_c", "Page"},
                             {"_i", 1},
                             {"adaptive", true},
                             {"content", map({{"_c", "Column"},
                                              {"_i", 2},
                                              {"disabled", true},
                                              {"controls", list({map({{"_c", "Text"}, {"_i", 3}, {"adaptive", false}}),
                                                                 map({{"_c", "Text"}, {"_i", 4}})})}})}}));
    auto column = s.index.get(2), t3 = s.index.get(3), t4 = s.index.get(4);
    EXPECT_TRUE(root->visible());
    EXPECT_FALSE(root->disabled());
    EXPECT_TRUE(column->disabled());
    // Text 3 sets no "disabled" of its own; the value comes from the column above it. The page
    // stays enabled, so the flag goes down the tree and not up.
    EXPECT_TRUE(t3->disabled());
    EXPECT_EQ(root->adaptive(), true);
    EXPECT_EQ(t3->adaptive(), false);
    // The nearest value wins. Text 3 keeps its own false, while text 4 finds none on itself or the
    // column and takes true from the page, two levels up.
    EXPECT_EQ(t4->adaptive(), true);
    auto lone = s.build(map({{"_c", "Text"}, {"_i", 9}}));
    // With no value anywhere up the tree the result is empty, which callers must tell apart from
    // an explicit false.
    EXPECT_FALSE(lone->adaptive().has_value());
    EXPECT_EQ(lone->parent(), nullptr);
}

TEST(ControlToMap, DropsNilsAndReservedKeysAndNestsControlsAsMaps) {
    FakeSession s;
    auto root = s.build(map({{"_c", "Row"},
                             {"_i", 1},
                             {"gap", nullptr},
                             {"spacing", 4},
                             {"controls", list({map({{"_c", "Text"}, {"_i", 2}, {"value", "x"}, {"n", nullptr}})})},
                             {"content", map({{"_c", "Text"}, {"_i", 3}, {"value", "y"}})},
                             {"plain", list({1, 2})}}));
    // Nil entries are dropped at every depth, here "gap" on the row and "n" on the text. Types and
    // ids are dropped too, so the result describes content and cannot be used to build the
    // controls again.
    EXPECT_EQ(Value(root->toMap()), map({{"spacing", 4},
                                         {"controls", list({map({{"value", "x"}})})},
                                         {"content", map({{"value", "y"}})},
                                         {"plain", list({1, 2})}}));
    // The text lists properties in the order they were given, so reordering the description above
    // would change the expected string.
    EXPECT_EQ(root->toText(), "{spacing: 4, controls: [{value: x}], content: {value: y}, plain: [1, 2]}");
    EXPECT_EQ(Value(root).toString(), root->toText());
}

TEST(ControlEquality, SameObjectOrSameIdTypeAndDeepProperties) {
    FakeSession s;
    auto desc = map({{"_c", "Text"}, {"_i", 5}, {"value", "x"}, {"style", map({{"size", 3}})}});
    auto a = s.build(desc);
    // Built from the same description, but a separate object, so the match with the first control
    // has to come from comparing id, type and nested properties.
    auto b = s.build(desc);
    auto c = s.build(map({{"_c", "Text"}, {"_i", 5}, {"value", "y"}, {"style", map({{"size", 3}})}}));
    auto d = s.build(map({{"_c", "Icon"}, {"_i", 5}, {"value", "x"}, {"style", map({{"size", 3}})}}));
    EXPECT_TRUE(a->deepEquals(*a));
    EXPECT_TRUE(a->deepEquals(*b));
    // Controls that compare equal must hash equally; otherwise hashed lookups would miss them.
    EXPECT_EQ(a->deepHash(), b->deepHash());
    EXPECT_EQ(Value(a), Value(b));
    EXPECT_FALSE(a->deepEquals(*c));
    EXPECT_FALSE(a->deepEquals(*d));
    EXPECT_NE(a->deepHash(), c->deepHash());
}

TEST(ControlEvents, EventsAndUpdatesGoThroughTheSession) {
    FakeSession s;
    auto c = s.build(map({{"_c", "Button"}, {"_i", 4}, {"on_click", true}, {"on_hover", false}}));
    c->triggerEvent("click", "data");
    c->triggerEvent("hover");
    c->triggerEvent("focus");
    c->triggerEventWithoutSubscribers("focus", 1);
    // Of four calls two arrive: "click" is subscribed with true, "hover" is set to false and
    // "focus" is not set at all, while the last call skips the subscription check and so sends
    // "focus" anyway.
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[0].name, "click");
    EXPECT_EQ(s.events[0].data, Value("data"));
    EXPECT_EQ(s.events[1].name, "focus");
    NotifyCounter n(c);
    // The change goes to the session marked for the Python side but without notification: the new
    // value can be read at once, yet the listener count stays at zero.
    c->updateProperties(Map{{"value", "typed"}});
    ASSERT_EQ(s.updates.size(), 1u);
    EXPECT_TRUE(s.updates[0].python);
    EXPECT_FALSE(s.updates[0].notify);
    EXPECT_EQ(c->getString("value"), "typed");
    EXPECT_EQ(n.count, 0);
    // A control whose session is gone sends nothing and reports the missing session on backend().
    auto orphan = Control::fromMap(map({{"_c", "Text"}, {"_i", 1}, {"on_click", true}}), {});
    orphan->triggerEvent("click");
    EXPECT_THROW(orphan->backend(), KorvelError);
    EXPECT_EQ(c->backend().get(), &s);
}

TEST(ControlNotify, ComponentsNotifyTheirParentAndListenersMayRemoveThemselves) {
    FakeSession s;
    auto root = s.build(page());
    auto component = s.index.get(5);
    NotifyCounter rootCount(root), compCount(component);
    component->notify();
    // The component's own listener is not called. The notification is passed up to the page, since
    // a component stands for its body and its parent is what has to refresh.
    EXPECT_EQ(rootCount.count, 1);
    EXPECT_EQ(compCount.count, 0);

    auto text = s.index.get(3);
    int calls = 0;
    // Declared before the listener because the callback needs its own id; capturing by reference
    // lets it read the value that addListener() returns later.
    ListenerId self = 0;
    self = text->addListener([&] {
        ++calls;
        text->removeListener(self);
        text->addListener([&] { calls += 10; });
    });
    text->notify();
    EXPECT_EQ(calls, 1);  // a listener added during notification waits for the next one
    text->notify();
    // The first call added 1, removed itself and registered the second listener; that one now adds
    // 10, giving 11. One listener remains, so the removal during notification took effect.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(text->listenerCount(), 1u);
}

TEST(ControlNotify, DiagnosticLines) {
    FakeSession s;
    auto root = s.build(page());
    DebugCapture capture;
    s.index.get(3)->notify();
    s.index.get(4)->notifyParentIfPropertyChanged("visible");
    s.index.get(4)->notifyParentIfPropertyChanged("value");
    // Three lines from three calls: the first notifies text 3 itself, the "visible" change logs
    // its own line and then notifies the page, and the "value" change leaves no line because it
    // does not concern the parent.
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"Notify Text(3)", "notifyParentIfPropertyChanged: Text(4).visible",
                                        "Notify Page(1)"}));
}
