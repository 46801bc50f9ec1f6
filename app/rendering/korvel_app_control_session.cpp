/*
 * Wraps the session's error handler and options in free functions, so that callers need only
 * forward declarations of the session types.
 */
#include "rendering/korvel_app_control_session.h"

#include "session/korvel_backend.h"

namespace korvel {

std::shared_ptr<KorvelAppErrorsHandler> makeKorvelAppErrorsHandler() {
    return std::make_shared<KorvelAppErrorsHandler>();
}

std::uint64_t listenToAppErrors(KorvelAppErrorsHandler& handler, std::function<void(const std::string&)> listener) {
    KorvelAppErrorsHandler* h = &handler;
    // The text is read when the handler notifies, not when the listener is added. The pointer is
    // plain because the handler itself holds this function.
    return handler.addListener([h, listener = std::move(listener)] { listener(h->error()); });
}

void stopListeningToAppErrors(KorvelAppErrorsHandler& handler, std::uint64_t id) { handler.removeListener(id); }

std::function<void(KorvelBackendOptions&)> nestedBackendConfiguration(KorvelBackend* parent) {
    if (!parent) return {};
    // Both values are copied now, so the returned function does not read the parent when it runs.
    auto timers = parent->options().timers;
    auto channelFactory = parent->options().channelFactory;
    return [timers, channelFactory](KorvelBackendOptions& o) {
        o.timers = timers;
        o.channelFactory = channelFactory;
    };
}

}  // namespace korvel
