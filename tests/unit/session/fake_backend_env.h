// A fake channel and a manual clock for driving the session without sockets or wall time.
#pragma once

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <vector>

#include "session/backend_timer_source.h"
#include "session/korvel_backend.h"
#include "transport/korvel_backend_channel.h"

namespace korvel::test {

class ManualTimers : public BackendTimerSource {
public:
    std::int64_t now = 1'000'000;
    // Keyed by absolute due time. A multimap keeps entries with equal keys in insertion order, so
    // timers due at the same moment fire in the order they were requested.
    std::multimap<std::int64_t, std::function<void()>> due;
    std::vector<int> requestedDelays;

    std::int64_t nowMs() override { return now; }
    // Never calls `fn` itself, even for a delay of 0; it waits for the next advance().
    void singleShot(int ms, std::function<void()> fn) override {
        requestedDelays.push_back(ms);
        due.emplace(now + ms, std::move(fn));
    }
    // Moves the clock forward, firing every timer that falls due, in order.
    void advance(std::int64_t ms) {
        const std::int64_t end = now + ms;
        // Looks at the earliest entry afresh each round, so timers added by a callback also fire
        // if they fall within the span. With advance(1000), a timer at 200 that schedules another
        // 300 later sees it fire at 500.
        while (!due.empty() && due.begin()->first <= end) {
            auto it = due.begin();
            now = std::max(now, it->first);
            // Taken out of the map before it runs, because the callback may itself change `due`.
            auto fn = std::move(it->second);
            due.erase(it);
            fn();
        }
        now = end;
    }
};

class FakeChannel : public KorvelBackendChannel {
public:
    OnDisconnect onDisconnect;
    OnMessage onMessage;
    ConnectDone pendingConnect;
    std::vector<Message> sent;
    bool local = true;
    int defaultInterval = 200;
    bool disconnected = false;

    // Just stores the callback; the connection stays pending until the test calls
    // completeConnect().
    void connect(ConnectDone done) override { pendingConnect = std::move(done); }
    void send(const Message& m) override { sent.push_back(m); }
    void disconnect() override { disconnected = true; }
    bool isLocalConnection() const override { return local; }
    int defaultReconnectIntervalMs() const override { return defaultInterval; }

    void completeConnect(std::optional<std::string> error = std::nullopt) {
        auto done = std::move(pendingConnect);
        // A moved-from std::function has no guaranteed state, so it is cleared explicitly; tests
        // read it to see whether a connect is pending.
        pendingConnect = nullptr;
        done(std::move(error));
    }
    void receive(MessageAction action, Map payload) { onMessage(Message(action, std::move(payload))); }
};

// Makes channels and remembers them; each new channel starts as `local`/`defaultInterval` say.
struct FakeChannelFactory {
    // Shared ownership keeps dropped channels alive, so tests can still inspect and count them.
    std::vector<std::shared_ptr<FakeChannel>> channels;
    bool local = true;
    int defaultInterval = 200;

    // The returned function captures `this`, so the factory object must stay in place for as long
    // as it is used.
    ChannelFactory factory() {
        return
            [this](const std::string&, bool, KorvelBackendChannel::OnDisconnect d, KorvelBackendChannel::OnMessage m) {
                auto c = std::make_shared<FakeChannel>();
                c->onDisconnect = std::move(d);
                c->onMessage = std::move(m);
                c->local = local;
                c->defaultInterval = defaultInterval;
                channels.push_back(c);
                return c;
            };
    }
    FakeChannel& last() { return *channels.back(); }
};

// Qt timers used by the control tree (method-call time-outs) need an application object.
inline QCoreApplication& ensureApp() {
    // QCoreApplication keeps references to argc and argv, so they must live as long as the
    // application does.
    static int argc = 1;
    static char name[] = "unit_session";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
    (void)app;
}

}  // namespace korvel::test
