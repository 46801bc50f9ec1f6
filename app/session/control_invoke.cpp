// Method calls from the Python program: waiting for a method listener and calling the listeners in turn.
// Everything runs on the Qt event loop; nothing blocks and no exception leaves a callback.
#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>

#include "protocol/debug_print.h"
#include "session/control.h"
#include "session/control_private.h"

namespace korvel {

namespace {

// An empty completion is skipped. What it throws is logged and dropped here, because callers run
// inside reply and timer callbacks that an exception must not leave.
void complete(const InvokeCompletion& done, InvokeResult result) {
    if (!done) return;
    try {
        done(std::move(result));
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Method call completion failed: ") + e.what(); });
    } catch (...) {
        debugPrint("Method call completion failed.");
    }
}

// Runs fn on the event loop after the current callback returns (at once when there is no loop).
void post(std::function<void()> fn) {
    if (auto* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
    } else {
        fn();
    }
}

// State of one running call, shared by the replies handed to its listeners. It holds copies of the
// listeners, name and arguments, so the call no longer depends on the Control or on changes to its
// listener list.
struct CallState {
    std::vector<InvokeMethodListener> listeners;
    std::string name;
    Value args;
    List results;
    std::size_t next = 0;
    InvokeCompletion done;
};

// Starts the next listener or, after the last one, ends the call; a successful reply brings
// control back here. One listener answering 7 yields 7 itself, two answering 7 and 8 yield the
// list [7, 8].
void callNext(const std::shared_ptr<CallState>& s) {
    if (s->next == s->listeners.size()) {
        if (s->results.size() == 1)
            complete(s->done, InvokeResult::success(std::move(s->results.front())));
        else
            complete(s->done, InvokeResult::success(Value(std::move(s->results))));
        return;
    }
    // The index moves on before the call because a listener may answer at once, which re-enters
    // callNext() from inside it.
    const InvokeMethodListener& listener = s->listeners[s->next++];
    MethodReply reply(
        [s](InvokeResult r) {
            // The first failure ends the call: later listeners are not started and the results
            // gathered so far are dropped.
            if (!r.ok()) {
                complete(s->done, std::move(r));
                return;
            }
            s->results.push_back(std::move(r.value));
            callNext(s);
        },
        s->name);
    // A throw counts as a rejection. If the listener had answered before throwing, the reply
    // ignores this second answer.
    try {
        listener(s->name, s->args, reply);
    } catch (const std::exception& e) {
        reply.reject(e.what());
    } catch (...) {
        reply.reject("Method " + s->name + " failed.");
    }
}

}  // namespace

// ---- MethodReply ----

struct MethodReply::State {
    std::function<void(InvokeResult)> done;
    std::string method;
    bool answered = false;

    ~State() {
        if (answered || !done) return;
        // Every copy of the reply was dropped without an answer: the call must still end.
        auto d = std::move(done);
        auto text = "Method " + method + " gave no result.";
        post([d = std::move(d), text = std::move(text)] { d(InvokeResult::failure(text)); });
    }

    void answer(InvokeResult r) {
        if (answered) return;
        // Marked and emptied before the call, so an answer given from within d is ignored. Moving
        // the callback out also frees what it captured once this returns, even if a listener keeps
        // its reply.
        answered = true;
        auto d = std::move(done);
        done = nullptr;
        if (d) d(std::move(r));
    }
};

MethodReply::MethodReply(std::function<void(InvokeResult)> done, std::string method)
    : state_(std::make_shared<State>()) {
    state_->done = std::move(done);
    state_->method = std::move(method);
}

void MethodReply::resolve(Value result) const {
    if (state_) state_->answer(InvokeResult::success(std::move(result)));
}

void MethodReply::reject(std::string error) const {
    if (state_) state_->answer(InvokeResult::failure(std::move(error)));
}

bool MethodReply::answered() const { return !state_ || state_->answered; }

// ---- Listeners ----

ListenerId Control::addInvokeMethodListener(InvokeMethodListener listener) {
    Extras& x = extras();
    const ListenerId id = x.nextId++;
    x.invokeListeners.emplace_back(id, std::move(listener));
    // Taking the batch out means its waiters run once; calls that wait later get a new batch.
    if (auto ready = std::move(x.listenerReady)) {
        x.listenerReady = nullptr;
        // The waiting calls go on after this registration has returned.
        post([ready] {
            for (auto& waiter : ready->waiters) waiter();
        });
    }
    return id;
}

// An unknown id is ignored. A call already running works on its own copy of the list and may still
// reach the removed listener.
void Control::removeInvokeMethodListener(ListenerId id) {
    if (!extras_) return;
    auto& l = extras_->invokeListeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == id) {
            l.erase(it);
            return;
        }
    }
}

bool Control::hasInvokeMethodListeners() const { return extras_ && !extras_->invokeListeners.empty(); }

void Control::callInvokeListeners(const std::string& name, const Value& args, InvokeCompletion done) {
    if (!hasInvokeMethodListeners()) {
        complete(done, InvokeResult::failure("No invoke method listeners registered."));
        return;
    }
    auto s = std::make_shared<CallState>();
    s->listeners.reserve(extras_->invokeListeners.size());
    for (const auto& [id, l] : extras_->invokeListeners) s->listeners.push_back(l);
    s->name = name;
    s->args = args;
    s->done = std::move(done);
    callNext(s);
}

// Calls the listeners at once if there are some, else waits for the first registration. The
// timeout covers this wait alone, not the time a listener takes to answer.
void Control::invokeMethod(const std::string& name, const Value& args, int timeoutMs, InvokeCompletion done) {
    debugPrint([&] { return type_ + "(" + std::to_string(id_) + ")." + name + "(" + args.toString() + ")"; });
    if (hasInvokeMethodListeners()) {
        callInvokeListeners(name, args, std::move(done));
        return;
    }

    // Registration and timeout race for one completion; whichever finds finished still false sets
    // it, and the other returns.
    struct Waiter {
        bool finished = false;
        QTimer* timer = nullptr;
        void finish() {
            finished = true;
            if (timer) {
                timer->stop();
                // Deferred because finish() also runs inside the timer's own timeout handler,
                // where the timer must not be deleted directly.
                timer->deleteLater();
                timer = nullptr;
            }
        }
    };
    auto waiter = std::make_shared<Waiter>();
    auto sharedDone = std::make_shared<InvokeCompletion>(std::move(done));
    Extras& x = extras();
    if (!x.listenerReady) x.listenerReady = std::make_shared<ListenerReady>();

    // Weak, because the waiter is stored in this control's own extras and a strong pointer would
    // keep the control alive through itself.
    std::weak_ptr<Control> weakSelf = weak_from_this();
    x.listenerReady->waiters.push_back([waiter, sharedDone, weakSelf, name, args] {
        if (waiter->finished) return;
        waiter->finish();
        auto self = weakSelf.lock();
        if (!self) {
            complete(*sharedDone, InvokeResult::failure("No invoke method listeners registered."));
            return;
        }
        // Checks the listeners again: if the new one was removed before this posted step, the call
        // fails instead of hanging.
        self->callInvokeListeners(name, args, std::move(*sharedDone));
    });

    std::string timeoutText =
        "Timeout waiting for invoke method listener for " + type_ + "(" + std::to_string(id_) + ")." + name;
    if (!QCoreApplication::instance()) {
        // Without an event loop nothing can register a listener later.
        waiter->finish();
        // The waiter stays in the batch but is finished, so a later registration passes over it.
        complete(*sharedDone, InvokeResult::failure(timeoutText, true));
        return;
    }
    waiter->timer = new QTimer(QCoreApplication::instance());
    waiter->timer->setSingleShot(true);
    QObject::connect(waiter->timer, &QTimer::timeout, [waiter, sharedDone, text = std::move(timeoutText)] {
        if (waiter->finished) return;
        waiter->finish();
        complete(*sharedDone, InvokeResult::failure(text, true));
    });
    waiter->timer->start(std::max(0, timeoutMs));
}

}  // namespace korvel
