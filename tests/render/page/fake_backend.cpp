/*
 * Plays the Python end of a session inside the test process. configure() installs a factory whose
 * channel writes what the client sends into the shared `sent` list, and answer(), events() and
 * updates() are filters over that list. The other direction runs from deliver() through toClient_,
 * which is empty until the factory has made a channel. Only the registration is answered on its
 * own, so wait for registered() before patching or calling.
 */
#include "render/page/fake_backend.h"

#include <QTimer>

#include "session/korvel_backend.h"

namespace korvel::test {

namespace {

// Holds the backend by reference, so the FakeBackend has to outlive the session that owns the
// channel.
class FakeChannel : public KorvelBackendChannel {
public:
    FakeChannel(FakeBackend& backend, OnMessage onMessage,
                std::function<void(std::function<void(const Message&)>)> bind)
        : backend_(backend), onMessage_(std::move(onMessage)) {
        // The captured pointer doesn't keep the channel alive, so deliver() is for use only while
        // the session still holds it.
        bind([this](const Message& m) {
            if (!closed_) onMessage_(m);
        });
    }
    void connect(ConnectDone done) override {
        // Reported from the event loop, so connect() has returned before the callback runs.
        QTimer::singleShot(0, [done] { done(std::nullopt); });
    }
    void send(const Message& message) override {
        if (closed_) return;
        backend_.sent.push_back(message);
        if (message.action == MessageAction::registerClient) {
            Message answer(MessageAction::registerClient,
                           Map{{"session_id", "test"}, {"page_patch", backend_.pagePatch}, {"error", Value()}});
            // The shared pointer keeps the channel alive until the timer fires; closed_ is tested
            // again there because disconnect() may come in between.
            auto self = shared_from_this();
            QTimer::singleShot(0, [self, answer] {
                auto* ch = static_cast<FakeChannel*>(self.get());
                if (!ch->closed_) ch->onMessage_(answer);
            });
        }
    }
    void disconnect() override { closed_ = true; }
    bool isLocalConnection() const override { return true; }
    int defaultReconnectIntervalMs() const override { return 500; }

private:
    FakeBackend& backend_;
    OnMessage onMessage_;
    bool closed_ = false;
};

}  // namespace

std::function<void(KorvelBackendOptions&)> FakeBackend::configure() {
    return [this](KorvelBackendOptions& o) {
        o.channelFactory = [this](const std::string&, bool, KorvelBackendChannel::OnDisconnect,
                                  KorvelBackendChannel::OnMessage onMessage) -> KorvelBackendChannelPtr {
            return std::make_shared<FakeChannel>(
                *this,
                [this, onMessage](const Message& m) {
                    // Set when the answer is handed to the client, not when its request arrives.
                    if (m.action == MessageAction::registerClient) registered_ = true;
                    onMessage(m);
                },
                [this](std::function<void(const Message&)> toClient) { toClient_ = std::move(toClient); });
        };
    };
}

void FakeBackend::deliver(const Message& message) {
    // Without a channel the message is dropped silently.
    if (toClient_) toClient_(message);
}

void FakeBackend::patch(std::int64_t id, const Value& patch) {
    deliver(Message(MessageAction::patchControl, Map{{"id", id}, {"patch", patch}}));
}

std::string FakeBackend::invoke(std::int64_t id, const std::string& name, const Value& args) {
    const std::string callId = "call" + std::to_string(++calls_);
    deliver(Message(MessageAction::invokeControlMethod,
                    Map{{"control_id", id}, {"call_id", callId}, {"name", name}, {"args", args}}));
    return callId;
}

std::optional<Map> FakeBackend::answer(const std::string& callId) const {
    // The client answers under the same action and call_id as the request; the first match wins.
    for (const Message& m : sent)
        if (m.action == MessageAction::invokeControlMethod && m.payload->get("call_id") == Value(callId))
            return *m.payload;
    return std::nullopt;
}

std::vector<Map> FakeBackend::events(const std::string& name) const {
    std::vector<Map> r;
    // An empty name lets every event through.
    for (const Message& m : sent)
        if (m.action == MessageAction::controlEvent && (name.empty() || m.payload->get("name") == Value(name)))
            r.push_back(*m.payload);
    return r;
}

std::vector<Map> FakeBackend::updates() const {
    std::vector<Map> r;
    for (const Message& m : sent)
        if (m.action == MessageAction::updateControl) r.push_back(*m.payload);
    return r;
}

}  // namespace korvel::test
