#include "protocol/message.h"

#include <gtest/gtest.h>

#include <functional>

#include "protocol/bodies.h"
#include "protocol/korvel_error.h"
#include "protocol/korvel_msgpack.h"
#include "protocol/page_media.h"
#include "protocol/page_name.h"

using namespace korvel;

namespace {

// Turns the outcome of a call into text so that tables can compare it: the message of a
// KorvelError, or an empty text when nothing was thrown. Other exception types pass through and
// fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const KorvelError& e) {
        return e.what();
    }
    return "";
}

std::vector<std::string> keysOf(const Map& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.emplace_back(k.asString());
    return keys;
}

}  // namespace

TEST(Message, ListFormRoundTripsEveryActionNumber) {
    // 1 to 6 are the known action numbers; the next test expects 0 and 7, just outside the range,
    // to be refused. A new action needs both tests changed.
    for (int n = 1; n <= 6; ++n) {
        const Message m(MessageAction(n), Map{{"k", n}});
        const Value l = m.toList();
        EXPECT_EQ(l, list({n, map({{"k", n}})}));
        // The list is encoded and decoded before it is read back, so fromList sees the kinds the
        // decoder produces and not the ones built here.
        const Message back = Message::fromList(KorvelMsgpackDecoder::decode(KorvelMsgpackEncoder::encode(l)));
        EXPECT_EQ(back.action, MessageAction(n));
        EXPECT_EQ(*back.payload, Map({{"k", n}}));
    }
    // Compares the characters; EXPECT_EQ would compare the addresses of two C strings.
    EXPECT_STREQ(messageActionName(MessageAction::invokeControlMethod), "invokeControlMethod");
}

TEST(Message, FromListRejectsWhatIsNotAMessage) {
    struct Case {
        Value value;
        std::string error;
    };
    // The action has to be an integer: the text "1" and the whole double 1.0 are both refused. The
    // error shows the value as text, so "1" appears in it without quotes.
    const std::vector<Case> cases = {
        {map({}), "Message must be a list, got Map"},
        {list({1}), "Message must be a list of two elements, got 1"},
        {list({7, map({})}), "Unknown message action: 7"},
        {list({0, map({})}), "Unknown message action: 0"},
        {list({"1", map({})}), "Unknown message action: 1"},
        {list({1.0, map({})}), "Unknown message action: 1.0"},
        {list({1, list({})}), "Message payload must be a map, got List"},
        {list({1, nullptr}), "Message payload must be a map, got Null"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { Message::fromList(c.value); }), c.error) << c.value.toString();
}

TEST(Bodies, ReadBodiesCheckTheKindOfEveryKey) {
    struct Case {
        std::string name;
        std::function<void(const Map&)> read;
        Value json;
        std::string error;  // empty: accepted
    };
    // These wrappers give the body types one signature, so that a single table can drive them. The
    // parsed body is dropped, since just the error matters here.
    const auto response = [](const Map& m) { RegisterClientResponseBody::fromJson(m); };
    const auto patch = [](const Map& m) { PatchControlRequestBody::fromJson(m); };
    const auto invoke = [](const Map& m) { InvokeMethodRequestBody::fromJson(m); };
    const auto crashed = [](const Map& m) { SessionCrashedBody::fromJson(m); };
    const Value okInvoke = map({{"control_id", 3}, {"call_id", "c1"}, {"name", "focus"}});
    // Sets the key in a deep copy, so okInvoke stays unchanged for the rows that follow. Writing
    // into the shared map would carry one row's bad value into the next.
    const auto with = [](Value base, const char* key, Value v) {
        Value copy = base.deepCopy();
        copy.asMap()->set(key, std::move(v));
        return copy;
    };
    // Nil counts as absent: a required key with nil gives the "missing required key" error, as
    // control_id shows, while an optional one such as timeout or session_id accepts it. Numbers
    // are not converted, so an id of 1.0 is refused although it is whole.
    const std::vector<Case> cases = {
        {"response ok", response, map({{"session_id", nullptr}, {"page_patch", map({})}, {"error", ""}}), ""},
        {"response without page_patch", response, map({{"session_id", "s"}}),
         "RegisterClientResponseBody: missing required key \"page_patch\""},
        {"response page_patch list", response, map({{"page_patch", list({})}}),
         "RegisterClientResponseBody: \"page_patch\" must be a map, got List"},
        {"response page_patch int key", response, map({{"page_patch", map({{1, 2}})}}),
         "RegisterClientResponseBody: \"page_patch\" keys must be texts, got int"},
        {"response error int", response, map({{"page_patch", map({})}, {"error", 5}}),
         "RegisterClientResponseBody: \"error\" must be a text, got int"},
        {"response session_id int", response, map({{"page_patch", map({})}, {"session_id", 5}}),
         "RegisterClientResponseBody: \"session_id\" must be a text, got int"},
        {"patch ok", patch, map({{"id", 1}, {"patch", list({})}}), ""},
        {"patch id text", patch, map({{"id", "1"}, {"patch", list({})}}),
         "PatchControlRequestBody: \"id\" must be an integer, got String"},
        {"patch id double", patch, map({{"id", 1.0}, {"patch", list({})}}),
         "PatchControlRequestBody: \"id\" must be an integer, got double"},
        {"patch without id", patch, map({{"patch", list({})}}), "PatchControlRequestBody: missing required key \"id\""},
        {"patch map", patch, map({{"id", 1}, {"patch", map({})}}),
         "PatchControlRequestBody: \"patch\" must be a list, got Map"},
        {"invoke ok", invoke, okInvoke, ""},
        {"invoke timeout int", invoke, with(okInvoke, "timeout", 0), ""},
        {"invoke timeout nil", invoke, with(okInvoke, "timeout", nullptr), ""},
        {"invoke timeout double", invoke, with(okInvoke, "timeout", 1.5),
         "InvokeMethodRequestBody: \"timeout\" must be an integer, got double"},
        {"invoke timeout text", invoke, with(okInvoke, "timeout", "5"),
         "InvokeMethodRequestBody: \"timeout\" must be an integer, got String"},
        {"invoke call_id int", invoke, with(okInvoke, "call_id", 1),
         "InvokeMethodRequestBody: \"call_id\" must be a text, got int"},
        {"invoke without name", invoke, map({{"control_id", 3}, {"call_id", "c1"}}),
         "InvokeMethodRequestBody: missing required key \"name\""},
        {"invoke control_id nil", invoke, with(okInvoke, "control_id", nullptr),
         "InvokeMethodRequestBody: missing required key \"control_id\""},
        {"crashed ok", crashed, map({{"message", "boom"}}), ""},
        {"crashed without message", crashed, map({}), "SessionCrashedBody: missing required key \"message\""},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { c.read(*c.json.asMap()); }), c.error) << c.name;
    // fromJson also takes a plain Value, and then has to check that the payload is a map before it
    // looks for keys.
    EXPECT_EQ(errorOf([] { SessionCrashedBody::fromJson(Value(list({}))); }),
              "SessionCrashedBody: payload must be a map, got List");
}

// A body must keep its own patch list, so that changing it later leaves the received message as it
// was.
TEST(Bodies, ReadBodiesCopyWhatTheyKeep) {
    const Value patchList = list({list({0}), list({0, 0, "width", 300})});
    const auto p = PatchControlRequestBody::fromJson(map({{"id", 2}, {"patch", patchList}}));
    EXPECT_EQ(p.id, 2);
    EXPECT_EQ(Value(p.patch), patchList);
    EXPECT_NE(p.patch, patchList.asList());  // a new list
    // Appending to the body's list must leave the two entries of the source list alone. A body
    // that shared the list would make the size below 3.
    p.patch->push_back(1);
    EXPECT_EQ(patchList.asList()->size(), 2u);

    const Value pagePatch = map({{"title", "T"}, {"width", 3}});
    const auto r = RegisterClientResponseBody::fromJson(map({{"page_patch", pagePatch}, {"error", ""}}));
    EXPECT_EQ(Value(r.pagePatch), pagePatch);
    EXPECT_FALSE(r.failed());  // the empty text counts as success
    EXPECT_FALSE(r.sessionId.has_value());
    // Just a non-empty error text means failure. An empty text, as above, and an absent key, as
    // below, both count as success.
    EXPECT_TRUE(RegisterClientResponseBody::fromJson(map({{"page_patch", map({})}, {"error", "no"}})).failed());
    EXPECT_FALSE(RegisterClientResponseBody::fromJson(map({{"page_patch", map({})}})).failed());
}

TEST(Bodies, InvokeRequestDefaultsAndTimeout) {
    const auto plain = InvokeMethodRequestBody::fromJson(map({{"control_id", 3}, {"call_id", "c"}, {"name", "n"}}));
    // Durations are in microseconds, so the default is ten seconds. It applies when the key is
    // absent; the timeout of 0 below must stay 0 and not fall back to the default.
    EXPECT_EQ(plain.timeout, Duration{10'000'000});
    EXPECT_TRUE(plain.args.isNil());
    const auto timed = InvokeMethodRequestBody::fromJson(
        map({{"control_id", 3}, {"call_id", "c"}, {"name", "n"}, {"timeout", 0}, {"args", map({{"a", 1}})}}));
    EXPECT_EQ(timed.timeout, Duration{0});
    EXPECT_EQ(timed.args, map({{"a", 1}}));
    EXPECT_EQ(timed.controlId, 3);
    EXPECT_EQ(timed.callId, "c");
    EXPECT_EQ(timed.name, "n");
}

TEST(Bodies, WrittenBodiesHaveTheirKeysInOrderAndExplicitNils) {
    RegisterClientRequestBody reg;
    reg.pageName = "app";
    // pageState asks the callback for the value of a key. This one answers for platform and gives
    // nil otherwise, yet the full key list is expected below: a key without a value is still sent.
    reg.page = RegisterClientRequestBody::pageState(
        [](std::string_view key) { return key == "platform" ? Value("linux") : Value(); });
    const Map regMap = reg.toMap();
    EXPECT_EQ(keysOf(regMap), (std::vector<std::string>{"session_id", "page_name", "page"}));
    // Checked apart from the value, because an absent key and a key holding nil mean different
    // things in this body.
    ASSERT_TRUE(regMap.contains("session_id"));
    EXPECT_TRUE(regMap.get("session_id").isNil());
    EXPECT_EQ(keysOf(*regMap.get("page").asMap()),
              (std::vector<std::string>{"route", "pwa", "web", "debug", "wasm", "test", "multi_view", "pyodide",
                                        "platform_brightness", "width", "height", "platform", "window", "media"}));
    EXPECT_EQ(regMap.get("page")["platform"], Value("linux"));
    // session_id survives the wire as nil, not as an absent key.
    const auto bytes = KorvelMsgpackEncoder::encode(Value(regMap));
    // 0x83 opens a map of three entries and 0xAA a text of ten bytes, the length of "session_id".
    // Its value therefore sits at index 1 + 1 + 10 = 12.
    EXPECT_EQ(bytes[0], 0x83);
    EXPECT_EQ(bytes[1], 0xAA);   // "session_id"
    EXPECT_EQ(bytes[12], 0xC0);  // nil

    // Nil data is written as a key of its own and not left out. The same holds below for the
    // result and error of a method response, where an unset error also becomes nil.
    EXPECT_EQ(Value(ControlEventBody{5, "click", nullptr}.toMap()),
              map({{"target", 5}, {"name", "click"}, {"data", nullptr}}));
    EXPECT_EQ(Value(UpdateControlBody{7, Map{{"value", "x"}}}.toMap()),
              map({{"id", 7}, {"props", map({{"value", "x"}})}}));
    EXPECT_EQ(Value(InvokeMethodResponseBody{3, "c", 42, std::nullopt}.toMap()),
              map({{"control_id", 3}, {"call_id", "c"}, {"result", 42}, {"error", nullptr}}));
    EXPECT_EQ(Value(InvokeMethodResponseBody{3, "c", nullptr, "failed"}.toMap()),
              map({{"control_id", 3}, {"call_id", "c"}, {"result", nullptr}, {"error", "failed"}}));
}

TEST(Records, PageMediaPaddingAndWindowState) {
    PageMediaData media;
    // Four different numbers, so that two exchanged sides would show in the map below.
    media.padding = {1, 2, 3, 4};
    media.devicePixelRatio = 2;
    media.orientation = PageOrientation::landscape;
    PageMediaData same = media;
    EXPECT_EQ(media, same);
    // One side of one nested record is changed, to show that equality looks into the nested
    // records as well.
    same.viewInsets.bottom = 300;
    EXPECT_NE(media, same);
    EXPECT_EQ(Value(media.toMap()),
              map({{"padding", map({{"top", 1.0}, {"right", 2.0}, {"bottom", 3.0}, {"left", 4.0}})},
                   {"view_padding", map({{"top", 0.0}, {"right", 0.0}, {"bottom", 0.0}, {"left", 0.0}})},
                   {"view_insets", map({{"top", 0.0}, {"right", 0.0}, {"bottom", 0.0}, {"left", 0.0}})},
                   {"device_pixel_ratio", 2.0},
                   {"orientation", "landscape"},
                   {"always_use_24_hour_format", false}}));

    // Two fields are set, yet the map is expected to list the full set of keys, so the receiver
    // gets the whole state and not just what changed.
    WindowState w;
    w.focused = true;
    w.width = 800;
    EXPECT_EQ(keysOf(w.toMap()),
              (std::vector<std::string>{"maximized", "minimized", "full_screen", "always_on_top", "focused", "visible",
                                        "width", "height", "top", "left", "opacity"}));
    EXPECT_EQ(w.toMap().get("width"), Value(800.0));  // floating-point, also when whole
    EXPECT_EQ(w.toMap().get("focused"), Value(true));
}

TEST(PageName, FromPageUri) {
    struct Case {
        std::string uri;
        std::string name;
    };
    // The name is made of the first two path segments, without the slashes at either end and
    // without query or fragment: /app/sub/page?x=1#frag gives app/sub. An empty segment counts as
    // one, so /a//b gives "a/". Text without a scheme is treated as a path, and an address with no
    // path gives an empty name.
    const std::vector<Case> cases = {
        {"korvel_123.sock", "korvel_123.sock"},
        {"/tmp/korvel_1.sock", "tmp/korvel_1.sock"},
        {"tcp://127.0.0.1:8550", ""},
        {"tcp://127.0.0.1:8550/", ""},
        {"http://localhost:8550/app/", "app"},
        {"http://localhost:8550/app/sub/page?x=1#frag", "app/sub"},
        {"https://example.org/a/b/c/", "a/b"},
        {"http://host/a//b", "a/"},
        {"mock", "mock"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pageNameFromUri(c.uri), c.name) << c.uri;
}
