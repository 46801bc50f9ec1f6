// The open/close bookkeeping every route-based overlay control shares (alert dialogs, bottom sheets,
// pickers), on the page's OverlayRouteStack.
//
// The control's `open` is what the Python program wants; `_open` (client only, never reported) says the
// overlay was put on screen for this control and not yet closed, so a rebuilt renderer neither opens it
// twice nor loses it: a new renderer of the same control takes over the open route. At each update the
// renderer calls sync():
//   - `open` true, `_open` not: `_open` is set and, just after the frame, a route is pushed for the
//     control (the renderer's content() is shown in it);
//   - `open` false, `_open` true: the control's OWN route is closed (by identity, never the top route);
//     when it is already gone only `_open` is cleared, with the log line.
// Whatever closes the route, completion runs once: `_open` false, then the renderer's onResult (pickers
// write their values there), then `open` false reported, then "dismiss" with dismissData.
//
// When the renderer goes away with its route still open, the route stays for a moment for a renderer of
// the same control to take over; if none does (the control was removed), the route closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "rendering/navigator/overlay_routes.h"
#include "session/control.h"

namespace korvel {

class ControlWidget;

class RouteOverlay {
public:
    explicit RouteOverlay(ControlWidget& host);
    ~RouteOverlay();
    RouteOverlay(const RouteOverlay&) = delete;
    RouteOverlay& operator=(const RouteOverlay&) = delete;

    // The item the route shows, made by the renderer when the route opens (kept by the renderer).
    std::function<QQuickItem*()> content;
    // Places the content in the route's area.
    std::function<void(QSizeF area)> layout;
    // What a closed route writes and sends: `values` are written and reported with `open` false (in
    // that order), then "change" (when sendChange) and "dismiss".
    struct Completion {
        Map values;
        bool sendChange = false;
        Value changeData;
        Value dismissData;
    };
    // Turns the route's result into its completion (pickers); none: only `open` false and "dismiss".
    std::function<Completion(const Value& result)> onResult;
    // Whether the control may open now (its required parts are there); checked before opening.
    std::function<bool()> canOpen;
    // The route's look, read each time it opens (and applied to an open route at each sync).
    OverlayRouteOptions options;
    // Log line when the Python side closes an overlay that is not on screen (empty: none).
    std::string notOpenedLog = "Dialog was not opened by this widget, skipping pop.";
    // Whether `open` false from the Python side closes the route (pickers: as a cancel).
    bool closeOnOpenFalse = true;

    // Brings the route in line with `open`/`_open` (call at each update).
    void sync();
    // Closes this control's route with a result (a picker's confirm or cancel).
    void close(const Value& result = Value());
    OverlayRoute* route() const { return route_; }
    bool isOpen() const { return route_ && !route_->closing(); }

private:
    void openNow();
    void attach(OverlayRoute* route);
    static void complete(const std::weak_ptr<Control>& control, const Completion& done);

    ControlWidget& host_;
    QPointer<OverlayRoute> route_;
    QPointer<QObject> pending_;  // the queued push, dropped with this object
    std::unique_ptr<QObject> guard_;
};

}  // namespace korvel
