// A channel over a WebSocket: the address is the page's "http://" or "https://" address and the endpoint is
// its path followed by "ws". Each binary frame carries exactly one message.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "transport/korvel_backend_channel.h"

class QWebSocket;

namespace korvel {

class KorvelWebSocketBackendChannel : public KorvelBackendChannel {
public:
    KorvelWebSocketBackendChannel(std::string address, OnDisconnect onDisconnect, OnMessage onMessage);
    ~KorvelWebSocketBackendChannel() override;

    // "http://h:p/app/" gives "ws://h:p/app/ws"; "https://…" gives "wss://…"; an empty path gives "/ws".
    static QString webSocketUrl(const QString& address);

    const QString& wsUrl() const { return wsUrl_; }

    void connect(ConnectDone done) override;
    void send(const Message& message) override;
    void disconnect() override;
    bool isLocalConnection() const override { return isLocalConnection_; }
    int defaultReconnectIntervalMs() const override { return 500; }

private:
    void open();
    void onStreamEnd();
    void finishConnect(std::optional<std::string> error);

    std::string address_;
    QString wsUrl_;
    OnDisconnect onDisconnect_;
    OnMessage onMessage_;
    bool isLocalConnection_ = false;  // also when the host cannot be resolved
    bool connectCalled_ = false;
    bool open_ = false;
    bool ended_ = false;
    ConnectDone pendingConnect_;
    QWebSocket* socket_ = nullptr;
    std::unique_ptr<QObject> context_;
};

}  // namespace korvel
