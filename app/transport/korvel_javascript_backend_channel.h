// The in-browser channel. A desktop build has no in-browser Python program: connecting completes at once
// and no message ever flows.
#pragma once

#include <QObject>

#include "transport/korvel_backend_channel.h"

namespace korvel {

class KorvelJavaScriptBackendChannel : public KorvelBackendChannel {
public:
    KorvelJavaScriptBackendChannel(std::string address, OnDisconnect onDisconnect, OnMessage onMessage);

    void connect(ConnectDone done) override;
    void send(const Message&) override {}
    void disconnect() override {}
    bool isLocalConnection() const override { return true; }
    int defaultReconnectIntervalMs() const override { return 10; }

private:
    std::string address_;
    QObject context_;
};

}  // namespace korvel
