/*
 * Exercises the choice of backend channel for an address, WebSocket URL building, private address
 * checks, and connecting, framing and waiting on real local sockets. Client and server run in the
 * same thread, so neither side progresses unless the test processes events. The socket tests
 * therefore start an operation, call spinUntil until a callback has changed a local variable, and
 * then assert on that variable. Callbacks capture those locals by reference, so the locals must
 * outlive the channel's use of them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include "protocol/korvel_msgpack.h"
#include "transport/korvel_backend_channel.h"
#include "transport/korvel_javascript_backend_channel.h"
#include "transport/korvel_mock_backend_channel.h"
#include "transport/korvel_socket_backend_channel.h"
#include "transport/korvel_web_socket_backend_channel.h"
#include "transport/local_server_wait.h"
#include "transport/private_host.h"

using namespace korvel;

namespace {

// Socket and timer events need an application object, so tests that rely on them call this first;
// later calls return the same object. The arguments are static because QCoreApplication keeps
// referring to argc and argv for its whole lifetime.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "unit_transport";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

// Polls the event loop until the condition holds or the time is up, and does not say which
// happened, so callers must assert the condition afterwards. A predicate that returns false turns
// it into a fixed delay, used to show that something does not happen. If the condition already
// holds, no event is processed.
void spinUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A null channel also gives false, so a factory that returned nothing would fail the expectation
// instead of crashing.
template <class T>
bool is(const KorvelBackendChannelPtr& c) {
    return dynamic_cast<T*>(c.get()) != nullptr;
}

// Produces what a peer would write: the message's list form as one MessagePack value, with no
// length prefix. QByteArray copies the bytes here, so the result stays valid after the encoder's
// buffer is gone.
QByteArray encoded(const Message& m) {
    const auto bytes = KorvelMsgpackEncoder::encode(m.toList());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace

TEST(ChannelFactory, OrderOfTests) {
    app();
    auto make = [](const char* address, bool inBrowser) {
        return KorvelBackendChannel::create(
            address, inBrowser, [] {}, [](const Message&) {});
    };
    // The browser flag is decided before the address is looked at, so even "mock" gives the
    // JavaScript channel here.
    EXPECT_TRUE(is<KorvelJavaScriptBackendChannel>(make("http://127.0.0.1:8550", true)));
    EXPECT_TRUE(is<KorvelJavaScriptBackendChannel>(make("mock", true)));
    EXPECT_TRUE(is<KorvelWebSocketBackendChannel>(make("http://127.0.0.1:8550", false)));
    EXPECT_TRUE(is<KorvelWebSocketBackendChannel>(make("https://example.org/app", false)));
    // "mock" has to match as a whole: "mockery" below shares the prefix but falls through to the
    // socket channel, as does a bare file name without a scheme.
    EXPECT_TRUE(is<KorvelMockBackendChannel>(make("mock", false)));
    EXPECT_TRUE(is<KorvelSocketBackendChannel>(make("tcp://127.0.0.1:8550", false)));
    EXPECT_TRUE(is<KorvelSocketBackendChannel>(make("korvel_123.sock", false)));
    EXPECT_TRUE(is<KorvelSocketBackendChannel>(make("mockery", false)));
}

TEST(WebSocketChannel, Url) {
    struct Case {
        const char* address;
        const char* url;
    };
    // http becomes ws and https becomes wss, while port, path and IPv6 brackets are kept. A
    // trailing slash must not be doubled: both "/app" and "/app/" end as "/app/ws".
    for (const Case& c :
         {Case{"http://127.0.0.1:8550", "ws://127.0.0.1:8550/ws"},
          Case{"http://127.0.0.1:8550/", "ws://127.0.0.1:8550/ws"},
          Case{"https://10.0.0.7/app", "wss://10.0.0.7/app/ws"}, Case{"https://10.0.0.7/app/", "wss://10.0.0.7/app/ws"},
          Case{"http://h:1/a/b/", "ws://h:1/a/b/ws"}, Case{"http://[::1]:8550", "ws://[::1]:8550/ws"}})
        EXPECT_EQ(KorvelWebSocketBackendChannel::webSocketUrl(c.address).toStdString(), c.url) << c.address;
}

TEST(PrivateHost, Addresses) {
    struct Case {
        const char* address;
        bool isPrivate;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.255.0.9", true}, Case{"192.168.1.5", true},
                          Case{"172.16.0.1", true}, Case{"172.31.255.255", true}, Case{"172.32.0.1", false},
                          Case{"10.0.0.7", true}, Case{"203.0.113.5", false}, Case{"8.8.8.8", false}, Case{"::1", true},
                          Case{"fe80::1", true}, Case{"fd12:3456::1", true}, Case{"fc00::1", true},
                          Case{"2001:db8::1", false}, Case{"::ffff:192.168.0.2", true}, Case{"::ffff:8.8.8.8", false}})
        EXPECT_EQ(isPrivateAddress(QHostAddress(QString::fromLatin1(c.address))), c.isPrivate) << c.address;
}

TEST(PrivateHost, LiteralsAndUnresolvableNames) {
    app();
    QObject context;
    std::optional<PrivateHostResult> literal, bad;
    isPrivateHost("192.168.1.5", &context, [&](PrivateHostResult r) { literal = r; });
    EXPECT_FALSE(literal);  // answered from the event loop, not inside the call
    // The .invalid top-level domain is reserved and does not resolve, so this exercises a failed
    // lookup without depending on a real host.
    isPrivateHost("no-such-host.invalid", &context, [&](PrivateHostResult r) { bad = r; });
    // Both answers must arrive before the locals they write to go out of scope. The limit is long
    // because a failing name lookup can take many seconds on some networks.
    spinUntil([&] { return literal && bad; }, 20000);
    ASSERT_TRUE(literal);
    EXPECT_TRUE(literal->isPrivate);
    ASSERT_TRUE(bad);
    ASSERT_TRUE(bad->error);
    EXPECT_EQ(bad->error->toStdString(), "Cannot resolve host: no-such-host.invalid");
}

TEST(SocketChannel, RelativeUnixSocketIsLocalAndFramesByParsing) {
    app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // The channel is given a relative socket name, which resolves against the working directory.
    // The directory must stay changed until the connection is made; it is restored afterwards so
    // later tests are unaffected and the temporary directory is not in use when it is removed.
    QDir::setCurrent(dir.path());
    QLocalServer server;
    ASSERT_TRUE(server.listen(dir.path() + "/korvel_123.sock"));

    std::vector<Message> received;
    int disconnects = 0;
    auto channel = KorvelBackendChannel::create(
        "korvel_123.sock", false, [&] { ++disconnects; }, [&](const Message& m) { received.push_back(m); });
    // The outer optional tells whether the callback has run, the inner one holds the error text.
    // An engaged outer with an empty inner means success; the other connect tests use the same
    // shape.
    std::optional<std::optional<std::string>> connected;
    channel->connect([&](std::optional<std::string> e) { connected = e; });
    // The client's callback and the server's pending connection arrive as separate events, so wait
    // for both; otherwise nextPendingConnection() could return null.
    spinUntil([&] { return connected.has_value() && server.hasPendingConnections(); });
    QDir::setCurrent(previous);
    ASSERT_TRUE(connected);
    EXPECT_FALSE(*connected);
    EXPECT_TRUE(channel->isLocalConnection());
    EXPECT_EQ(channel->defaultReconnectIntervalMs(), 200);
    // The returned socket is a child of the server, which deletes it, so the test must not.
    QLocalSocket* peer = server.nextPendingConnection();
    ASSERT_TRUE(peer);

    // Two messages in one write, then one split in two writes.
    const QByteArray a = encoded(Message(MessageAction::sessionCrashed, Map{{"message", "one"}}));
    const QByteArray b = encoded(Message(MessageAction::sessionCrashed, Map{{"message", "two"}}));
    const QByteArray c = encoded(Message(MessageAction::patchControl, Map{{"id", 3}, {"patch", list({list({0})})}}));
    // Nothing marks the boundary between the two messages, so the channel has to find the end of
    // the first by parsing it and then go on with the remaining bytes.
    peer->write(a + b);
    peer->flush();
    spinUntil([&] { return received.size() >= 2; });
    // Five bytes are less than the whole message. The channel must keep them without delivering
    // anything, so the count stays at 2 during the pause and reaches 3 once the rest arrives.
    peer->write(c.left(5));
    peer->flush();
    spinUntil([&] { return false; }, 100);
    EXPECT_EQ(received.size(), 2u);
    peer->write(c.mid(5));
    peer->flush();
    spinUntil([&] { return received.size() >= 3; });
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].payload->get("message"), Value("one"));
    EXPECT_EQ(received[1].payload->get("message"), Value("two"));
    EXPECT_EQ(received[2].action, MessageAction::patchControl);

    // Garbage is reported, not fatal: the connection stays open.
    peer->write(QByteArray("\xc1", 1));
    peer->flush();
    // The pause lets the channel meet the bad byte on its own, before valid bytes follow it.
    spinUntil([&] { return false; }, 100);
    peer->write(a);
    peer->flush();
    spinUntil([&] { return received.size() >= 4; });
    // Exactly four: the bad byte yielded no message and did not spoil the valid one sent after it.
    EXPECT_EQ(received.size(), 4u);
    EXPECT_EQ(disconnects, 0);

    // The client's messages reach the peer as bare MessagePack values.
    channel->send(Message(MessageAction::controlEvent, Map{{"target", 1}, {"name", "x"}, {"data", Value()}}));
    spinUntil([&] { return peer->bytesAvailable() > 0; });
    const QByteArray sent = peer->readAll();
    // Decoding everything the peer received and comparing it with toList() shows that no header or
    // length precedes the value.
    EXPECT_EQ(KorvelMsgpackDecoder::decode(reinterpret_cast<const std::uint8_t*>(sent.constData()), sent.size()),
              Message(MessageAction::controlEvent, Map{{"target", 1}, {"name", "x"}, {"data", Value()}}).toList());

    peer->disconnectFromServer();
    spinUntil([&] { return disconnects > 0; });
    EXPECT_EQ(disconnects, 1);
}

TEST(SocketChannel, TcpLocality) {
    app();
    QTcpServer server;
    // With no port given, the system picks a free one, so parallel runs do not collide; the
    // address below is built from serverPort().
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto local = KorvelBackendChannel::create(
        "tcp://127.0.0.1:" + std::to_string(server.serverPort()), false, [] {}, [](const Message&) {});
    std::optional<std::optional<std::string>> done;
    local->connect([&](std::optional<std::string> e) { done = e; });
    spinUntil([&] { return done.has_value(); });
    ASSERT_TRUE(done);
    EXPECT_FALSE(*done);
    EXPECT_TRUE(local->isLocalConnection());
    EXPECT_EQ(local->defaultReconnectIntervalMs(), 200);

    // A public address is decided before the (never answered) connection attempt.
    auto remote = KorvelBackendChannel::create(
        "tcp://203.0.113.5:8550", false, [] {}, [](const Message&) {});
    remote->connect([](std::optional<std::string>) {});
    // The pause gives the event loop time to settle locality. The 500 ms interval asserted below,
    // against 200 ms for a local connection, follows from that decision and not from a finished
    // connect.
    spinUntil([&] { return false; }, 100);
    EXPECT_FALSE(remote->isLocalConnection());
    EXPECT_EQ(remote->defaultReconnectIntervalMs(), 500);
    remote->disconnect();

    // Refused and unresolvable: connect fails; the unresolvable host counts as not local.
    QTcpServer closed;
    // Listening and closing again yields a port that was free a moment ago, so connecting to it is
    // refused by the system.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    for (const std::string& address :
         {"tcp://127.0.0.1:" + std::to_string(port), std::string("tcp://no-such-host.invalid:1")}) {
        auto c = KorvelBackendChannel::create(
            address, false, [] {}, [](const Message&) {});
        std::optional<std::optional<std::string>> result;
        c->connect([&](std::optional<std::string> e) { result = e; });
        spinUntil([&] { return result.has_value(); }, 20000);
        ASSERT_TRUE(result) << address;
        // For both addresses the callback must run and carry an error; a callback that stayed
        // silent would already have stopped the test at the assertion above.
        EXPECT_TRUE(result->has_value()) << address;
        if (address.find("invalid") != std::string::npos) {
            // The first dereference reaches the inner optional, the second the error text.
            EXPECT_EQ(**result, "Cannot resolve host: no-such-host.invalid");
            EXPECT_FALSE(c->isLocalConnection());
            EXPECT_EQ(c->defaultReconnectIntervalMs(), 500);
        }
    }
}

// The path was not announced with expectLocalServer(), so the attempt fails instead of waiting.
// The connection still counts as local, because that follows from the kind of address and not from
// success.
TEST(SocketChannel, MissingUnixSocketFailsConnect) {
    app();
    auto c = KorvelBackendChannel::create(
        "/nonexistent/dir/korvel.sock", false, [] {}, [](const Message&) {});
    std::optional<std::optional<std::string>> result;
    c->connect([&](std::optional<std::string> e) { result = e; });
    spinUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->has_value());
    EXPECT_TRUE(c->isLocalConnection());
}

// The embedded program's socket: the channel waits for it to listen instead of failing, connects within a
// few retry steps of the listen, and then forgets it, so a later attempt fails at once again.
TEST(SocketChannel, ExpectedUnixSocketIsAwaitedUntilItListens) {
    app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/korvel_9.sock";
    // This has to come before connect(): a missing socket is waited for because its path is
    // registered as expected.
    expectLocalServer(path);
    auto channel = KorvelBackendChannel::create(
        path.toStdString(), false, [] {}, [](const Message&) {});
    std::optional<std::optional<std::string>> result;
    channel->connect([&](std::optional<std::string> e) { result = e; });

    // Nothing at the path, then a file that refuses connections (bound, not listening yet).
    spinUntil([&] { return result.has_value(); }, 150);
    EXPECT_FALSE(result);
    {
        // Closing the file at the end of the block leaves it on disk, so the retries now find
        // something at the path that is not a listening socket.
        QFile placeholder(path);
        ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
    }
    spinUntil([&] { return result.has_value(); }, 150);
    EXPECT_FALSE(result);
    // listen() fails while a file occupies the path, so the placeholder has to go first.
    QFile::remove(path);

    QLocalServer server;
    ASSERT_TRUE(server.listen(path));
    QElapsedTimer sinceListen;
    sinceListen.start();
    spinUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    // The bound lies below the 200 ms local reconnect interval, so a connection made by an
    // ordinary reconnect would be too late to pass.
    EXPECT_LT(sinceListen.elapsed(), 150);  // a few retry steps, not a reconnect interval
    EXPECT_FALSE(isLocalServerExpected(path));

    // Closing the server takes the socket away. Since the successful connection also dropped the
    // expectation, the second channel finds neither a server nor a reason to wait, and its connect
    // reports an error.
    server.close();
    auto again = KorvelBackendChannel::create(
        path.toStdString(), false, [] {}, [](const Message&) {});
    std::optional<std::optional<std::string>> second;
    again->connect([&](std::optional<std::string> e) { second = e; });
    spinUntil([&] { return second.has_value(); }, 1000);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->has_value());
}

// Waiting ends when the path is no longer expected (the program failed) or the channel is disconnected.
TEST(SocketChannel, AwaitedUnixSocketStopsWhenForgottenOrDisconnected) {
    app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/korvel_10.sock";
    expectLocalServer(path);
    auto forgotten = KorvelBackendChannel::create(
        path.toStdString(), false, [] {}, [](const Message&) {});
    std::optional<std::optional<std::string>> result;
    forgotten->connect([&](std::optional<std::string> e) { result = e; });
    spinUntil([&] { return result.has_value(); }, 100);
    EXPECT_FALSE(result);
    // Forgetting the path is what ends the wait: the pending connect then finishes with an error
    // through the same callback.
    forgetLocalServer(path);
    spinUntil([&] { return result.has_value(); }, 1000);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->has_value());

    // The path was just forgotten, so it must be registered again for the second channel to wait
    // on it.
    expectLocalServer(path);
    auto dropped = KorvelBackendChannel::create(
        path.toStdString(), false, [] {}, [](const Message&) {});
    bool called = false;
    dropped->connect([&](std::optional<std::string>) { called = true; });
    spinUntil([&] { return false; }, 50);
    // Disconnecting while waiting must end the retries quietly. The server starts listening only
    // afterwards, so a leftover retry would show up as a pending connection or a callback.
    dropped->disconnect();
    QLocalServer server;
    ASSERT_TRUE(server.listen(path));
    spinUntil([&] { return server.hasPendingConnections(); }, 200);
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(called);
    // Expectations are kept by path outside the channel, so the test removes its own.
    forgetLocalServer(path);
}

TEST(MockChannel, ScenarioSpeaksTheProtocol) {
    const Message reg = KorvelMockBackendChannel::registrationResponse();
    EXPECT_EQ(reg.action, MessageAction::registerClient);
    EXPECT_TRUE(reg.payload->get("page_patch").isMap());
    EXPECT_TRUE(reg.payload->contains("session_id"));
    const Map& page = *reg.payload->get("page_patch").asMap();
    // Nested controls arrive as plain maps whose "_c" entry names their type, so the scenario can
    // be checked without building a control tree.
    EXPECT_EQ(page.get("_overlay")["_c"], Value("Offstage"));
    EXPECT_EQ(page.get("_services")["_c"], Value("ServiceRegistry"));
    const Value& view = (*page.get("views").asList())[0];
    EXPECT_EQ(view["route"], Value("/"));
    EXPECT_EQ(view["controls"].asList()->size(), 3u);
    const Message patch = KorvelMockBackendChannel::windowPatch();
    EXPECT_EQ(patch.payload->get("id"), Value(2));
    // The whole patch is compared as one value, so the order of its entries counts as well: the
    // leading list({0}), then width, then height.
    EXPECT_EQ(patch.payload->get("patch"), list({list({0}), list({0, 0, "width", 300}), list({0, 0, "height", 300})}));
}
