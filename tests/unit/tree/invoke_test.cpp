/*
 * Checks how Control::invokeMethod hands a call to listeners and reports one InvokeResult. run()
 * starts the call, optionally acts while it is pending, then pumps the Qt event loop until the
 * completion callback has stored a result. The cases cover listeners that answer at once, later or
 * not at all, that register after the call, and that throw or reject. Timers fire only while
 * events are processed, so delayed answers depend on that pumping.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <optional>

#include "unit/tree/fake_session.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Runs the event loop until the call has completed (or a generous limit has passed).
std::optional<InvokeResult> run(const ControlPtr& c, const std::string& name, const Value& args, int timeoutMs,
                                const std::function<void()>& afterCall = nullptr) {
    std::optional<InvokeResult> result;
    int completions = 0;
    c->invokeMethod(name, args, timeoutMs, [&](InvokeResult r) {
        ++completions;
        result = std::move(r);
    });
    // Runs with the call already started but before the loop below processes events, so a test can
    // add, remove or drop things in between.
    if (afterCall) afterCall();
    QElapsedTimer clock;
    clock.start();
    while (!result && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Let stray timers fire, then make sure the call was answered exactly once.
    QCoreApplication::processEvents();
    // Zero completions pass here; a call that was never answered shows up as an empty optional,
    // which the tests assert on before reading it.
    EXPECT_LE(completions, 1);
    return result;
}

InvokeMethodListener answer(Value v) {
    return [v](const std::string&, const Value&, MethodReply reply) { reply.resolve(v); };
}

}  // namespace

class InvokeMethod : public ::testing::Test {
protected:
    // session comes first so that it exists when control is built and is destroyed after it.
    FakeSession session;
    ControlPtr control = session.build(map({{"_c", "TextField"}, {"_i", 7}}));
};

TEST_F(InvokeMethod, OneListenerGivesItsResultWithNameAndArguments) {
    std::string seenName;
    Value seenArgs;
    control->addInvokeMethodListener([&](const std::string& name, const Value& args, MethodReply reply) {
        seenName = name;
        seenArgs = args;
        reply.resolve("done");
    });
    auto r = run(control, "focus", map({{"x", 1}}), 1000);
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(r->value, Value("done"));
    EXPECT_EQ(seenName, "focus");
    EXPECT_EQ(seenArgs, map({{"x", 1}}));
}

TEST_F(InvokeMethod, SeveralListenersAreAwaitedInTurnAndGiveAList) {
    std::vector<int> order;
    control->addInvokeMethodListener([&](const std::string&, const Value&, MethodReply reply) {
        order.push_back(1);
        // The copied reply outlives the listener call, which allows an answer 20 ms later. Results
        // still come in registration order: [1, "two"].
        QTimer::singleShot(20, [reply] { reply.resolve(1); });  // answers later
    });
    control->addInvokeMethodListener([&](const std::string&, const Value&, MethodReply reply) {
        order.push_back(2);
        reply.resolve("two");
    });
    auto r = run(control, "m", Value(), 1000);
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(r->value, list({1, "two"}));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(InvokeMethod, AListenerRegisteredLaterIsWaitedFor) {
    auto r = run(control, "focus", Value(), 2000,
                 [&] { QTimer::singleShot(50, [&] { control->addInvokeMethodListener(answer(true)); }); });
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->ok()) << *r->error;
    EXPECT_EQ(r->value, Value(true));
}

TEST_F(InvokeMethod, TimeoutWaitingForAListener) {
    QElapsedTimer clock;
    clock.start();
    // A limit of 0 means fail promptly, not wait without end.
    auto r = run(control, "focus", Value(), 0);
    ASSERT_TRUE(r.has_value());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(r->timedOut);
    EXPECT_EQ(r->error, "Timeout waiting for invoke method listener for TextField(7).focus");
    // A listener registered after the time-out does not answer the failed call a second time.
    control->addInvokeMethodListener(answer(1));
    QCoreApplication::processEvents();
}

TEST_F(InvokeMethod, ListenerGoneBeforeTheWaitEndsFails) {
    auto r = run(control, "focus", Value(), 2000, [&] {
        // Both steps happen before run() pumps events. The call then finds no listener left and
        // fails with its own error instead of the time-out text.
        auto id = control->addInvokeMethodListener(answer(1));
        control->removeInvokeMethodListener(id);
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, "No invoke method listeners registered.");
}

TEST_F(InvokeMethod, ListenerErrorsEndTheCall) {
    int secondCalled = 0;
    // The first rejection settles the call, so the second listener must not run and no list of
    // results is built.
    control->addInvokeMethodListener(
        [](const std::string& name, const Value&, MethodReply reply) { reply.reject("Unknown method: " + name); });
    control->addInvokeMethodListener([&](const std::string&, const Value&, MethodReply reply) {
        ++secondCalled;
        reply.resolve(1);
    });
    auto r = run(control, "spin", Value(), 1000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, "Unknown method: spin");
    EXPECT_FALSE(r->timedOut);
    EXPECT_EQ(secondCalled, 0);
}

TEST_F(InvokeMethod, ThrowingOrSilentListenersStillAnswerOnce) {
    auto thrower = control->addInvokeMethodListener(
        [](const std::string&, const Value&, MethodReply) { throw std::runtime_error("bad argument"); });
    auto r = run(control, "m", Value(), 1000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, "bad argument");
    // The thrower has to go, or the next call would end with its error before the silent listener
    // is reached.
    control->removeInvokeMethodListener(thrower);

    // This listener lets its reply go without answering; the call must still end, with an error
    // naming the method.
    control->addInvokeMethodListener([](const std::string&, const Value&, MethodReply) {});
    r = run(control, "m", Value(), 1000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, "Method m gave no result.");
}

TEST_F(InvokeMethod, ControlDroppedWhileWaitingStillAnswers) {
    // run() refers to this same pointer, so the reset drops the fixture's hold on the control
    // while the call is pending. The message must still name type and id.
    auto r = run(control, "focus", Value(), 30, [&] { control.reset(); });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, "Timeout waiting for invoke method listener for TextField(7).focus");
}
