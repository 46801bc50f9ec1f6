/*
 * Drives a KorvelBackend through its session life with fake channels and a hand-moved clock, so
 * that reconnect delays need no real waiting. The usual path is a first route and page size, a
 * connection, a registration request and its response; until that succeeds, outgoing messages wait
 * in a queue. The tests play the other side by calling the channel's receive and onDisconnect, and
 * read what the backend sent from the channel's sent list. Method calls are answered through the
 * Qt event loop, so those tests spin it until the answers appear.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "fake_backend_env.h"
#include "protocol/debug_print.h"
#include "session/korvel_backend.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Holds a backend together with the fakes it runs on. The backend is declared last and so is
// destroyed first, while the channel factory and the timers still exist. The constructor
// overwrites the timers and channelFactory options, and fills pageUri when it is empty.
struct Session {
    std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
    FakeChannelFactory channels;
    std::unique_ptr<KorvelBackend> backend;

    explicit Session(KorvelBackendOptions options = {}) {
        ensureApp();
        if (options.pageUri.empty()) options.pageUri = "korvel_1.sock";
        options.timers = timers;
        options.channelFactory = channels.factory();
        backend = std::make_unique<KorvelBackend>(std::move(options));
    }
    void setRemote(bool remote) { channels.local = !remote; }

    // Route, size, open, registration response: the session is registered.
    void registerNow(Map pagePatch = {}) {
        // The order matters: the connection starts after both a route and a size, the zero advance
        // runs work that is due at once, and the response makes sense only after the channel has
        // opened.
        backend->onRouteUpdated("/");
        backend->updatePageSize({800, 600});
        timers->advance(0);
        channel().completeConnect();
        respond(std::move(pagePatch));
    }
    // A nil error means success. The tests that need a failed registration pass a text and do the
    // steps before it themselves.
    void respond(Map pagePatch = {}, Value error = Value()) {
        channel().receive(MessageAction::registerClient,
                          Map{{"session_id", "s1"}, {"page_patch", Value(std::move(pagePatch))}, {"error", error}});
    }
    // Looked up anew on each call, because a reconnect makes a new channel and a kept reference
    // would still mean the old one.
    FakeChannel& channel() { return channels.last(); }
    std::vector<MessageAction> sentActions() {
        std::vector<MessageAction> a;
        for (const auto& m : channel().sent) a.push_back(m.action);
        return a;
    }
};

// Returns without a sign when the time runs out, so callers must check the condition again
// afterwards.
void spinUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

TEST(BackendStart, ConnectsOnlyAfterFirstRouteAndFirstPageSize) {
    Session s;
    // A route alone must not connect, even after a second on the clock.
    s.backend->onRouteUpdated("/start");
    s.timers->advance(1000);
    EXPECT_TRUE(s.channels.channels.empty());

    s.backend->onRouteUpdated("/second");  // before the size: becomes a route-change event
    s.backend->updatePageSize({1024, 768});
    s.timers->advance(0);
    ASSERT_EQ(s.channels.channels.size(), 1u);
    s.channel().completeConnect();

    // The registration request goes out at once, with the first route.
    ASSERT_EQ(s.channel().sent.size(), 1u);
    const Message& reg = s.channel().sent[0];
    EXPECT_EQ(reg.action, MessageAction::registerClient);
    const Map& p = *reg.payload;
    // The key has to be present with a nil value. get alone might not tell that apart from a
    // missing key, so contains is checked first.
    ASSERT_TRUE(p.contains("session_id"));
    EXPECT_TRUE(p.get("session_id").isNil());
    EXPECT_EQ(p.get("page_name"), Value("korvel_1.sock"));
    const Map& page = *p.get("page").asMap();
    std::vector<std::string> keys;
    // Keys are collected in iteration order, so the comparison fixes the order in which the page
    // fields are sent as well as their names.
    for (const auto& [k, v] : page) keys.emplace_back(k.asString());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"route", "pwa", "web", "debug", "wasm", "test", "multi_view", "pyodide",
                                        "platform_brightness", "width", "height", "platform", "window", "media"}));
    // The first route is registered, not "/second", which was reported before the connection
    // opened. It must not be lost either, and the route change below accounts for it.
    EXPECT_EQ(page.get("route"), Value("/start"));
    EXPECT_EQ(page.get("pwa"), Value(false));
    EXPECT_EQ(page.get("platform"), Value(KorvelBackend::platformName()));
    EXPECT_EQ(page.get("width"), Value(1024.0));
    EXPECT_TRUE(page.get("window").isMap());
    EXPECT_TRUE(page.get("platform_brightness").isNil());

    // The route reported in between reaches Python after registration, as a route change.
    s.respond();
    std::vector<std::string> after;
    // Starts at 1 to skip the registration request. Other actions, such as property updates, are
    // passed over, since their number is not the point here.
    for (std::size_t i = 1; i < s.channel().sent.size(); ++i) {
        const Message& m = s.channel().sent[i];
        if (m.action == MessageAction::controlEvent) after.emplace_back(m.payload->get("name").asString());
    }
    EXPECT_EQ(after, (std::vector<std::string>{"route_change"}));
    EXPECT_FALSE(s.backend->isLoading());
}

TEST(BackendQueue, EventsWhileLoadingFollowTheRegistrationRequest) {
    Session s;
    s.backend->onRouteUpdated("/");
    s.backend->updatePageSize({800, 600});
    s.backend->triggerControlEventById(1, "custom", Value("early"));
    s.timers->advance(0);
    s.channel().completeConnect();
    // The channel is open, yet nothing but the request may go out before the response arrives.
    EXPECT_EQ(s.sentActions(), std::vector<MessageAction>{MessageAction::registerClient});
    EXPECT_GE(s.backend->sendQueueLength(), 2u);  // size update and the event

    s.respond();
    EXPECT_EQ(s.backend->sendQueueLength(), 0u);
    const auto actions = s.sentActions();
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ(actions.front(), MessageAction::registerClient);
    // The event was queued last and must also be the last one sent, which shows that the queue is
    // emptied in order.
    EXPECT_EQ(s.channel().sent.back().payload->get("name"), Value("custom"));
    EXPECT_EQ(s.channel().sent.back().payload->get("data"), Value("early"));
}

TEST(BackendQueue, RegistrationErrorShowsAndKeepsQueue) {
    Session s;
    s.backend->onRouteUpdated("/");
    s.backend->updatePageSize({800, 600});
    s.timers->advance(0);
    s.channel().completeConnect();
    s.respond({}, Value("Bad page"));
    EXPECT_FALSE(s.backend->isLoading());
    EXPECT_EQ(s.backend->error(), "Bad page");
    // Loading ends with an error, but the queued messages are neither sent nor thrown away.
    EXPECT_GT(s.backend->sendQueueLength(), 0u);

    Session ok;
    ok.backend->onRouteUpdated("/");
    ok.backend->updatePageSize({800, 600});
    ok.timers->advance(0);
    ok.channel().completeConnect();
    ok.respond({}, Value(""));  // empty error text counts as success
    EXPECT_EQ(ok.backend->error(), "");
    EXPECT_EQ(ok.backend->sendQueueLength(), 0u);
}

TEST(BackendRegistered, PagePatchBuildsTheTreeAndPatchesApply) {
    Session s;
    // The views arrive as plain maps with _c and _i. The patch must turn them into controls and
    // enter them in the id index, or the lookup of 11 below finds nothing.
    s.registerNow(
        Map{{"views", list({map({{"_c", "View"},
                                 {"_i", 10},
                                 {"route", "/"},
                                 {"controls", list({map({{"_c", "Text"}, {"_i", 11}, {"value", "a"}})})}})})}});
    const ControlPtr text = s.backend->idIndex().get(11);
    ASSERT_TRUE(text);
    // text was fetched before this patch and is read after it, so the control has to be changed in
    // place rather than replaced by a new one.
    s.channel().receive(MessageAction::patchControl,
                        Map{{"id", 11}, {"patch", list({list({0}), list({0, 0, "value", "b"})})}});
    EXPECT_EQ(text->property("value"), Value("b"));
    // Unknown ids are ignored without error.
    EXPECT_NO_THROW(s.channel().receive(MessageAction::patchControl,
                                        Map{{"id", 999}, {"patch", list({list({0}), list({0, 0, "value", "c"})})}}));
}

TEST(BackendRegistered, SessionCrashedSetsErrorOnly) {
    Session s;
    s.backend->onRouteUpdated("/");
    s.backend->updatePageSize({800, 600});
    s.timers->advance(0);
    s.channel().completeConnect();
    // Arrives before any registration response. The error text is set, while the loading state
    // stays as it was.
    s.channel().receive(MessageAction::sessionCrashed, Map{{"message", "boom"}});
    EXPECT_EQ(s.backend->error(), "boom");
    EXPECT_TRUE(s.backend->isLoading());
}

TEST(BackendEvents, SubscribedOnlyUnlessById) {
    Session s;
    // The on_resize property subscribes the page to the event named resize; the click below has no
    // such property and is therefore not sent.
    s.registerNow(Map{{"on_resize", true}});
    const std::size_t before = s.channel().sent.size();
    s.backend->triggerControlEvent(*s.backend->page(), "click", Value());  // no "on_click"
    EXPECT_EQ(s.channel().sent.size(), before);
    s.backend->updatePageSize({500, 400});
    std::vector<std::string> sent;
    for (std::size_t i = before; i < s.channel().sent.size(); ++i)
        sent.push_back(messageActionName(s.channel().sent[i].action));
    // The property update goes ahead of the event, so the receiver already has the new size when
    // it handles the event.
    EXPECT_EQ(sent, (std::vector<std::string>{"updateControl", "controlEvent"}));
    s.backend->updateBrightness(Brightness::Dark);  // sent without subscription
    EXPECT_EQ(s.channel().sent.back().payload->get("name"), Value("platform_brightness_change"));
    // The local page must change as well, in addition to the event that is sent.
    EXPECT_EQ(s.backend->page()->property("platform_brightness"), Value("dark"));
}

TEST(BackendMethods, EachCallAnsweredOnce) {
    Session s;
    s.registerNow(Map{{"views", list({map({{"_c", "View"}, {"_i", 10}})})}});
    const ControlPtr view = s.backend->idIndex().get(10);
    ASSERT_TRUE(view);
    std::vector<MethodReply> pending;
    // The listener may answer after it has returned: "later" stores a copy of the reply, which the
    // test resolves further down. The other names answer at once with an error or with their own
    // arguments.
    view->addInvokeMethodListener([&](const std::string& name, const Value& args, MethodReply reply) {
        if (name == "later")
            pending.push_back(reply);
        else if (name == "fail")
            reply.reject("it failed");
        else
            reply.resolve(args);
    });
    // The timeout key is added only when one is given, so the other calls go out without it rather
    // than with a nil value.
    auto call = [&](std::int64_t id, const char* callId, const char* name, Value args = Value(),
                    Value timeout = Value()) {
        Map body{{"control_id", id}, {"call_id", callId}, {"name", name}, {"args", args}};
        if (!timeout.isNil()) body.set("timeout", timeout);
        s.channel().receive(MessageAction::invokeControlMethod, std::move(body));
    };
    const std::size_t before = s.channel().sent.size();
    call(10, "c1", "later");
    call(10, "c2", "echo", Value(5));
    call(10, "c3", "fail");
    call(77, "c4", "anything");
    // Three answers are enough here, for c2, c3 and c4; c1 is held back in pending until the test
    // resolves it.
    spinUntil([&] { return s.channel().sent.size() >= before + 3; });
    ASSERT_EQ(pending.size(), 1u);
    pending[0].resolve(Value("done"));
    pending[0].resolve(Value("again"));  // a second answer does not go out
    spinUntil([&] { return s.channel().sent.size() >= before + 4; });
    // One more pass over the event loop gives a wrongly sent second answer the chance to appear
    // before the messages are counted.
    QCoreApplication::processEvents();

    std::map<std::string, std::pair<Value, Value>> answers;
    std::vector<std::string> order;
    for (std::size_t i = before; i < s.channel().sent.size(); ++i) {
        const Map& p = *s.channel().sent[i].payload;
        ASSERT_EQ(s.channel().sent[i].action, MessageAction::invokeControlMethod);
        const std::string id(p.get("call_id").asString());
        // Checked before the entry is written, because the assignment below would silently replace
        // an earlier answer with the same id.
        EXPECT_EQ(answers.count(id), 0u) << id << " answered twice";
        answers[id] = {p.get("result"), p.get("error")};
        order.push_back(id);
    }
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(order.back(), "c1");  // answers go out as calls finish
    EXPECT_EQ(answers["c1"].first, Value("done"));
    EXPECT_EQ(answers["c2"].first, Value(5));
    EXPECT_TRUE(answers["c2"].second.isNil());
    EXPECT_EQ(answers["c3"].second, Value("it failed"));
    // A call to a control that does not exist is still answered, with an error, so the caller is
    // not left waiting.
    EXPECT_EQ(answers["c4"].second, Value("Calling anything method of inexistent control: 77"));
    EXPECT_TRUE(answers["c4"].first.isNil());
}

TEST(BackendMethods, ZeroTimeoutWithoutListenerFailsAtOnce) {
    Session s;
    s.registerNow(Map{{"views", list({map({{"_c", "View"}, {"_i", 10}})})}});
    const std::size_t before = s.channel().sent.size();
    // The view exists but has no listener. With a timeout of 0 the backend must answer with the
    // error instead of waiting for one to be added.
    s.channel().receive(MessageAction::invokeControlMethod,
                        Map{{"control_id", 10}, {"call_id", "t"}, {"name", "go"}, {"timeout", 0}});
    spinUntil([&] { return s.channel().sent.size() > before; }, 2000);
    ASSERT_EQ(s.channel().sent.size(), before + 1);
    EXPECT_EQ(s.channel().sent.back().payload->get("error"),
              Value("Timeout waiting for invoke method listener for View(10).go"));
}

// Reconnect back-off: (remote channel, configured interval, channel default) -> delays of four drops.
struct BackoffCase {
    // Becomes the last part of the test name, so it must be unique and may hold only letters,
    // digits and underscores.
    const char* name;
    bool remote;
    // When empty, the channel's own default interval is used.
    std::optional<int> interval;
    int channelDefault;
    // Needs four entries, one for each failed attempt in the loop of the test.
    std::vector<int> delays;
};

class BackendBackoff : public testing::TestWithParam<BackoffCase> {};

TEST_P(BackendBackoff, Delays) {
    const BackoffCase& c = GetParam();
    KorvelBackendOptions o;
    o.reconnectIntervalMs = c.interval;
    Session s(std::move(o));
    // The channel settings are made before the route and size start the first connection.
    s.setRemote(c.remote);
    s.channels.defaultInterval = c.channelDefault;
    s.backend->onRouteUpdated("/");
    s.backend->updatePageSize({800, 600});
    s.timers->advance(0);
    std::vector<int> delays;
    for (int i = 0; i < 4; ++i) {
        // An error text makes the attempt fail. The delay is read right after it, and moving the
        // clock by exactly that much must start the next attempt. For a remote channel at 200 ms
        // the delays are 200, 400, 800 and 1600; a local one stays at 200.
        s.channel().completeConnect(std::string("refused"));
        delays.push_back(s.backend->reconnectDelayMs());
        EXPECT_TRUE(s.backend->isLoading());
        s.timers->advance(s.backend->reconnectDelayMs());
    }
    EXPECT_EQ(delays, c.delays);
    // One first attempt and four retries.
    EXPECT_EQ(s.channels.channels.size(), 5u);  // a new channel per attempt

    // A successful registration resets the run: the next drop starts again at the interval.
    s.channel().completeConnect();
    s.respond();
    EXPECT_EQ(s.backend->reconnectDelayMs(), 0);
    // The failures before took the remote delay up to 1600 ms. After the successful registration
    // this drop has to start at the first delay again.
    s.channel().onDisconnect();
    EXPECT_EQ(s.backend->reconnectDelayMs(), c.delays.front());
}

INSTANTIATE_TEST_SUITE_P(Table, BackendBackoff,
                         testing::Values(BackoffCase{"remote_doubles", true, 200, 500, {200, 400, 800, 1600}},
                                         BackoffCase{"local_stays", false, 200, 500, {200, 200, 200, 200}},
                                         BackoffCase{
                                             "remote_default", true, std::nullopt, 500, {500, 1000, 2000, 4000}},
                                         BackoffCase{"local_default", false, std::nullopt, 200, {200, 200, 200, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackendReconnect, TimeoutGivesUpAndReportsToHandler) {
    for (const bool withError : {false, true}) {
        auto handler = std::make_shared<KorvelAppErrorsHandler>();
        KorvelBackendOptions o;
        o.reconnectIntervalMs = 1000;
        o.reconnectTimeoutMs = 5000;
        o.errorsHandler = handler;
        Session s(std::move(o));
        s.backend->onRouteUpdated("/");
        s.backend->updatePageSize({800, 600});
        s.timers->advance(0);
        int attempts = 0;
        // The loop ends when the newest channel is no longer waiting to connect, which means that
        // no new attempt followed. The bound of 20 makes a backend that never gives up fail the
        // test instead of hanging it.
        while (s.channel().pendingConnect && attempts < 20) {
            ++attempts;
            // A drop after opening leaves the session's own error text in place.
            if (withError)
                s.channel().completeConnect(std::string("refused"));
            else {
                // The channel opens and drops without a registration response. That must count as
                // a failure and not restart the time allowed, or this case would take more
                // attempts than the refused one.
                s.channel().completeConnect();
                s.channel().onDisconnect();
            }
            s.timers->advance(1000);
        }
        EXPECT_EQ(attempts, 6) << withError;  // 0..5000 ms: the sixth failure is at 5 s
        // No timer may be left over after giving up, since it could start another attempt later.
        EXPECT_TRUE(s.timers->due.empty());
        EXPECT_EQ(handler->error(), withError ? "refused" : "Error connecting to a Korvel service in a timely manner.");
    }
}

TEST(BackendReconnect, ErrorTextWhileWaitingFollowsTheAddressKind) {
    // Both sessions register before the drop, so the text comes from the waiting state: empty for
    // the socket name and "Loading..." for the tcp address.
    for (const auto& [uri, text] :
         std::vector<std::pair<std::string, std::string>>{{"korvel_1.sock", ""}, {"tcp://127.0.0.1:1", "Loading..."}}) {
        KorvelBackendOptions o;
        o.pageUri = uri;
        Session s(std::move(o));
        s.registerNow();
        s.channel().onDisconnect();
        EXPECT_TRUE(s.backend->isLoading());
        EXPECT_EQ(s.backend->error(), text);
    }
}

TEST(BackendLifecycle, DisposeStopsReconnecting) {
    Session s;
    s.registerNow();
    s.channel().onDisconnect();
    // The drop comes first, so that dispose has to cancel a reconnect that is already due to
    // happen. The clock then moves far past the interval, and the channel count must stay at 1.
    s.backend->dispose();
    EXPECT_TRUE(s.channel().disconnected);
    s.timers->advance(10000);
    EXPECT_EQ(s.channels.channels.size(), 1u);
}

TEST(BackendNested, HandlerErrorsReachTheOuterSession) {
    Session outer;
    outer.registerNow(
        Map{{"views",
             list({map({{"_c", "View"}, {"_i", 10}, {"controls", list({map({{"_c", "KorvelApp"}, {"_i", 20}})})}})})}});
    auto handler = std::make_shared<KorvelAppErrorsHandler>();
    KorvelBackendOptions o;
    o.errorsHandler = handler;
    o.controlId = 20;
    // A plain pointer, so the outer session must outlive the inner one. Declaring outer first
    // ensures that, because locals are destroyed in reverse order.
    o.parent = outer.backend.get();
    Session inner(std::move(o));
    const std::size_t before = outer.channel().sent.size();
    // The inner session never connects. The text goes through the parent, which sends it as an
    // "error" event of control 20, the control that hosts the inner one.
    handler->setError("inner failed");
    ASSERT_EQ(outer.channel().sent.size(), before + 1);
    const Map& p = *outer.channel().sent.back().payload;
    EXPECT_EQ(p.get("target"), Value(20));
    EXPECT_EQ(p.get("name"), Value("error"));
    EXPECT_EQ(p.get("data"), Value("inner failed"));
}

TEST(BackendText, FormatAppErrorMessage) {
    Session s;
    struct Case {
        std::string in, out;
    };
    // The first line is the message and the remaining lines are the details, set apart by a blank
    // line. Without details the blank line disappears, and an empty input stays empty. A carriage
    // return before the line break does not end up in the message.
    for (const Case& c : std::vector<Case>{
             {"", ""},
             {"Oops", "The application encountered an error: Oops"},
             {"Oops\nline two\nline three", "The application encountered an error: Oops\n\nline two\nline three"},
             {"Oops\r\nsecond", "The application encountered an error: Oops\n\nsecond"},
         })
        EXPECT_EQ(s.backend->formatAppErrorMessage(c.in), c.out) << c.in;

    KorvelBackendOptions o;
    o.appErrorMessage = "Sorry: {message}\r\n\r\n{details}";
    Session custom(std::move(o));
    // The template ends in line breaks when there are no details, and these must be trimmed. With
    // details its own line breaks are kept as written.
    EXPECT_EQ(custom.backend->formatAppErrorMessage("Only"), "Sorry: Only");
    EXPECT_EQ(custom.backend->formatAppErrorMessage("A\nB"), "Sorry: A\r\n\r\nB");
}

TEST(BackendAssets, GetAssetSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string existing = (dir.path() + "/there.png").toStdString();
    QFile f(QString::fromStdString(existing));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The empty file has to exist on disk: an absolute path that exists is returned unchanged,
    // while the missing /img/missing.png below is taken as relative to the assets directory.
    f.close();

    KorvelBackendOptions withAssets;
    withAssets.assetsDir = "/srv/assets";
    Session a(std::move(withAssets));
    EXPECT_EQ(a.backend->getAssetSource("https://x.org/a.png"), (AssetSource{"https://x.org/a.png", false}));
    EXPECT_EQ(a.backend->getAssetSource(existing), (AssetSource{existing, true}));
    EXPECT_EQ(a.backend->getAssetSource("/img/missing.png"), (AssetSource{"/srv/assets/img/missing.png", true}));
    // Backslashes become slashes, so a path written in the Windows manner still joins correctly.
    EXPECT_EQ(a.backend->getAssetSource("img\\b.png"), (AssetSource{"/srv/assets/img/b.png", true}));

    KorvelBackendOptions web;
    // With an http page and no assets directory, a relative path is joined to the page address,
    // giving /app/img/a.png. The flag is then false, since the result is not a local file. A
    // source that starts with two slashes names its own host and stays as it is.
    web.pageUri = "http://127.0.0.1:8550/app";
    Session w(std::move(web));
    EXPECT_EQ(w.backend->getAssetSource("img/a.png"), (AssetSource{"http://127.0.0.1:8550/app/img/a.png", false}));
    EXPECT_EQ(w.backend->getAssetSource("//cdn.org/a.png"), (AssetSource{"//cdn.org/a.png", false}));
}

TEST(BackendPageSize, ViewModelAndBreakpoints) {
    Session s;
    // No size has been reported yet, and the smallest breakpoint is the answer.
    EXPECT_EQ(s.backend->pageSizeView().currentBreakpoint(), "xs");
    s.backend->updatePageSize({800, 600});
    const PageSizeViewModel vm = s.backend->pageSizeView();
    EXPECT_EQ(vm.currentBreakpoint(), "md");
    EXPECT_EQ(vm, (PageSizeViewModel{defaultSizeBreakpoints(), {800, 600}}));
    EXPECT_NE(vm, (PageSizeViewModel{defaultSizeBreakpoints(), {801, 600}}));
    // The lower bound belongs to the larger breakpoint: 575.9 is still xs and 576 is sm, 991 is md
    // and 992 is lg.
    for (const auto& [w, name] : std::vector<std::pair<double, std::string>>{
             {0, "xs"}, {575.9, "xs"}, {576, "sm"}, {991, "md"}, {992, "lg"}, {1399, "xl"}, {1400, "xxl"}})
        EXPECT_EQ((PageSizeViewModel{defaultSizeBreakpoints(), {w, 10}}.currentBreakpoint()), name) << w;
}

TEST(BackendPage, PlatformPropertyDrivesTargetPlatform) {
    Session s;
    EXPECT_EQ(s.backend->targetPlatform(), TargetPlatform::macOS);
    int notified = 0;
    s.backend->addListener([&] { ++notified; });
    // The name is matched without regard to case, and one update must notify the listeners once.
    s.backend->page()->update(Map{{"platform", "LINUX"}}, true);
    EXPECT_EQ(s.backend->targetPlatform(), TargetPlatform::linux);
    EXPECT_EQ(notified, 1);
    // An unknown name does not keep the platform set before; it falls back to the same value as
    // when nothing is set.
    s.backend->page()->update(Map{{"platform", "plan9"}}, true);
    EXPECT_EQ(s.backend->targetPlatform(), TargetPlatform::macOS);
}
