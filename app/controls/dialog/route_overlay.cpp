/*
 * Ties a control's `open` flag to one route on the page's stack. sync() adopts, refreshes, closes
 * or schedules a route, openNow() pushes it a moment later, and attach() wires the renderer's
 * callbacks into it. When the route closes, its onClosed handler runs complete(), which settles
 * the flags and sends the events. `guard_` tells queued and stored callbacks whether this object
 * still exists.
 */
#include "controls/dialog/route_overlay.h"

#include <QTimer>

#include "protocol/debug_print.h"
#include "rendering/control_widget.h"

namespace korvel {

namespace {
// How long an open route waits for a new renderer of its control before it closes.
constexpr int kTakeOverMs = 250;
}  // namespace

RouteOverlay::RouteOverlay(ControlWidget& host) : host_(host), guard_(std::make_unique<QObject>()) {}

RouteOverlay::~RouteOverlay() {
    // Cleared first, so the route's onClosed finds the guard gone and no longer calls into this
    // object.
    guard_.reset();
    if (!route_ || route_->closing()) return;
    route_->onLayout = nullptr;
    QPointer<OverlayRoute> route = route_;
    auto* stack = qobject_cast<OverlayRouteStack*>(route->parentItem());
    if (!stack) return;
    // A renderer made again for the same control takes the route over; otherwise it closes.
    QTimer::singleShot(route->control().expired() ? 0 : kTakeOverMs, stack, [route, stack] {
        // A renderer that attached in the meantime has set its own content, and that keeps the
        // route open.
        if (route && !route->closing() && !route->content()) stack->close(route);
    });
}

void RouteOverlay::sync() {
    const ControlPtr control = host_.control();
    Control& c = *control;
    OverlayRouteStack* stack = OverlayRouteStack::of(host_);
    if (!route_ || route_->closing()) {
        if (OverlayRoute* r = stack->find(c)) attach(r);
    } else if (route_->control().lock() != control) {
        route_->rebind(control);
    }
    if (route_) {
        route_->setDismissible(options.dismissible);
        route_->setBarrierColor(options.barrierColor);
        route_->relayout();
    }
    const bool open = c.getBool("open");
    const bool opened = c.getBool("_open");
    if (open && !opened) {
        // `_open` stays unset here, so the next sync() tries again.
        if (canOpen && !canOpen()) return;
        // Set before the push, so a second sync() ahead of the timer doesn't queue another one.
        c.updateProperties(Map{{"_open", true}}, /*python=*/false, /*notify=*/false);
        // Just after the frame, so the page that holds the control is in place.
        QPointer<QObject> guard = guard_.get();
        QTimer::singleShot(0, guard_.get(), [this, guard] {
            if (guard) openNow();
        });
    } else if (!open && opened && closeOnOpenFalse) {
        if (isOpen()) {
            stack->close(route_);
        } else {
            if (!notOpenedLog.empty()) debugPrint(notOpenedLog);
            c.updateProperties(Map{{"_open", false}}, false, false);
        }
    }
}

void RouteOverlay::openNow() {
    const ControlPtr control = host_.control();
    // While this call was queued, `open` may have been taken back or another sync() may have
    // attached a route.
    if (!control->getBool("open") || !control->getBool("_open") || isOpen()) return;
    OverlayRouteStack* stack = OverlayRouteStack::of(host_);
    if (OverlayRoute* existing = stack->find(*control)) return attach(existing);
    attach(stack->push(control, options));
}

void RouteOverlay::attach(OverlayRoute* route) {
    route_ = route;
    route->rebind(host_.control());
    route->onLayout = layout;
    route->setContent(content ? content() : nullptr);
    QPointer<QObject> guard = guard_.get();
    // The control is held weakly and apart from the guard: with the renderer gone, closing still
    // completes, using an empty Completion.
    route->onClosed = [this, guard, weak = std::weak_ptr<Control>(host_.control())](const Value& result) {
        Completion done;
        if (guard && onResult) done = onResult(result);
        complete(weak, done);
    };
}

void RouteOverlay::close(const Value& result) {
    if (!isOpen()) return;
    if (auto* stack = qobject_cast<OverlayRouteStack*>(route_->parentItem())) stack->close(route_, result);
}

void RouteOverlay::complete(const std::weak_ptr<Control>& weak, const Completion& done) {
    const ControlPtr c = weak.lock();
    if (!c) return;
    c->updateProperties(Map{{"_open", false}}, /*python=*/false, /*notify=*/false);
    Map values = done.values;
    // Set last, so it replaces any `open` among the renderer's values.
    values.set(Value("open"), Value(false));
    c->updateProperties(values, /*python=*/true, /*notify=*/false);
    if (done.sendChange) c->triggerEvent("change", done.changeData);
    c->triggerEvent("dismiss", done.dismissData);
}

}  // namespace korvel
