/*
 * Chooses the transport for one connection from the in-browser flag and the address text, and
 * hands both callbacks to the new channel without connecting it.
 */
#include "transport/korvel_backend_channel.h"

#include "transport/korvel_javascript_backend_channel.h"
#include "transport/korvel_mock_backend_channel.h"
#include "transport/korvel_socket_backend_channel.h"
#include "transport/korvel_web_socket_backend_channel.h"

namespace korvel {

std::shared_ptr<KorvelBackendChannel> KorvelBackendChannel::create(const std::string& address, bool forcedInBrowser,
                                                                   OnDisconnect onDisconnect, OnMessage onMessage) {
    if (forcedInBrowser)
        return std::make_shared<KorvelJavaScriptBackendChannel>(address, std::move(onDisconnect), std::move(onMessage));
    if (address.starts_with("http://") || address.starts_with("https://"))
        return std::make_shared<KorvelWebSocketBackendChannel>(address, std::move(onDisconnect), std::move(onMessage));
    // Compared as a whole, unlike the prefixes above, so "mock2" goes on to the socket channel.
    if (address == "mock")
        return std::make_shared<KorvelMockBackendChannel>(address, std::move(onDisconnect), std::move(onMessage));
    return std::make_shared<KorvelSocketBackendChannel>(address, std::move(onDisconnect), std::move(onMessage));
}

}  // namespace korvel
