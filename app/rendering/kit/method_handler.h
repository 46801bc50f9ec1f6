// Answers the methods the Python program calls on a control. Owned by the ControlWidget: the renderer
// sets a handler once, and the handler stays attached to whatever control object the widget shows, so a
// control received again (a new object with the same id) keeps its methods answered.
//
// A handler answers through the reply, now or later; an exception it throws rejects the call with the
// exception's text, the one error path of renderers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/control.h"

namespace korvel {

using MethodHandlerFn = std::function<void(const std::string& name, const Value& args, MethodReply reply)>;

class MethodHandler {
public:
    MethodHandler() = default;
    ~MethodHandler() { detach(); }
    MethodHandler(const MethodHandler&) = delete;
    MethodHandler& operator=(const MethodHandler&) = delete;

    // The handler (empty: none; calls then wait for one until they time out).
    void setHandler(MethodHandlerFn handler);
    // The control whose calls are answered; called by the widget whenever its control object changes.
    void follow(const ControlPtr& control);
    bool attached() const { return listener_ != 0; }

private:
    void attach();
    void detach();

    std::weak_ptr<Control> control_;
    // Shared with the listener so a call arriving while the handler is being replaced sees the current one;
    // made on the first handler (most controls have no methods).
    std::shared_ptr<MethodHandlerFn> handler_;
    ListenerId listener_ = 0;
};

}  // namespace korvel
