/*
 * Carries messages as binary WebSocket frames, one message per frame sent. connect() first has the
 * host checked and then opens the socket on the URL derived from the address. A failed host check
 * is reported through the connect callback, whereas a failed handshake or a closed stream goes to
 * on-disconnect, at most once. The ended flag, set by either side's close, silences what arrives
 * later. The channel must be owned by a shared_ptr, because its callbacks take references to it.
 */
#include "transport/korvel_web_socket_backend_channel.h"

#include <QMetaObject>
#include <QUrl>
#include <QWebSocket>

#include "protocol/debug_print.h"
#include "transport/message_codec.h"
#include "transport/private_host.h"

namespace korvel {

// wsUrl_ is computed from the member address_, not from the parameter, which has been moved from
// by then; address_ must therefore be declared before it.
KorvelWebSocketBackendChannel::KorvelWebSocketBackendChannel(std::string address, OnDisconnect onDisconnect,
                                                             OnMessage onMessage)
    : address_(std::move(address)),
      wsUrl_(webSocketUrl(QString::fromStdString(address_))),
      onDisconnect_(std::move(onDisconnect)),
      onMessage_(std::move(onMessage)),
      context_(std::make_unique<QObject>()) {}

KorvelWebSocketBackendChannel::~KorvelWebSocketBackendChannel() {
    if (socket_) {
        // Cut before abort(), whose "disconnected" signal would otherwise call into a channel
        // being destroyed.
        QObject::disconnect(socket_, nullptr, context_.get(), nullptr);
        socket_->abort();
        socket_->deleteLater();
    }
}

// Keeps host and port, drops query and fragment, and appends "ws" to the path with single slashes:
// "/app/" and "/app" both give "/app/ws", and an empty path or "/" gives "/ws".
QString KorvelWebSocketBackendChannel::webSocketUrl(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws");
    QString path = url.path();
    if (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    if (path.endsWith(QLatin1Char('/'))) path.chop(1);
    if (!path.isEmpty()) path += QLatin1Char('/');
    path += QLatin1String("ws");
    return scheme + QStringLiteral("://") + url.authority() + QLatin1Char('/') + path;
}

void KorvelWebSocketBackendChannel::connect(ConnectDone done) {
    if (connectCalled_) {
        // Queued like a regular result, so the callback does not run inside connect(); the first
        // attempt is not affected.
        QMetaObject::invokeMethod(
            context_.get(), [done = std::move(done)] { done(std::string("A channel can only be connected once.")); },
            Qt::QueuedConnection);
        return;
    }
    connectCalled_ = true;
    pendingConnect_ = std::move(done);
    debugPrint([&] { return "Connecting to WebSocket " + wsUrl_.toStdString() + "..."; });
    // The host check can outlast the channel, hence the weak reference that is locked before a
    // member is used.
    std::weak_ptr<KorvelBackendChannel> weak = weak_from_this();
    isPrivateHost(QUrl(wsUrl_).host(), context_.get(), [this, weak](PrivateHostResult result) {
        const auto self = weak.lock();
        if (!self || ended_) return;
        // No socket exists yet at this point, so on-disconnect cannot report the failure and the
        // connect callback has to.
        if (result.error) {
            finishConnect("WebSocket connect error: " + result.error->toStdString());
            return;
        }
        isLocalConnection_ = result.isPrivate;
        open();
    });
}

void KorvelWebSocketBackendChannel::open() {
    socket_ = new QWebSocket();
    QObject* ctx = context_.get();
    QObject::connect(socket_, &QWebSocket::connected, ctx, [this] {
        // Set before the result is queued, so that send() already works when the connect callback
        // runs.
        open_ = true;
        finishConnect(std::nullopt);
    });
    QObject::connect(socket_, &QWebSocket::binaryMessageReceived, ctx, [this](const QByteArray& frame) {
        if (ended_) return;
        // The message handler may release the session's reference while the frame is being
        // delivered.
        const auto self = shared_from_this();
        deliverFrame(frame, onMessage_);
    });
    QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), ctx,
                     [this](QAbstractSocket::SocketError) {
                         debugPrint([&] { return "WebSocket stream error: " + socket_->errorString().toStdString(); });
                         // A failed handshake never reaches "disconnected": it ends the stream here.
                         if (!open_) onStreamEnd();
                     });
    QObject::connect(socket_, &QWebSocket::disconnected, ctx, [this] { onStreamEnd(); });
    socket_->open(QUrl(wsUrl_));
}

void KorvelWebSocketBackendChannel::onStreamEnd() {
    // The error handler and the "disconnected" signal can both lead here for one connection; the
    // first counts. After disconnect() the flag is already set and the session hears nothing.
    if (ended_) return;
    const auto self = shared_from_this();
    // Set before on-disconnect runs, which also makes a connect result still waiting in the queue
    // drop out.
    ended_ = true;
    open_ = false;
    pendingConnect_ = nullptr;  // the attempt ends through on-disconnect instead
    debugPrint("WebSocket stream closed");
    if (onDisconnect_) onDisconnect_();
}

void KorvelWebSocketBackendChannel::finishConnect(std::optional<std::string> error) {
    if (!pendingConnect_) return;
    ConnectDone done = std::move(pendingConnect_);
    // Cleared explicitly, since moving from a std::function does not guarantee that it is empty,
    // and the check above depends on that.
    pendingConnect_ = nullptr;
    std::weak_ptr<KorvelBackendChannel> weak = weak_from_this();
    QMetaObject::invokeMethod(
        context_.get(),
        [this, weak, done = std::move(done), error = std::move(error)] {
            const auto self = weak.lock();
            // disconnect() or the end of the stream may have come between queueing and running.
            if (!self || ended_) return;
            done(error);
        },
        Qt::QueuedConnection);
}

void KorvelWebSocketBackendChannel::send(const Message& message) {
    // Messages outside an open connection are dropped without notice, not kept for later.
    if (!socket_ || !open_) return;
    socket_->sendBinaryMessage(encodeMessage(message));
}

void KorvelWebSocketBackendChannel::disconnect() {
    // Set before close(), whose "disconnected" signal then finds the flag and does not report the
    // requested end as a loss.
    ended_ = true;
    pendingConnect_ = nullptr;
    if (socket_ && open_) socket_->close();
    open_ = false;
}

}  // namespace korvel
