// The session against the Python harness over real sockets: Unix-domain, TCP and WebSocket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include "session/korvel_backend.h"

using namespace korvel;

namespace {

// The application object and the argc and argv it refers to are function-local statics, because Qt
// needs them valid for as long as the object lives. Later calls return the same instance, as Qt
// allows only one per process.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "integration_session";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

// Socket, process and timer events are delivered only while this loop turns, so tests wait here
// instead of sleeping. The condition is checked before the clock, so one that already holds
// succeeds at once; on timeout the result is false and the caller decides what that means.
bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The tests address these controls by id: 11 receives the patches and the answered call, 10 the
// call that times out.
const char* kPage = R"({"views": [{"_c": "View", "_i": 10, "route": "/", "controls": [
    {"_c": "Text", "_i": 11, "value": "hello"}]}]})";

// The harness process: JSON lines out (what the client sent), JSON lines in (what to send).
class Harness {
public:
    Harness(QString kind, QString address, QString pageFile) : kind_(kind), address_(address), pageFile_(pageFile) {}
    // Ends the child process even when a failed ASSERT leaves a test early.
    ~Harness() { stop(); }

    // Returns once the harness has printed its first line, which must carry the listening address.
    // ASSERT macros return from the function they stand in, so this one has to be void.
    void start() {
        // Lines of an earlier run would satisfy the wait below at once and put an old address at
        // the front.
        lines_.clear();
        process_ = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("PYTHONPATH", QStringLiteral(KORVEL_SOURCE_DIR) + "/python");
        process_->setProcessEnvironment(env);
        // Python errors go straight to the test's own error output and never mix with the JSON
        // lines on standard output.
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // One signal can bring several lines or only part of one; canReadLine leaves an unfinished
        // line buffered until the rest arrives. A line that is not a JSON object is stored as an
        // empty object.
        QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] {
            while (process_->canReadLine()) lines_.push_back(QJsonDocument::fromJson(process_->readLine()).object());
        });
        process_->start("/usr/bin/python3", {"-m", "korvel_harness", "--" + kind_, address_, "--page", pageFile_});
        ASSERT_TRUE(spinUntil([&] { return !lines_.empty(); })) << "harness did not start";
        // With port 0 the system picks a free port, so the real address is known only from this
        // line.
        listening = lines_.front().value("listening").toString();
        ASSERT_FALSE(listening.isEmpty());
    }
    // Does nothing when no process is held, so an explicit stop followed by the destructor is
    // fine. The lines already read are kept.
    void stop() {
        if (!process_) return;
        process_->kill();
        process_->waitForFinished(5000);
        process_.reset();
    }
    // Commands are separated by newlines, which is why the compact form is needed: it has no line
    // breaks of its own.
    void command(const QJsonObject& o) { process_->write(QJsonDocument(o).toJson(QJsonDocument::Compact) + "\n"); }
    // A call with action 2 and payload {"id": 11} writes the line {"send":[2,{"id":11}]}.
    void sendMessage(int action, const QJsonObject& payload) { command({{"send", QJsonArray{action, payload}}}); }
    // Messages received from the client, in order.
    std::vector<QJsonArray> received() const {
        std::vector<QJsonArray> r;
        for (const auto& l : lines_)
            if (l.contains("recv")) r.push_back(l.value("recv").toArray());
        return r;
    }
    // A message is an array with the action at index 0 and the payload at index 1. In these tests
    // 1 is registration, 2 a patch, 3 a control event and 5 a method call or its answer.
    std::vector<QJsonArray> receivedWithAction(int action) const {
        std::vector<QJsonArray> r;
        for (const auto& m : received())
            if (m.at(0).toInt() == action) r.push_back(m);
        return r;
    }

    QString listening;

private:
    QString kind_, address_, pageFile_;
    std::unique_ptr<QProcess> process_;
    std::vector<QJsonObject> lines_;
};

class SessionIntegration : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // QProcess and the event loop need the application object, so it is created before the
        // harness.
        app();
        ASSERT_TRUE(dir.isValid());
        const QString pageFile = dir.filePath("page.json");
        QFile f(pageFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPage);
        // Closing flushes the page to disk before the child process opens it.
        f.close();
        const QString kind = GetParam();
        harness =
            std::make_unique<Harness>(kind, kind == "uds" ? dir.filePath("korvel.sock") : "127.0.0.1:0", pageFile);
        harness->start();
    }

    // Uses the address the harness reported, so it can be called only after start() has succeeded.
    std::unique_ptr<KorvelBackend> makeBackend() {
        KorvelBackendOptions o;
        o.pageUri = harness->listening.toStdString();
        return std::make_unique<KorvelBackend>(std::move(o));
    }

    // Declared before the harness and therefore destroyed after it: the process is gone before its
    // page file and socket directory are removed.
    QTemporaryDir dir;
    std::unique_ptr<Harness> harness;
};

TEST_P(SessionIntegration, RegistersPatchesAnswersAndSurvivesBadInput) {
    auto backend = makeBackend();
    backend->onRouteUpdated("/");
    backend->triggerControlEventById(1, "early", Value("x"));  // raised while loading
    backend->updatePageSize({640, 480});
    ASSERT_TRUE(spinUntil([&] { return !backend->isLoading(); }));
    // Waited for separately, since the end of loading does not mean that the harness has already
    // printed the event.
    ASSERT_TRUE(spinUntil([&] { return harness->receivedWithAction(3).size() >= 1; }));

    // Exact shape of the registration request, and the early event after it.
    const auto all = harness->received();
    ASSERT_FALSE(all.empty());
    const QJsonArray reg = all.front();
    EXPECT_EQ(reg.at(0).toInt(), 1);
    const QJsonObject body = reg.at(1).toObject();
    // QJsonObject returns its keys sorted, so the list is alphabetical, and an extra or missing
    // key fails the comparison.
    EXPECT_EQ(body.keys(), (QStringList{"page", "page_name", "session_id"}));
    EXPECT_TRUE(body.value("session_id").isNull());
    const QJsonObject page = body.value("page").toObject();
    EXPECT_EQ(page.size(), 14);
    EXPECT_EQ(page.value("route").toString(), "/");
    EXPECT_EQ(page.value("width").toDouble(), 640.0);
    EXPECT_EQ(page.value("platform").toString(), KorvelBackend::platformName());
    EXPECT_EQ(page.value("window").toObject().size(), 0);
    EXPECT_TRUE(page.contains("media"));  // nil until the first media report
    const auto events = harness->receivedWithAction(3);
    EXPECT_EQ(events.front().at(1).toObject().value("name").toString(), "early");

    // Patches.
    const ControlPtr text = backend->idIndex().get(11);
    // The same pointer is read after each patch below, so the checks also show that the control is
    // changed in place and not replaced.
    ASSERT_TRUE(text);
    harness->sendMessage(2, {{"id", 11}, {"patch", QJsonArray{QJsonArray{0}, QJsonArray{0, 0, "value", "patched"}}}});
    ASSERT_TRUE(spinUntil([&] { return text->property("value") == Value("patched"); }));

    // Method calls: no "timeout" waits for a listener that comes later; "timeout" 0 fails at once.
    QTimer::singleShot(300, [text] {
        text->addInvokeMethodListener([](const std::string& name, const Value& args, MethodReply reply) {
            reply.resolve(Value(name + ":" + args["v"].toString()));
        });
    });
    harness->sendMessage(5, {{"control_id", 11}, {"call_id", "late"}, {"name", "m"}, {"args", QJsonObject{{"v", 7}}}});
    harness->sendMessage(5, {{"control_id", 10}, {"call_id", "zero"}, {"name", "go"}, {"timeout", 0}});
    ASSERT_TRUE(spinUntil([&] { return harness->receivedWithAction(5).size() >= 2; }));
    // Keyed by call id and so sorted by it: begin() is "late" whatever the order of arrival, which
    // is checked separately below.
    std::map<QString, QJsonObject> answers;
    for (const auto& m : harness->receivedWithAction(5)) {
        const QJsonObject o = m.at(1).toObject();
        answers[o.value("call_id").toString()] = o;
    }
    EXPECT_EQ(answers["zero"].value("error").toString(), "Timeout waiting for invoke method listener for View(10).go");
    EXPECT_TRUE(answers["zero"].value("result").isNull());
    EXPECT_EQ(answers["late"].value("result").toString(), "m:7");
    EXPECT_TRUE(answers["late"].value("error").isNull());
    EXPECT_EQ(answers.begin()->first, "late");
    EXPECT_EQ(answers.size(), 2u);
    // "zero" was answered first although it was sent second.
    EXPECT_EQ(harness->receivedWithAction(5).front().at(1).toObject().value("call_id").toString(), "zero");

    // Garbage bytes and a patch that fails: the connection stays, later messages are handled.
    // (Undecodable bytes end the decoding pass they arrive in, so later messages follow separately.)
    harness->command({{"raw", "c1c1c1"}});
    // A condition that never holds makes this a 300 ms pause with events still running; the false
    // result is expected and ignored.
    spinUntil([] { return false; }, 300);
    // The failing patch goes first, so "after" can show up only if the failure did not stop the
    // handling of messages.
    harness->sendMessage(2, {{"id", 11}, {"patch", QJsonArray{QJsonArray{0}, QJsonArray{9, 0, "value", "x"}}}});
    harness->sendMessage(2, {{"id", 11}, {"patch", QJsonArray{QJsonArray{0}, QJsonArray{0, 0, "value", "after"}}}});
    ASSERT_TRUE(spinUntil([&] { return text->property("value") == Value("after"); }));
    EXPECT_FALSE(backend->isLoading());
    EXPECT_EQ(harness->receivedWithAction(1).size(), 1u);  // never reconnected

    backend->dispose();
}

TEST_P(SessionIntegration, ReconnectsAndRegistersAgainAfterRestart) {
    auto backend = makeBackend();
    backend->onRouteUpdated("/");
    backend->updatePageSize({640, 480});
    ASSERT_TRUE(spinUntil([&] { return !backend->isLoading(); }));

    const QString address = harness->listening;
    harness->stop();
    // The event below has to be raised while the connection is down, so the test first waits until
    // the backend has noticed the loss.
    ASSERT_TRUE(spinUntil([&] { return backend->isLoading(); }));
    EXPECT_GT(backend->reconnectDelayMs(), 0);
    backend->triggerControlEventById(1, "while_down", Value());  // queued until registered again

    // Same address again (for TCP and WebSocket the same port).
    const QString kind = GetParam();
    QString again = kind == "uds" ? address : address.section("://", 1);
    // A second harness has its own list of lines, so its first message is the first one sent after
    // the restart.
    Harness restarted(kind, again, dir.filePath("page.json"));
    restarted.start();
    ASSERT_TRUE(spinUntil([&] { return !backend->isLoading(); }, 15000));
    ASSERT_TRUE(spinUntil([&] { return restarted.receivedWithAction(3).size() >= 1; }));
    const auto all = restarted.received();
    EXPECT_EQ(all.front().at(0).toInt(), 1);
    bool sawQueued = false;
    for (const auto& m : restarted.receivedWithAction(3))
        sawQueued |= m.at(1).toObject().value("name").toString() == "while_down";
    EXPECT_TRUE(sawQueued);
    EXPECT_TRUE(backend->idIndex().get(11));
    backend->dispose();
}

// The parameter becomes the suffix of the test name, as in "/uds", so it must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sockets, SessionIntegration, testing::Values("uds", "tcp", "ws"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
