// One connection to the Python program. The session creates a new channel for every connection attempt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/message.h"

namespace korvel {

class KorvelBackendChannel : public std::enable_shared_from_this<KorvelBackendChannel> {
public:
    using OnDisconnect = std::function<void()>;
    using OnMessage = std::function<void(const Message&)>;
    // Called once when the connection is open (no error) or could not be opened (the error text).
    using ConnectDone = std::function<void(std::optional<std::string> error)>;

    virtual ~KorvelBackendChannel() = default;

    // Picks the implementation: the forced in-browser flag first, then "http://" / "https://" (WebSocket),
    // then "mock", and a socket channel (Unix-domain path or "tcp://") for anything else.
    static std::shared_ptr<KorvelBackendChannel> create(const std::string& address, bool forcedInBrowser,
                                                        OnDisconnect onDisconnect, OnMessage onMessage);

    // Asynchronous: `done` runs on the event loop. A channel connects once.
    virtual void connect(ConnectDone done) = 0;
    // Encodes and writes the message; nothing is awaited.
    virtual void send(const Message& message) = 0;
    // Closes the connection; the channel is not used again and calls no callback afterwards.
    virtual void disconnect() = 0;
    virtual bool isLocalConnection() const = 0;
    virtual int defaultReconnectIntervalMs() const = 0;
};

using KorvelBackendChannelPtr = std::shared_ptr<KorvelBackendChannel>;

}  // namespace korvel
