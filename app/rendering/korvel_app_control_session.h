// The session side of the "KorvelApp" control, kept out of the rendering headers (the session and the
// theme values each have a brightness enumeration of their own).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace korvel {

class KorvelAppErrorsHandler;
class KorvelBackend;
struct KorvelBackendOptions;

std::shared_ptr<KorvelAppErrorsHandler> makeKorvelAppErrorsHandler();
// Calls `listener` with the error text each time the handler's error is set; gives the id for removal.
std::uint64_t listenToAppErrors(KorvelAppErrorsHandler& handler, std::function<void(const std::string&)> listener);
void stopListeningToAppErrors(KorvelAppErrorsHandler& handler, std::uint64_t id);
// The nested session takes the enclosing session's timers and channel factory (so that a test double
// of the outer session also serves the inner one).
std::function<void(KorvelBackendOptions&)> nestedBackendConfiguration(KorvelBackend* parent);

}  // namespace korvel
