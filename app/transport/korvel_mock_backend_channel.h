// A channel with no Python program behind it, for working on the client alone: after a second it answers
// the registration with a small demo page and, three seconds later, patches the window to 300 x 300.
#pragma once

#include <QObject>
#include <memory>

#include "transport/korvel_backend_channel.h"

namespace korvel {

class KorvelMockBackendChannel : public KorvelBackendChannel {
public:
    KorvelMockBackendChannel(std::string address, OnDisconnect onDisconnect, OnMessage onMessage);
    ~KorvelMockBackendChannel() override;

    // The scenario's messages, in order: the registration response and the window patch.
    static Message registrationResponse();
    static Message windowPatch();

    void connect(ConnectDone done) override;
    void send(const Message& message) override;
    void disconnect() override;
    bool isLocalConnection() const override { return true; }
    int defaultReconnectIntervalMs() const override { return 200; }

private:
    void deliver(const Message& message);

    std::string address_;
    OnMessage onMessage_;
    bool connected_ = false;
    bool ended_ = false;
    std::unique_ptr<QObject> context_;
};

}  // namespace korvel
