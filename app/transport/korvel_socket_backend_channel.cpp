/*
 * Connects over TCP or a local socket and turns the incoming bytes into messages for the session.
 * Either way a socket is created, wired up in attach() and then opened, and the attempt ends in
 * finishConnect(), which reports once and from the event loop. After a successful open, the end of
 * the stream goes to notifyDisconnect() instead. The signal handlers do nothing once socket_ is
 * null, which is how destroySocket() retires a connection. The channel must be owned by a
 * shared_ptr, because its callbacks take references to it.
 */
#include "transport/korvel_socket_backend_channel.h"

#include <QDir>
#include <QLocalSocket>
#include <QMetaObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "protocol/debug_print.h"
#include "transport/local_server_wait.h"
#include "transport/message_codec.h"
#include "transport/private_host.h"
#include "transport/startup_trace.h"

namespace korvel {

KorvelSocketBackendChannel::KorvelSocketBackendChannel(std::string address, OnDisconnect onDisconnect,
                                                       OnMessage onMessage)
    : address_(std::move(address)),
      onDisconnect_(std::move(onDisconnect)),
      onMessage_(std::move(onMessage)),
      context_(std::make_unique<QObject>()) {}

KorvelSocketBackendChannel::~KorvelSocketBackendChannel() { destroySocket(); }

void KorvelSocketBackendChannel::connect(ConnectDone done) {
    if (connectCalled_) {
        const ConnectDone fail = std::move(done);
        // Only the second caller gets this error; the first attempt and its pending callback stay
        // as they are.
        QMetaObject::invokeMethod(
            context_.get(), [fail] { fail(std::string("A channel can only be connected once.")); },
            Qt::QueuedConnection);
        return;
    }
    connectCalled_ = true;
    pendingConnect_ = std::move(done);
    startupMark("connecting");
    debugPrint([&] { return "Connecting to Socket " + address_ + "..."; });
    if (address_.starts_with("tcp://"))
        connectTcp();
    else
        connectLocal();
}

void KorvelSocketBackendChannel::connectTcp() {
    const QUrl url(QString::fromStdString(address_));
    const QString host = url.host();
    const int port = url.port(-1);
    // The host check can finish after the channel is gone, so its callback holds a weak reference
    // and locks it before touching a member.
    std::weak_ptr<KorvelBackendChannel> weak = weak_from_this();
    isPrivateHost(host, context_.get(), [this, weak, host, port](PrivateHostResult result) {
        const auto self = weak.lock();
        if (!self || ended_) return;
        // A host whose locality cannot be decided (for example a name that does not resolve) counts as a
        // remote peer: retries then back off instead of hammering an unknown server every 200 ms.
        isLocalConnection_ = !result.error && result.isPrivate;
        defaultReconnectIntervalMs_ = isLocalConnection_ ? 200 : 500;
        if (result.error) {
            finishConnect(result.error->toStdString());
            return;
        }
        // An address without a port arrives as -1, which the narrowing to quint16 below would turn
        // into 65535.
        if (port < 0 || port > 65535) {
            finishConnect("Invalid port in address: " + address_);
            return;
        }
        auto* socket = new QTcpSocket();
        attach(socket, true);
        socket->connectToHost(host, quint16(port));
    });
}

void KorvelSocketBackendChannel::connectLocal() {
    isLocalConnection_ = true;
    defaultReconnectIntervalMs_ = 200;
    // QLocalSocket would look a relative name up in the temporary folder; the address means the current one.
    localPath_ = QDir::current().absoluteFilePath(QString::fromStdString(address_));
    // Without this start the timer stays invalid, and retryUntilListening() then refuses at the
    // first failure.
    if (isLocalServerExpected(localPath_)) waitForServer_.start();
    openLocal();
}

void KorvelSocketBackendChannel::openLocal() {
    auto* socket = new QLocalSocket();
    // Wired up before connecting, because a local socket can report its outcome from inside
    // connectToServer().
    attach(socket, false);
    socket->connectToServer(localPath_);
}

bool KorvelSocketBackendChannel::retryUntilListening(QLocalSocket::LocalSocketError error) {
    if (!waitForServer_.isValid() || waitForServer_.hasExpired(kLocalServerPatienceMs)) return false;
    // These two errors are what a path without a listener gives: no socket file yet, or one that
    // nobody listens on. Waiting does not help against others.
    if (error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError) return false;
    // Asked again at each failure, so that retries stop once the server is no longer expected.
    if (!isLocalServerExpected(localPath_)) return false;
    // Only the socket is dropped. The pending callback stays, so the caller sees one long attempt
    // and not the failures in between.
    destroySocket();
    QTimer::singleShot(kLocalServerRetryMs, context_.get(), [this] {
        if (!ended_ && pendingConnect_ && !socket_) openLocal();
    });
    return true;
}

// The flag must match the socket's real class, since the static casts here and in destroySocket()
// rely on it. With context_ as the receiver throughout, destroySocket() can cut these connections
// in one call.
void KorvelSocketBackendChannel::attach(QIODevice* socket, bool tcp) {
    socket_ = socket;
    tcp_ = tcp;
    QObject* ctx = context_.get();
    QObject::connect(socket, &QIODevice::readyRead, ctx, [this] { onData(); });
    if (tcp) {
        auto* s = static_cast<QTcpSocket*>(socket);
        QObject::connect(s, &QTcpSocket::connected, ctx, [this] { onConnected(); });
        QObject::connect(s, &QTcpSocket::disconnected, ctx, [this] { onEnd(); });
        QObject::connect(s, &QTcpSocket::errorOccurred, ctx, [this, s](QAbstractSocket::SocketError e) {
            onSocketError(e == QAbstractSocket::RemoteHostClosedError, s->errorString());
        });
    } else {
        auto* s = static_cast<QLocalSocket*>(socket);
        QObject::connect(s, &QLocalSocket::connected, ctx, [this] { onConnected(); });
        QObject::connect(s, &QLocalSocket::disconnected, ctx, [this] { onEnd(); });
        QObject::connect(s, &QLocalSocket::errorOccurred, ctx, [this, s](QLocalSocket::LocalSocketError e) {
            // Retried only before the connection opens; a later error is a lost connection, which
            // the session has to hear of.
            if (!open_ && retryUntilListening(e)) return;
            onSocketError(e == QLocalSocket::PeerClosedError, s->errorString());
        });
    }
}

void KorvelSocketBackendChannel::onConnected() {
    if (!socket_) return;
    // Set before the result is queued, so that send() already works when the connect callback
    // runs.
    open_ = true;
    startupMark("connected");
    if (!tcp_) forgetLocalServer(localPath_);
    if (tcp_) {
        auto* s = static_cast<QTcpSocket*>(socket_);
        debugPrint([&] {
            return "Connected to: " + s->peerAddress().toString().toStdString() + ":" + std::to_string(s->peerPort());
        });
    } else {
        debugPrint([&] { return "Connected to: " + address_; });
    }
    finishConnect(std::nullopt);
}

void KorvelSocketBackendChannel::onData() {
    if (!socket_ || ended_) return;
    const auto self = shared_from_this();  // a callback may drop the session's reference
    const QByteArray bytes = socket_->readAll();
    if (bytes.isEmpty()) return;
    debugPrint([&] { return "Received packet: " + std::to_string(bytes.size()); });
    startupMark("page message");
    // Reads do not follow message boundaries: one may bring part of a message or several at once.
    // The deserializer therefore lives as long as the channel, not for a single read.
    deserializer_.addChunk(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    // The first message is the page: delivering it built the page's widgets.
    if (deliverDecoded(deserializer_, onMessage_, [this] { return ended_; }) > 0) startupMark("page built");
}

void KorvelSocketBackendChannel::onSocketError(bool peerClosed, const QString& text) {
    if (!socket_) return;
    if (!open_) {  // the connection could not be opened
        destroySocket();
        finishConnect(text.toStdString());
        return;
    }
    // Takes the same way as an ordinary disconnect, so that bytes still unread are delivered
    // first.
    if (peerClosed) {
        onEnd();
        return;
    }
    debugPrint([&] { return "Error: " + text.toStdString(); });
    destroySocket();
    notifyDisconnect();
}

void KorvelSocketBackendChannel::onEnd() {
    if (!socket_) return;
    if (!open_) {
        destroySocket();
        finishConnect(std::string("Connection closed while connecting."));
        return;
    }
    // The peer may have sent its last messages right before closing; they reach the session before
    // the disconnect does.
    if (socket_->bytesAvailable() > 0) onData();
    if (!socket_) return;
    debugPrint("Server disconnected.");
    destroySocket();
    notifyDisconnect();
}

void KorvelSocketBackendChannel::finishConnect(std::optional<std::string> error) {
    // Empty once a result has been queued or disconnect() has cleared it, so a further call
    // reports nothing.
    if (!pendingConnect_) return;
    // Always completed from the event loop, never from inside connect() itself.
    ConnectDone done = std::move(pendingConnect_);
    // A moved-from std::function is left in an unspecified state; the check above needs it truly
    // empty.
    pendingConnect_ = nullptr;
    std::weak_ptr<KorvelBackendChannel> weak = weak_from_this();
    QMetaObject::invokeMethod(
        context_.get(),
        [this, weak, done = std::move(done), error = std::move(error)] {
            // Locked for the whole call, as the callback may release the session's reference. A
            // disconnect() between queueing and this point suppresses the result.
            const auto self = weak.lock();
            if (!self || ended_) return;
            done(error);
        },
        Qt::QueuedConnection);
}

void KorvelSocketBackendChannel::send(const Message& message) {
    // A message sent before the connection is open or after it has ended is dropped without
    // notice, not queued.
    if (!socket_ || !open_) return;
    const QByteArray bytes = encodeMessage(message);
    socket_->write(bytes);
}

void KorvelSocketBackendChannel::disconnect() {
    // A connect result already queued sees this flag and stays silent.
    ended_ = true;
    pendingConnect_ = nullptr;
    destroySocket();
}

void KorvelSocketBackendChannel::destroySocket() {
    if (!socket_) return;
    QIODevice* socket = socket_;
    // The members are reset and the signals cut before abort(), which can emit "disconnected";
    // that would otherwise come back through onEnd() and be reported as a loss of the connection.
    socket_ = nullptr;
    open_ = false;
    QObject::disconnect(socket, nullptr, context_.get(), nullptr);
    if (tcp_)
        static_cast<QTcpSocket*>(socket)->abort();
    else
        static_cast<QLocalSocket*>(socket)->abort();
    // Not deleted at once, because this can run inside one of the socket's own signals.
    socket->deleteLater();
}

void KorvelSocketBackendChannel::notifyDisconnect() {
    if (ended_) return;
    // Set before the call, so that the handler cannot bring about a second report.
    ended_ = true;
    if (onDisconnect_) onDisconnect_();
}

}  // namespace korvel
