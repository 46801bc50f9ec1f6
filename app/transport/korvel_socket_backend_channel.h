// A channel over a Unix-domain socket (the address is its path; relative paths resolve against the current
// folder) or TCP ("tcp://host:port"). Messages go back to back as bare MessagePack values.
#pragma once

#include <QElapsedTimer>
#include <QIODevice>
#include <QLocalSocket>
#include <QObject>
#include <memory>

#include "protocol/streaming_msgpack_deserializer.h"
#include "transport/korvel_backend_channel.h"

namespace korvel {

class KorvelSocketBackendChannel : public KorvelBackendChannel {
public:
    KorvelSocketBackendChannel(std::string address, OnDisconnect onDisconnect, OnMessage onMessage);
    ~KorvelSocketBackendChannel() override;

    void connect(ConnectDone done) override;
    void send(const Message& message) override;
    void disconnect() override;
    bool isLocalConnection() const override { return isLocalConnection_; }
    int defaultReconnectIntervalMs() const override { return defaultReconnectIntervalMs_; }

private:
    void connectTcp();
    void connectLocal();
    void openLocal();
    // While the in-process program is expected to listen on the path (see local_server_wait.h): drops the
    // failed socket and tries again shortly. False when the error is to be reported.
    bool retryUntilListening(QLocalSocket::LocalSocketError error);
    void attach(QIODevice* socket, bool tcp);
    void onConnected();
    void onData();
    void onSocketError(bool peerClosed, const QString& text);
    void onEnd();
    void finishConnect(std::optional<std::string> error);
    void destroySocket();
    void notifyDisconnect();

    std::string address_;
    OnDisconnect onDisconnect_;
    OnMessage onMessage_;
    // Until connect() decides: counted as a remote peer (see KorvelSocketBackendChannel::connectTcp).
    bool isLocalConnection_ = false;
    int defaultReconnectIntervalMs_ = 500;
    bool connectCalled_ = false;
    bool open_ = false;
    bool ended_ = false;  // on-disconnect called or disconnect() requested: no more callbacks
    ConnectDone pendingConnect_;
    QIODevice* socket_ = nullptr;
    bool tcp_ = false;
    QString localPath_;            // Unix-domain socket: the absolute path
    QElapsedTimer waitForServer_;  // valid while waiting for an expected server to listen
    StreamingMsgpackDeserializer deserializer_;
    std::unique_ptr<QObject> context_;  // receiver of every callback; gone with the channel
};

}  // namespace korvel
