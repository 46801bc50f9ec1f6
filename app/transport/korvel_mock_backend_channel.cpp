/*
 * Plays a fixed scenario on timers in place of a real connection: connect() waits a second,
 * reports success, then has the registration response and later the window patch delivered through
 * the message callback. Sending only logs, so the answers do not depend on what the session sent.
 * The timers are bound to the context object and end with the channel, while the ended flag
 * silences those still pending after disconnect().
 */
#include "transport/korvel_mock_backend_channel.h"

#include <QTimer>

#include "protocol/debug_print.h"

namespace korvel {

namespace {

Value text(std::int64_t id, const char* value) { return map({{"_c", "Text"}, {"_i", id}, {"value", value}}); }

}  // namespace

KorvelMockBackendChannel::KorvelMockBackendChannel(std::string address, OnDisconnect, OnMessage onMessage)
    : address_(std::move(address)), onMessage_(std::move(onMessage)), context_(std::make_unique<QObject>()) {}

KorvelMockBackendChannel::~KorvelMockBackendChannel() = default;

Message KorvelMockBackendChannel::registrationResponse() {
    // Ids 1 and 2 are the page and its window, made by the client itself.
    const Value pagePatch = map({
        {"show_semantics_debugger", false},
        {"theme_mode", "system"},
        {"fonts",
         map({{"Roboto Condensed", "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf"},
              {"Roboto Condensed Bold", "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"}})},
        {"_overlay", map({{"_c", "Offstage"}, {"_i", 3}, {"controls", list({text(4, "Overlay")})}})},
        {"_services",
         map({{"_c", "ServiceRegistry"}, {"_i", 5}, {"_internals", map({{"uid", "mock"}})}, {"_services", list({})}})},
        {"views",
         list({map(
             {{"_c", "View"},
              {"_i", 6},
              {"route", "/"},
              {"controls",
               list({text(7, "Hello from the mock backend"), text(8, "Line 2"),
                     map({{"_c", "Row"}, {"_i", 9}, {"controls", list({text(10, "Left"), text(11, "Right")})}})})}})})},
    });
    return Message(MessageAction::registerClient,
                   Map{{"session_id", "mock"}, {"page_patch", pagePatch}, {"error", Value()}});
}

// Addresses id 2, the window, which the registration response does not create; the client must
// already have it.
Message KorvelMockBackendChannel::windowPatch() {
    return Message(
        MessageAction::patchControl,
        Map{{"id", 2}, {"patch", list({list({0}), list({0, 0, "width", 300}), list({0, 0, "height", 300})})}});
}

void KorvelMockBackendChannel::connect(ConnectDone done) {
    if (connected_) {
        // A zero timer keeps the callback out of the connect() call itself, and the first attempt
        // goes on undisturbed.
        QTimer::singleShot(0, context_.get(), [done] { done(std::string("A channel can only be connected once.")); });
        return;
    }
    connected_ = true;
    QTimer::singleShot(1000, context_.get(), [this, done = std::move(done)] {
        // disconnect() may have been called during the second of waiting; the caller then hears
        // nothing.
        if (ended_) return;
        debugPrint("Connected to the Mock Korvel backend channel");
        // The callback may release the session's reference; this one keeps the members valid for
        // the check and the timers below.
        const auto self = shared_from_this();
        done(std::nullopt);
        // The callback may also have called disconnect(), in which case the scenario does not
        // start.
        if (ended_) return;
        // The scenario follows the session's registration request.
        QTimer::singleShot(0, context_.get(), [this] { deliver(registrationResponse()); });
        // Both timers start here, so the patch comes three seconds after the reported success,
        // about four after connect().
        QTimer::singleShot(3000, context_.get(), [this] { deliver(windowPatch()); });
    });
}

void KorvelMockBackendChannel::deliver(const Message& message) {
    if (ended_ || !onMessage_) return;
    const auto self = shared_from_this();
    // A failing handler is logged and does not disturb the rest: an exception from the
    // registration response still leaves the window patch to come.
    try {
        onMessage_(message);
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Error handling message: ") + e.what(); });
    }
}

void KorvelMockBackendChannel::send(const Message& message) {
    debugPrint([&] { return "Send message: " + message.toList().toString(); });
}

void KorvelMockBackendChannel::disconnect() {
    ended_ = true;
    debugPrint("Disconnected from the Mock Korvel backend channel");
}

}  // namespace korvel
