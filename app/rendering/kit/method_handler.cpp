/*
 * Keeps a listener on the followed control while there is a non-empty handler. setHandler and
 * follow may come in either order, since each attaches only when both parts are present. follow
 * must detach before it stores the new control, because detach finds the old one through control_.
 */
#include "rendering/kit/method_handler.h"

#include <exception>

namespace korvel {

void MethodHandler::setHandler(MethodHandlerFn handler) {
    if (!handler_) {
        if (!handler) return;
        handler_ = std::make_shared<MethodHandlerFn>();
    }
    *handler_ = std::move(handler);
    if (*handler_)
        attach();
    else
        detach();
}

void MethodHandler::follow(const ControlPtr& control) {
    if (control_.lock() == control) return;
    detach();
    control_ = control;
    if (handler_ && *handler_) attach();
}

void MethodHandler::attach() {
    if (listener_) return;
    ControlPtr control = control_.lock();
    if (!control) return;
    // Held weakly, so a listener that outlives this object rejects the call instead of running a
    // dead handler.
    std::weak_ptr<MethodHandlerFn> handler = handler_;
    listener_ = control->addInvokeMethodListener([handler](const std::string& name, const Value& args, MethodReply reply) {
        auto h = handler.lock();
        if (!h || !*h) return reply.reject("Method " + name + " has no handler");
        try {
            (*h)(name, args, reply);
        } catch (const std::exception& e) {
            // A handler may answer first and throw afterwards; that answer then stands.
            if (!reply.answered()) reply.reject(e.what());
        }
    });
}

void MethodHandler::detach() {
    if (!listener_) return;
    if (ControlPtr control = control_.lock()) control->removeInvokeMethodListener(listener_);
    listener_ = 0;
}

}  // namespace korvel
